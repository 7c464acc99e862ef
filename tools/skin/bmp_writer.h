// Writes 24-bit bottom-up bitmap files (40-byte info header, no colour table).
#pragma once

#include <QImage>
#include <QString>

namespace skin {

// Writes the RGB of `image`; false when the file cannot be written.
bool writeBmp24(const QImage& image, const QString& path);

}  // namespace skin
