// Decoding of device-independent bitmap files into a QImage. Pure code, no windows: the files
// come from disk where anybody may have written them, so every size, count and offset of the
// headers is checked against the bytes that are really there before it is used.
#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <optional>
#include <span>

namespace skivo {

// The largest bitmap we decode: 16384 pixels a side and 16 M pixels in all (64 MB as RGB32).
constexpr int32_t kMaxDibSide = 16384;
constexpr int64_t kMaxDibPixels = int64_t(16) << 20;

struct DecodedDib {
    int32_t width = 0;   // pixels, as in the header
    int32_t height = 0;  // pixels, always positive (top-down files store it negative)
    int bitsPerPixel = 0;
    bool coreHeader = false;  // the 12-byte header with 16-bit fields and 3-byte colour entries
    // Colours of the colour table in file order (0xAARRGGBB, alpha 0xFF); empty without table.
    QList<QRgb> colourTable;
    QImage image;  // Format_RGB32, top row first
};

// Decodes a whole bitmap file (14-byte file header, info or core header, colour table,
// pixels). Uncompressed 1/2/4/8/16/24/32-bit pixels, RLE4, RLE8 and bit-field masks are
// drawn; anything else, or any header that disagrees with the file, gives nullopt.
std::optional<DecodedDib> decodeDibFile(std::span<const uint8_t> file);

}  // namespace skivo
