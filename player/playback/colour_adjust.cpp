#include "player/playback/colour_adjust.h"

#include <cmath>
#include <utility>

namespace zt {

namespace {

constexpr double kMinContrast = 0.125;
constexpr double kMaxSaturation = 1.85;  // the blue gain of BT.601/709 tables reaches int16 at 1.89
constexpr double kMaxBlackShift = 60.0;  // luma levels; the tables hold 64

}  // namespace

double ColourAdjust::lumaOffset(bool fullRange) const {
    const double black = fullRange ? 0.0 : 16.0;
    // The element: Y' - black = contrast * (Y - 16) + 255 * brightness + (16 - black).
    // The converter: Y' - black = contrast * (Y - black + offset).
    return (255.0 * brightness + (1.0 - contrast) * (16.0 - black)) / contrast;
}

bool ColourAdjust::fitsConverter() const {
    if (contrast < kMinContrast || saturation < 0.0 || saturation > kMaxSaturation) {
        return false;
    }
    for (const auto& [fullRange, black] : {std::pair{false, 16.0}, std::pair{true, 0.0}}) {
        if (std::abs(black - lumaOffset(fullRange)) > kMaxBlackShift) {
            return false;
        }
    }
    return true;
}

}  // namespace zt
