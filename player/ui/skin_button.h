// An image button of the control bar: three skin bitmaps "<stem>_n.bmp" (released),
// "<stem>_p.bmp" (pressed) and "<stem>_s.bmp" (pointed at), and optionally a fourth one that
// replaces the released image while `alternate` is on (the muted sound button). A click is a
// press and a release inside the button; dragging out and releasing does nothing.
#pragma once

#include <QWidget>

#include "player/ui/skin_bitmap.h"

namespace zt {

class SkinButton : public QWidget {
    Q_OBJECT
  public:
    // `stem` is the file name without state ending, e.g. "b_play"; `alternateName` the whole
    // file name of the alternate image or empty.
    SkinButton(const SkinFolder& skin, const QString& stem, const QString& alternateName,
               QWidget* parent);

    // The released image's size (16 x 16 without a skin).
    QSize sizeHint() const override;
    void setAlternate(bool on);
    bool alternate() const { return alternate_; }
    bool pressed() const { return pressed_; }

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    const SkinBitmap& currentImage() const;

    SkinBitmap normal_, pressedImage_, pointed_, alternateImage_;
    bool tracking_ = false;  // the left button went down on this button
    bool pressed_ = false;   // drawn pushed in: tracking and the pointer inside
    bool hovered_ = false;
    bool alternate_ = false;
};

}  // namespace zt
