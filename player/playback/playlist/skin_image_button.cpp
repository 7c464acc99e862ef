/*
 * Draws a button from up to three keyed skin bitmaps, picked per frame from its down, checked and
 * hover state, falling back to a plain framed box with a caption when no released image could be
 * loaded.
 */
#include "player/playback/playlist/skin_image_button.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>

#include "platform/paths.h"

namespace zt {

namespace {

constexpr QRgb kKeyColour = 0xFFFF00FF;  // magenta, opaque as QImage stores it
constexpr QSize kFallbackSize(50, 22);   // pixels, the size of the skin's list buttons

QPixmap loadKeyed(const std::filesystem::path& file) {
    QImage image(QString::fromStdString(platform::pathToUtf8(file)));
    if (image.isNull()) {
        return {};
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // Every pixel exactly matching the key colour becomes transparent in the mask; any other
    // colour stays opaque.
    pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(kKeyColour, Qt::MaskInColor)));
    return pixmap;
}

}  // namespace

SkinImageButton::SkinImageButton(const std::filesystem::path& skinFolder, const QString& name,
                                 const QString& fallbackText, QWidget* parent)
    : QAbstractButton(parent), fallbackText_(fallbackText) {
    const std::string base = name.toStdString();
    // An image file that is missing or unreadable leaves that pixmap null, and painting then falls
    // back as below.
    normal_ = loadKeyed(skinFolder / (base + "_n.bmp"));
    pressed_ = loadKeyed(skinFolder / (base + "_p.bmp"));
    pointed_ = loadKeyed(skinFolder / (base + "_s.bmp"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    // Sizes the button to its released image, or to the fallback size when there is none.
    resize(sizeHint());
}

QSize SkinImageButton::sizeHint() const {
    return normal_.isNull() ? kFallbackSize : normal_.size();
}

void SkinImageButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SkinImageButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void SkinImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool down = isDown() || isChecked();
    const QPixmap& image = down ? pressed_ : (hovered_ ? pointed_ : normal_);
    if (!image.isNull()) {
        painter.drawPixmap(0, 0, image);
        return;
    }
    // A missing pressed or pointed image shows the released one instead, so a skin may provide
    // only "_n".
    if (!normal_.isNull()) {
        painter.drawPixmap(0, 0, normal_);
        return;
    }
    // One pixel smaller so the frame drawn with the pen lies fully inside the widget.
    const QRect box = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(box, down ? QColor(0x2A2C30) : QColor(0x3A3D42));
    painter.setPen(QColor(0x18191B));
    painter.drawRect(box);
    painter.setPen(QColor(0xE3E5E8));
    painter.drawText(box, Qt::AlignCenter, fallbackText_);
}

}  // namespace zt
