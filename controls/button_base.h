// What the four button kinds share: caption, font, the focused and normal text colours with
// the colour in use, and the tracking state of the mouse and the space key. The push-button
// kinds add the click rules (drag out cancels, space clicks) and their frame, icon and text
// layout.
#pragma once

#include "controls/control_support.h"
#include "controls/dib_object.h"

#include <QWidget>

#include <memory>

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

class CPushButtonBase : public CButtonBase {
  public:
    bool alwaysFrame() const { return alwaysFrame_; }
    bool focusFrame() const { return focusFrame_; }
    bool framed() const { return (focusFrame_ && hasFocus()) || alwaysFrame_; }
    // The text rectangle before the pressed or released shift.
    Rect textRect() const;
    const CDibObject* icon() const { return icon_.get(); }

  protected:
    void resetDefaults() override;

    void setTextOffset(int32_t x, int32_t y);
    void setIconOffset(int32_t x, int32_t y);
    // Icon file with transparency (a) and key colour (b); an empty path removes the icon.
    void loadIcon(const void* path, int32_t a, int32_t b);
    void deleteIcon() { icon_.reset(); }
    // Text in the colour in use, centred on one line, moved (0, 1) or (1, 2) when pressed.
    void paintCaption(QPainter& painter) const;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    uint32_t normalFrameColour_ = 0;
    uint32_t framedColour_ = 0;
    uint32_t backColour_ = 0xC0C0C0;
    bool alwaysFrame_ = false;
    bool focusFrame_ = true;
    int32_t iconX_ = 0;  // icon offset, pixels
    int32_t iconY_ = 0;
    int32_t iconHeight_ = 15;  // pixels, for vertical centring
    int32_t textX_ = 0;        // text offset, pixels
    int32_t textY_ = 0;
    int32_t textLeft_ = 0;  // text left edge before the offsets: client left + icon width
    std::unique_ptr<CDibObject> icon_;
};

}  // namespace skivo
