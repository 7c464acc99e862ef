/*
 * Finds a bitmap strip by resource id and cuts it into equally wide images. A Qt resource is tried
 * first, then a bitmap file decoded by CDibObject. Each cut image has the pixels of the mask
 * colour made fully transparent.
 */
#include "controls/image_strip.h"

#include "controls/control_support.h"
#include "controls/dib_object.h"

#include <QFile>

namespace skivo {

QImage loadStrip(int32_t resourceId) {
    const QString resource = QStringLiteral(":/bitmap/%1.bmp").arg(resourceId);
    // The Qt resource wins over the file, and both routes end in RGB32 pixels.
    if (QFile::exists(resource)) {
        return QImage(resource).convertToFormat(QImage::Format_RGB32);
    }
    CDibObject dib;
    const auto file = defaultImageFolder() / (std::to_string(resourceId) + ".bmp");
    // Any result of load other than 1 gives a null image.
    if (dib.load(QString::fromStdString(file.string())) != 1) {
        return {};
    }
    return dib.image();
}

QImage stripImage(const QImage& strip, int index, int width, int height, uint32_t maskColorRef) {
    // An image that reaches past the strip's end keeps its part inside (the rest is clear).
    if (strip.isNull() || width <= 0 || height <= 0 || index < 0 ||
        index * width >= strip.width()) {
        return {};
    }
    QImage image =
        strip.copy(index * width, 0, width, height).convertToFormat(QImage::Format_ARGB32);
    // Colours are compared without alpha, and a match becomes 0, which is fully transparent.
    const QRgb mask = gdiColour(maskColorRef).rgb() & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == mask) {
                line[x] = 0;
            }
        }
    }
    return image;
}

QList<QImage> stripImages(const QImage& strip, int width, int height, uint32_t maskColorRef) {
    QList<QImage> images;
    // Only images that fit whole are returned: a 100-pixel strip cut at width 30 gives three and
    // drops the last 10 pixels; a width of 0 or less gives none.
    for (int i = 0; width > 0 && (i + 1) * width <= strip.width(); ++i) {
        images.append(stripImage(strip, i, width, height, maskColorRef));
    }
    return images;
}

}  // namespace skivo
