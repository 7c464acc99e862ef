// The updater's close button (vdk_image/m_close_*): released (_up), pointed at (_on) and
// pressed (_down), 10 x 10 pixels on the light title strip.
#include "skin_registry.h"
#include "skin_style.h"

namespace {

constexpr int kSide = 10;

const skin::SkinImage kImages[] = {
    {"vdk_image/m_close_up.bmp", kSide, kSide, skin::glyphButton<skin::Glyph::Close, skin::kUp>},
    {"vdk_image/m_close_on.bmp", kSide, kSide, skin::glyphButton<skin::Glyph::Close, skin::kOn>},
    {"vdk_image/m_close_down.bmp", kSide, kSide,
     skin::glyphButton<skin::Glyph::Close, skin::kDown>},
};

const skin::SkinRegistration registration(kImages);

}  // namespace
