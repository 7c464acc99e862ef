/*
 * Draws the frameless dialog's frame, with its fills, two borders, the close box and a shadowed
 * title, and tracks the close box's normal, hover and pressed states from mouse events. press,
 * move and release each return whether that state changed, so the dialog repaints only the box.
 * release reports a click only when both the press and the release fell inside the box. The close
 * images come from the controls library when one is given; otherwise, or when an image did not
 * load, a drawn cross is used.
 */
#include "updater/updater_frame.h"

#include <QFont>
#include <QPainter>

namespace zt::update {

namespace {

constexpr QRgb kOuterBorder = 0xC8C8C8;
constexpr QRgb kInnerBorder = 0x2C2C2C;
constexpr QRgb kClientFill = 0xEBEBEB;
constexpr QRgb kTitleFill = 0xC8C8C8;
constexpr QRgb kTitleShadow = 0xE0E0E0;
constexpr QRgb kTitleInactive = 0x7E7E7F;
constexpr uint32_t kKeyColour = 0xFF00FF;  // magenta, the same in 0x00BBGGRR

// paint indexes these by the CloseState value cast to size_t, so their order must follow that
// enum's.
constexpr const char* kCloseImages[] = {"/vdk_image/m_close_up.bmp", "/vdk_image/m_close_on.bmp",
                                        "/vdk_image/m_close_down.bmp"};

}  // namespace

UpdaterFrame::UpdaterFrame(const morvagdi::Api* api, const QString& programFolder) : api_(api) {
    if (!api_) {
        return;
    }
    for (size_t i = 0; i < closeImages_.size(); ++i) {
        const QByteArray path = (programFolder + QString::fromLatin1(kCloseImages[i])).toUtf8();
        void* dib = api_->CreateDibObject(path.constData());
        if (dib) {
            // Magenta pixels become transparent; a null image is stored as is, and paint draws the
            // cross for it.
            api_->SetDibOneProperty(dib, MORVA_DIB_TRANSPARENT, nullptr, 1, int32_t(kKeyColour));
        }
        closeImages_[i] = dib;
    }
}

UpdaterFrame::~UpdaterFrame() {
    for (void* dib : closeImages_) {
        if (dib) {
            api_->DeleteDibObject(dib);
        }
    }
}

// The points are inclusive: at width 560, right() is 559, so the box spans x 543..553 and y 3..12.
QRect UpdaterFrame::closeBox(const QRect& window) {
    return QRect(QPoint(window.right() - 16, 3), QPoint(window.right() - 6, 12));
}

// Rows 0..18 from the left edge to 73 pixels short of the right, e.g. x 0..486 at width 560; the
// close box lies outside it, so pressing the box never starts a drag.
QRect UpdaterFrame::dragBand(const QRect& window) {
    return QRect(QPoint(window.left(), 0), QPoint(window.right() - 73, 18));
}

void UpdaterFrame::paint(QPainter& painter, const QRect& window, const QString& title,
                         bool active) const {
    painter.fillRect(window, QColor(kClientFill));
    painter.fillRect(QRect(window.left(), window.top(), window.width(), kTitleHeight),
                     QColor(kTitleFill));
    painter.setPen(QColor(kOuterBorder));
    painter.drawRect(window.adjusted(0, 0, -1, -1));
    painter.setPen(QColor(kInnerBorder));
    painter.drawRect(window.adjusted(1, 1, -2, -2));

    // Same top-left as closeBox, so the image lands where hit testing looks.
    const QPoint closeAt(window.right() - 16, window.top() + 3);
    void* image = closeImages_[size_t(closeState_)];
    if (api_ && image && api_->GetDibOneProperty(image, MORVA_DIB_GET_LOADED)) {
        api_->ShowDibImage(image, &painter, closeAt.x(), closeAt.y());
    } else {
        painter.setPen(QPen(QColor(kTitleInactive), 1.5));
        const QRect box = closeBox(window).adjusted(1, 1, -1, -1);
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomLeft());
    }

    QFont font(QStringLiteral("굴림체"));
    font.setPixelSize(11);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    // The title band starts 8 pixels in and stops 90 short of the right edge, keeping the text
    // clear of the close box.
    const QRect band(window.left() + 8, window.top() + kBorder, window.width() - 90,
                     kTitleHeight - kBorder);
    // The title is drawn once, offset one pixel, in a light colour, then on top in white or grey
    // depending on activation.
    painter.setPen(QColor(kTitleShadow));
    painter.drawText(band.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.setPen(active ? QColor(Qt::white) : QColor(kTitleInactive));
    painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, title);
}

bool UpdaterFrame::press(const QRect& window, const QPoint& at) {
    if (!closeBox(window).contains(at)) {
        return false;
    }
    closePressed_ = true;
    closeState_ = CloseState::Pressed;
    return true;
}

bool UpdaterFrame::move(const QRect& window, const QPoint& at) {
    const bool over = closeBox(window).contains(at);
    CloseState state = over ? CloseState::Hover : CloseState::Normal;
    // Pressed shows only while a press that began on the box is back over it; moving off shows
    // Normal, and moving back shows Pressed again.
    if (closePressed_ && over) {
        state = CloseState::Pressed;
    }
    if (state == closeState_) {
        return false;
    }
    closeState_ = state;
    return true;
}

bool UpdaterFrame::release(const QRect& window, const QPoint& at, bool& closeClicked) {
    const bool over = closeBox(window).contains(at);
    closeClicked = closePressed_ && over;
    // The pressed flag clears on every release, wherever it happens.
    closePressed_ = false;
    const CloseState state = over ? CloseState::Hover : CloseState::Normal;
    const bool changed = state != closeState_;
    closeState_ = state;
    return changed;
}

}  // namespace zt::update
