/*
 * Encodes an image as an uncompressed 24-bit bitmap. A 14-byte file header and a 40-byte info
 * header (54 bytes in all) come first, then the rows from bottom to top in blue-green-red order,
 * each padded to a multiple of 4 bytes. The buffer is built in memory and written in one piece.
 */
#include "bmp_writer.h"

#include <QFile>

#include <cstdint>

namespace skin {

namespace {
void put16(QByteArray& out, uint16_t v) {
    out.append(char(v & 0xFF)).append(char(v >> 8));
}
void put32(QByteArray& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.append(char((v >> (8 * i)) & 0xFF));
    }
}
}  // namespace

bool writeBmp24(const QImage& source, const QString& path) {
    // RGB32 gives one QRgb per pixel on each scanline; alpha is dropped.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    // Rows round up to whole 4-byte words: width 5 needs 15 bytes, ((120 + 31) / 32) * 4 = 16, so
    // one pad byte follows each row.
    const uint32_t stride = ((uint32_t(width) * 24 + 31) / 32) * 4;
    const uint32_t pixelBytes = stride * uint32_t(height);
    QByteArray out;
    out.reserve(int(54 + pixelBytes));
    out.append("BM");
    put32(out, 54 + pixelBytes);  // file size
    put32(out, 0);                // reserved
    put32(out, 54);               // pixel offset
    put32(out, 40);               // info header size
    put32(out, uint32_t(width));
    put32(out, uint32_t(height));  // positive: bottom row first
    put16(out, 1);                 // planes
    put16(out, 24);                // bits per pixel
    put32(out, 0);                 // no compression
    put32(out, pixelBytes);
    put32(out, 2835);  // 72 dpi in pixels per metre
    put32(out, 2835);
    put32(out, 0);  // colours used
    put32(out, 0);  // colours important
    for (int y = height - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            out.append(char(qBlue(line[x])))
                .append(char(qGreen(line[x])))
                .append(char(qRed(line[x])));
        }
        for (uint32_t pad = uint32_t(width) * 3; pad < stride; ++pad) {
            out.append('\0');
        }
    }
    QFile file(path);
    // True only when the file opens and the whole buffer is written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(out) == out.size();
}

}  // namespace skin
