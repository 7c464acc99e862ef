/*
 * Draws one of up to four skin images according to the button's state and emits clicked for a left
 * press released inside it. tracking_ starts with a left press; while it lasts, moves set pressed_
 * as the pointer leaves or re-enters, and the release ends it and decides the click. Enter and
 * leave events keep hovered_, which currentImage uses for the pointed look only while no press is
 * being tracked.
 */
#include "player/ui/skin_button.h"

#include <QMouseEvent>
#include <QPainter>

namespace zt {

SkinButton::SkinButton(const SkinFolder& skin, const QString& stem, const QString& alternateName,
                       QWidget* parent)
    : QWidget(parent),
      normal_(skin.load(stem + QStringLiteral("_n.bmp"))),
      pressedImage_(skin.load(stem + QStringLiteral("_p.bmp"))),
      pointed_(skin.load(stem + QStringLiteral("_s.bmp"))) {
    // With no name the alternate stays unloaded and currentImage never picks it.
    if (!alternateName.isEmpty()) {
        alternateImage_ = skin.load(alternateName);
    }
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());
}

QSize SkinButton::sizeHint() const {
    // Without a loaded released image the button still takes 16 x 16, so it can be clicked.
    return normal_.loaded() ? normal_.size() : QSize(16, 16);
}

void SkinButton::setAlternate(bool on) {
    // Repaints only on a real change.
    if (alternate_ != on) {
        alternate_ = on;
        update();
    }
}

const SkinBitmap& SkinButton::currentImage() const {
    // Precedence is pressed, then alternate, then pointed, then released, and each step falls
    // through when its image is missing; a muted sound button shows b_snd_m while hovered but its
    // pressed image while held.
    if (pressed_ && pressedImage_.loaded()) {
        return pressedImage_;
    }
    if (alternate_ && alternateImage_.loaded()) {
        return alternateImage_;
    }
    if (hovered_ && !tracking_ && pointed_.loaded()) {
        return pointed_;
    }
    return normal_;
}

void SkinButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    currentImage().draw(painter, 0, 0);
}

void SkinButton::mousePressEvent(QMouseEvent* event) {
    // Other mouse buttons neither press nor start tracking.
    if (event->button() != Qt::LeftButton) {
        return;
    }
    tracking_ = true;
    pressed_ = true;
    update();
}

void SkinButton::mouseMoveEvent(QMouseEvent* event) {
    // Only a press on this button starts tracking; pressed_ follows the pointer, so dragging out
    // draws the button released.
    if (!tracking_) {
        return;
    }
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != pressed_) {
        pressed_ = inside;
        update();
    }
}

void SkinButton::mouseReleaseEvent(QMouseEvent* event) {
    // Ignores a release without a tracked press of its own, such as one whose press began on
    // another widget.
    if (event->button() != Qt::LeftButton || !tracking_) {
        return;
    }
    tracking_ = false;
    pressed_ = false;
    // hovered_ is taken from the release point, so the pointed look returns at once when the
    // pointer is still inside.
    hovered_ = rect().contains(event->position().toPoint());
    update();
    if (hovered_) {
        emit clicked();
    }
}

void SkinButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click counts as a press of its own.
    mousePressEvent(event);
}

void SkinButton::enterEvent(QEnterEvent*) {
    hovered_ = true;
    update();
}

void SkinButton::leaveEvent(QEvent*) {
    hovered_ = false;
    update();
}

}  // namespace zt
