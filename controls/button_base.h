// What the four button kinds share: caption, font, the focused and normal text colours with
// the colour in use, and the tracking state of the mouse and the space key. The push-button
// kinds add the click rules (drag out cancels, space clicks), their frame, icon and text
// layout, and their property tables.
#pragma once

#include "controls/control_support.h"
#include "controls/dib_object.h"
#include "controls/push_button_kind.h"

#include <QPoint>
#include <QWidget>

#include <memory>

class QPainter;

namespace skivo {

class CButtonBase : public QWidget {
  public:
    CButtonBase();

    void create(const QString& caption, uint32_t windowStyle, const Rect& rect, QWidget* parent,
                int32_t id);
    void subclass(int32_t id, QWidget* dialog);

    virtual int32_t setOneProperty(int32_t id, const void* pointer, int32_t a, int32_t b) = 0;
    virtual intptr_t getOneProperty(int32_t id) const = 0;

    bool tracking() const { return tracking_; }
    bool pressed() const { return pressed_; }
    uint32_t colourInUse() const { return colourInUse_; }
    const QString& caption() const { return caption_.text(); }
    const QFont& controlFont() const { return font_.font(); }
    const Rect& clientRect() const { return clientRect_; }

  protected:
    // The kind's defaults, taken at construction and again when subclassing.
    virtual void resetDefaults();
    // Invalidates what the kind repaints after a state change.
    virtual void repaintButton() = 0;

    // Focused text colour := focused, normal := normal; the colour in use follows the focus.
    void setTextColours(uint32_t focused, uint32_t normal);

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    // Takes the focus on a mouse press, like clicking a standard button.
    void takeFocus();
    bool isSpace(const QKeyEvent* event) const;

    ControlFont font_;
    CaptionText caption_;
    Rect clientRect_;
    uint32_t focusedTextColour_ = 0;
    uint32_t normalTextColour_ = 0;
    uint32_t colourInUse_ = 0;
    bool tracking_ = false;   // the mouse went down on the button and is not released yet
    bool pressed_ = false;    // drawn pushed in
    bool spaceDown_ = false;  // the space key went down on this button
};

// The logics, bitmap and DIB buttons: one property switch, one click rule and one paint order
// driven by the kind's PushKind. A kind adds its own drawing and the few properties only it
// has.
class CPushButtonBase : public CButtonBase {
  public:
    explicit CPushButtonBase(const PushKind& kind);

    int32_t setOneProperty(int32_t id, const void* pointer, int32_t a, int32_t b) final;
    intptr_t getOneProperty(int32_t id) const final;

    bool alwaysFrame() const { return alwaysFrame_; }
    bool focusFrame() const { return focusFrame_; }
    bool framed() const { return (focusFrame_ && hasFocus()) || alwaysFrame_; }
    // The text rectangle before the pressed or released shift.
    Rect textRect() const;
    const CDibObject* icon() const { return icon_.get(); }

  protected:
    void resetDefaults() override;
    void repaintButton() final;

    // The kind's own setter ids (rows marked PushAction::Kind).
    virtual void setKindProperty(int32_t id, const void* pointer, int32_t a, int32_t b);
    // Paint order: body, icon, what lies over the icon, the caption, what lies over the text.
    virtual void paintBody(QPainter& painter) const = 0;
    virtual void paintIcon(QPainter& painter, QPoint at) const;
    virtual void paintUnderText(QPainter&) const {}
    virtual void paintOverText(QPainter&) const {}
    // True when the kind has an icon to draw.
    virtual bool hasIcon() const { return icon_ && icon_->loaded(); }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // Clears the icon and text offsets; the text left edge goes to `textLeft`.
    void resetOffsets(int32_t textLeft);
    uint32_t frameColour() const { return framed() ? framedColour_ : normalFrameColour_; }

    const PushKind& kind_;  // the kind's constant table; outlives every button
    uint32_t normalFrameColour_ = 0;
    uint32_t framedColour_ = 0;
    uint32_t backColour_ = 0xC0C0C0;
    bool alwaysFrame_ = false;
    bool focusFrame_ = true;
    bool noFill_ = false;  // no background fill (and, for some kinds, repaint through parent)
    int32_t iconX_ = 0;    // icon offset, pixels
    int32_t iconY_ = 0;
    int32_t iconHeight_ = 15;  // pixels, for vertical centring
    int32_t textX_ = 0;        // text offset, pixels
    int32_t textY_ = 0;
    int32_t textLeft_ = 0;  // text left edge before the offsets: client left + icon width
    std::unique_ptr<CDibObject> icon_;

  private:
    void apply(PushAction action, const void* pointer, int32_t a, int32_t b);
    // Icon file with transparency (a) and key colour (b); an empty path removes the icon.
    void loadIcon(const void* path, int32_t a, int32_t b);
    // Text in the colour in use, centred on one line, moved (0, 1) or (1, 2) when pressed.
    void paintCaption(QPainter& painter) const;
};

}  // namespace skivo
