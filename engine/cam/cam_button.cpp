/*
 * A skinned push button that shows one of four images and reports a left click released inside it.
 * The mouse and hover events move visual_ among normal, pressed and hover through setVisual, which
 * repaints only on a change. paintEvent asks the owner's callback for the on state each time it
 * paints.
 */
#include "engine/cam/cam_button.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "engine/cam/cam_skin.h"

namespace cam {

CamButton::CamButton(QWidget* parent, int index, const CamSkin& skin, std::array<void*, 4> images,
                     const QString& toolTip, std::function<bool(int)> isOn,
                     std::function<void(int)> clicked)
    : QWidget(parent),
      index_(index),
      skin_(skin),
      images_(images),
      isOn_(std::move(isOn)),
      clicked_(std::move(clicked)) {
    setObjectName(QStringLiteral("camButton%1").arg(20310 + index));
    // Qt skips clearing the background, so every paint must cover the whole widget; the
    // black-filled canvas does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setToolTip(toolTip);
    resize(imageSize());
}

QSize CamButton::imageSize() const {
    return skin_.size(images_[kImageNormal]);
}

void CamButton::setVisual(int visual) {
    if (visual != visual_) {
        visual_ = visual;
        update();
    }
}

// Into a picture of the button's size first, then onto the screen in one piece.
void CamButton::paintEvent(QPaintEvent*) {
    if (width() <= 0 || height() <= 0) {
        return;
    }
    static constexpr Image kByVisual[] = {kImageNormal, kImagePressed, kImageHover};
    // The on image replaces only the normal look: a button that is on and hovered still draws
    // kImageHover.
    const Image which = on() && visual_ == kNormal ? kImageOn : kByVisual[visual_];
    QImage canvas(size(), QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        QPainter p(&canvas);
        skin_.draw(p, images_[which], 0, 0);
    }
    QPainter(this).drawImage(0, 0, canvas);
}

void CamButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        setVisual(kPressed);  // Qt keeps the mouse with this button until release
    }
}

void CamButton::mouseReleaseEvent(QMouseEvent* event) {
    // A release with no press on this button before it clicks nothing, and the pressed look ends
    // even when the release is outside.
    if (event->button() != Qt::LeftButton || visual_ != kPressed) {
        return;
    }
    const bool inside = rect().contains(event->position().toPoint());
    setVisual(kNormal);
    if (inside && clicked_) {
        clicked_(index_);
    }
}

void CamButton::enterEvent(QEnterEvent*) {
    if (visual_ != kPressed) {
        setVisual(kHover);
    }
}

void CamButton::leaveEvent(QEvent*) {
    if (visual_ != kPressed) {
        setVisual(kNormal);
    }
}

}  // namespace cam
