#include "player/playback/captions/caption_image.h"

#include <QPainter>

#include "player/playback/captions/caption_drawing.h"

namespace zt::captions {

namespace {

// Videos beyond this size in either direction get no caption image.
constexpr int kMaxVideoSide = 16384;
constexpr QColor kMessageColour(236, 158, 56);

// Filter mode: the font is the style's size + 14 pixels; the band ends 10 pixels above the
// picture's bottom (20 in full screen) and is 200 pixels high.
QRect captionBand(int width, int height, bool fullScreen) {
    return fullScreen ? QRect(0, height - 200, width, 180) : QRect(0, height - 210, width, 200);
}

}  // namespace

bool CaptionImage::prepare(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxVideoSide || height > kMaxVideoSide) {
        pixels_.clear();
        width_ = height_ = 0;
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(size_t(width) * size_t(height), kCaptionKeyColour);
    return true;
}

QImage CaptionImage::image() const {
    return QImage(reinterpret_cast<const uchar*>(pixels_.data()), width_, height_, width_ * 4,
                  QImage::Format_RGB32);
}

void CaptionImage::redraw(const CaptionContent& content) {
    if (pixels_.empty()) {
        return;
    }
    // Painted in place, so that the element keeps reading the same memory.
    QImage canvas(reinterpret_cast<uchar*>(pixels_.data()), width_, height_, width_ * 4,
                  QImage::Format_RGB32);
    canvas.fill(QColor(1, 0, 1));
    {
        QPainter p(&canvas);
        if (!content.message.isEmpty()) {
            QFont font(QStringLiteral("Arial"));
            font.setPixelSize(14);
            p.setFont(font);
            const QString text = QStringLiteral("[ ") + content.message + QStringLiteral(" ]");
            const int ascent = p.fontMetrics().ascent();
            p.setPen(Qt::black);
            p.drawText(QPoint(3, 3 + ascent), text);
            p.setPen(kMessageColour);
            p.drawText(QPoint(2, 2 + ascent), text);
        }
        if (content.captionsOn) {
            p.setFont(captionFont(style_, style_.size + 14));
            drawCaption(p, captionBand(width_, height_, content.fullScreen), content.text,
                        content.colourTags, style_);
        }
    }
    // Qt keeps 0xFF in the top byte of RGB32; the element compares all 32 bits.
    for (uint32_t& pixel : pixels_) {
        pixel &= 0x00FFFFFF;
    }
}

}  // namespace zt::captions
