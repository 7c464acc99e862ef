// An owner-painted static text: colour, optional background, font, offset and alignment from
// the window style.
#pragma once

#include "controls/control_support.h"

#include <QWidget>

namespace skivo {

class CStaticObject : public QWidget {
  public:
    CStaticObject();

    // Creates the window: caption, style word, rectangle and parent as given.
    void create(const QString& caption, uint32_t windowStyle, const Rect& rect, QWidget* parent,
                int32_t id);
    // Takes the place of the dialog's child `id`.
    void subclass(int32_t id, QWidget* dialog);

    int32_t setOneProperty(int32_t id, const void* pointer, int32_t a, int32_t b);
    intptr_t getOneProperty(int32_t id) const;

    const Rect& textRect() const { return textRect_; }
    const QFont& controlFont() const { return font_.font(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void resetDefaults();
    void readWindow();

    uint32_t textColour_ = 0;
    uint32_t backColour_ = 0xC0C0C0;
    bool transparent_ = true;  // no background fill
    bool multiLine_ = false;   // do not force a single line
    int32_t offsetX_ = 0;
    int32_t offsetY_ = 0;
    Rect clientRect_;
    Rect textRect_;  // the client rectangle moved by the offset
    ControlFont font_;
    CaptionText caption_;
};

}  // namespace skivo
