/*
 * Loads a bitmap file through the decoder and keeps the decoded image, the file's bytes after the
 * 14-byte file header and a logical-palette block built from the colour table. show draws the
 * image at its display size, which load resets to the image size. When transparency is on, show
 * draws from a cached ARGB copy in which the key colour is cleared. load clears everything first,
 * so a failed load leaves the object drawing nothing.
 */
#include "controls/dib_object.h"

#include "controls/dib_decoder.h"
#include "controls/gdi_paint.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>

namespace skivo {

namespace {

// Bitmaps larger than this are not read at all (the decoder caps pixels far below it).
constexpr qint64 kMaxFileSize = qint64(128) << 20;

QByteArray makeLogPalette(const QList<QRgb>& table) {
    QByteArray out;
    const auto count = uint16_t(table.size());
    out.reserve(4 + 4 * count);
    // Layout: version, entry count, then red, green, blue and a zero flag byte per entry.
    out.append(char(0x00)).append(char(0x03));  // version 0x300, little-endian
    out.append(char(count & 0xFF)).append(char(count >> 8));
    for (QRgb c : table) {
        out.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c))).append('\0');
    }
    return out;
}

}  // namespace

int CDibObject::load(const QString& path) {
    // State is cleared before any check, and the path is kept even when loading fails.
    loaded_ = false;
    packed_.clear();
    palette_.clear();
    image_ = QImage();
    keyed_ = QImage();
    path_ = path;
    pathUtf8_ = path.toUtf8();

    // Only regular files: a device or pipe named here must not block or run forever.
    QFile file(path);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const qint64 size = file.size();
    // The size is checked before reading, so an oversized file is never pulled into memory.
    if (size > kMaxFileSize) {
        return -1;
    }
    const QByteArray bytes = file.read(size);
    if (bytes.size() != size) {
        return -1;  // short read
    }
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    auto decoded = decodeDibFile({data, size_t(bytes.size())});
    if (!decoded) {
        return -1;
    }
    loaded_ = true;
    // A successful load also turns transparency off and sets the key colour back to white.
    transparent_ = false;
    keyColour_ = 0xFFFFFF;
    imageWidth_ = decoded->width;
    imageHeight_ = decoded->height;
    displayWidth_ = imageWidth_;
    displayHeight_ = imageHeight_;
    // Drops the file header, keeping info header, colour table and pixels.
    packed_ = bytes.mid(14);
    if (!decoded->colourTable.isEmpty()) {
        palette_ = makeLogPalette(decoded->colourTable);
    }
    image_ = std::move(decoded->image);
    return 1;
}

int CDibObject::loadWithDialog() {
    const QString chosen = QFileDialog::getOpenFileName(
        nullptr, QString(), QStringLiteral("*.bmp"),
        QStringLiteral("Dib File(*.bmp) (*.bmp);;All Files (*.*) (*)"));
    if (chosen.isEmpty()) {
        // A cancelled dialog gives 0, which is distinct from -1 for a file that failed to load.
        return 0;
    }
    return load(chosen);
}

void CDibObject::setDisplaySize(int32_t width, int32_t height) {
    displayWidth_ = width;
    displayHeight_ = height;
}

void CDibObject::setDisplayWidthFactor(double factor) {
    // The width is derived from the image height: height 40 with factor 1.5 gives display width
    // 60.
    const double width = double(imageHeight_) * factor;
    // Out-of-range factors (NaN, huge) leave the width alone instead of overflowing.
    if (width > -2147483648.0 && width < 2147483648.0) {
        displayWidth_ = int32_t(width);
    }
}

void CDibObject::setTransparent(bool on, uint32_t colorRef) {
    transparent_ = on;
    if (on) {
        // Turning transparency off keeps the previous key colour.
        keyColour_ = colorRef & 0xFFFFFF;
    }
}

const QImage& CDibObject::keyedImage() const {
    // The copy is rebuilt only when the key colour changes; load clears it, so a new image is
    // always keyed again.
    if (keyed_.isNull() || keyedFor_ != keyColour_) {
        // The key is compared on its low 24 bits in the image's QRgb order, as gdiColour converts
        // it.
        const QRgb key = gdiColour(keyColour_).rgb() & 0xFFFFFF;
        keyed_ = image_.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < keyed_.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(keyed_.scanLine(y));
            for (int x = 0; x < keyed_.width(); ++x) {
                if ((line[x] & 0xFFFFFF) == key) {
                    // Zero is fully transparent, so these pixels leave what lies beneath them
                    // visible.
                    line[x] = 0;
                }
            }
        }
        keyedFor_ = keyColour_;
    }
    return keyed_;
}

void CDibObject::show(QPainter* painter, int x, int y) const {
    if (!painter || !loaded_ || displayWidth_ <= 0 || displayHeight_ <= 0) {
        return;
    }
    const QImage& source = transparent_ ? keyedImage() : image_;
    painter->save();
    // Stretching repeats or drops whole pixels, like colour-on-colour stretching.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // When the display size matches the image, it is drawn unscaled at its natural size.
    if (displayWidth_ == imageWidth_ && displayHeight_ == imageHeight_) {
        painter->drawImage(QPoint(x, y), source);
    } else {
        painter->drawImage(QRect(x, y, displayWidth_, displayHeight_), source);
    }
    painter->restore();
}

}  // namespace skivo
