/*
 * Writes a QImage as an uncompressed 24-bit BMP. The header fields are filled little-endian at
 * their fixed offsets, then each pixel row is copied bottom-up as blue, green, red.
 */
#include "player/playback/adjust/bmp_file.h"

#include <QtEndian>

namespace zt {

namespace {

void put16(char* at, quint16 value) {
    qToLittleEndian(value, at);
}

void put32(char* at, quint32 value) {
    qToLittleEndian(value, at);
}

}  // namespace

QByteArray encodeBmp24(const QImage& picture) {
    if (picture.isNull()) {
        return {};
    }
    // Converting to RGB32 gives every row one QRgb per pixel whatever the source format, so scan
    // lines can be read as QRgb arrays.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    // Rows are padded to four bytes: width 5 gives 15 bytes, and (15 + 3) & ~3 is 16; width 4
    // gives exactly 12.
    const qsizetype rowBytes = (qsizetype(width) * 3 + 3) & ~qsizetype(3);
    const qsizetype imageBytes = rowBytes * height;
    QByteArray file(kBmpHeaderBytes + imageBytes, '\0');
    char* h = file.data();
    h[0] = 'B';
    h[1] = 'M';
    put32(h + 2, quint32(file.size()));
    put32(h + 10, kBmpHeaderBytes);
    put32(h + 14, 40);  // information header size
    put32(h + 18, quint32(width));
    put32(h + 22, quint32(height));  // positive: bottom-up rows
    put16(h + 26, 1);                // planes
    put16(h + 28, 24);               // bits per pixel
    put32(h + 34, quint32(imageBytes));
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        // Source row y lands in file row height - 1 - y. The padding bytes keep the zeros from the
        // buffer's initial fill.
        char* to = h + kBmpHeaderBytes + rowBytes * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            *to++ = char(qBlue(from[x]));
            *to++ = char(qGreen(from[x]));
            *to++ = char(qRed(from[x]));
        }
    }
    return file;
}

}  // namespace zt
