// The table of every skin bitmap the generator draws. Each area of the program adds one file
// images_<area>.cpp with a table of SkinImage rows and registers it with a static
// SkinRegistration; the generator walks the union of all tables.
//
//     namespace {
//     const skin::SkinImage kImages[] = {
//         {"vdk_image/play_n.bmp", 30, 30, skin::glyphButton<skin::Glyph::Play,
//         skin::State::Normal>},
//     };
//     const skin::SkinRegistration registration(kImages);
//     }  // namespace
#pragma once

#include <QColor>
#include <QRectF>

#include <span>
#include <vector>

class QPainter;

namespace skin {

// Draws one image into `area` (the whole image) on a transparent canvas, antialiased.
using DrawFunction = void (*)(QPainter& painter, const QRectF& area);

// Key colours of transparent pixels (0xRRGGBB).
constexpr QRgb kMagentaKey = 0xFF00FF;     // the player's and updater's skins
constexpr QRgb kSliceKey = 0x32FF32;       // the library's button slices
constexpr QRgb kCheckImageKey = 0x00FF00;  // the library's check and radio images

struct SkinImage {
    const char* path;  // relative to the program folder, e.g. "vdk_image/play_n.bmp"
    int width;         // pixels
    int height;        // pixels
    DrawFunction draw;
    QRgb key = kMagentaKey;
    // Colour that half-covered edge pixels are blended onto before they are written (the
    // colour the image is expected to sit on); pixels less than half covered become the key.
    QRgb matte = 0x2B2D30;
};

struct SkinRegistration {
    explicit SkinRegistration(std::span<const SkinImage> table);
};

// Every registered image, in registration order.
const std::vector<SkinImage>& skinImages();

}  // namespace skin
