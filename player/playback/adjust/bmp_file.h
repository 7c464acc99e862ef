// Pictures as 24-bit BMP files: a 14-byte file header ("BM", file size, data offset 54), the
// 40-byte information header, then the rows bottom-up, three bytes (blue, green, red) per pixel,
// each row padded to a multiple of four bytes.
#pragma once

#include <QByteArray>
#include <QImage>

namespace zt {

inline constexpr int kBmpHeaderBytes = 54;

// The file's bytes; empty for a null picture.
QByteArray encodeBmp24(const QImage& picture);

}  // namespace zt
