/*
 * Turns the six stored picture values into videobalance and gamma properties and decides whether
 * those elements or the converter applies them. apply runs propertiesOf, then split, writes the
 * element share into whichever elements exist and returns the converter share to the caller.
 */
#include "player/playback/picture_control.h"

#include <algorithm>

namespace zt {

PictureControl::Properties PictureControl::propertiesOf(const PictureValues& v) {
    Properties p;
    // E.g. brightness 128 gives 0.5, and contrast 128 gives 1.0.
    p.brightness = std::clamp(v[0], -256, 256) / 256.0;
    p.contrast = std::clamp(v[1], 0, 256) / 128.0;
    // Colour 0 gives a factor of 1 and 255 a factor of 2. E.g. saturation 64 with colour 255 gives
    // 1.0 × 2 = 2.0, and saturation 128 with colour 255 gives 4.0, capped to 2.0.
    const double colour = 1.0 + std::clamp(v[5], 0, 255) / 255.0;
    p.saturation = std::min(std::clamp(v[2], 0, 128) / 64.0 * colour, 2.0);
    p.gamma = std::clamp(v[3], 1, 400) / 100.0;
    p.hue = std::clamp(v[4], -180, 180) / 180.0;
    return p;
}

PictureControl::Split PictureControl::split(const Properties& p, bool yuvPictures) {
    const ColourAdjust all{p.brightness, p.contrast, p.saturation, p.hue, p.gamma};
    // BGRx pictures, or YUV ones with nothing to change, keep everything on the elements;
    // otherwise the elements get neutral defaults and the converter gets all.
    if (!yuvPictures || all.isNeutral()) {
        return {p, ColourAdjust()};
    }
    return {Properties(), all};
}

ColourAdjust PictureControl::apply(bool on, const PictureValues& values, bool yuvPictures) {
    const Split split =
        PictureControl::split(propertiesOf(on ? values : kNeutralPicture), yuvPictures);
    const Properties& p = split.elements;
    // A null element is skipped.
    if (balance_) {
        g_object_set(balance_, "brightness", p.brightness, "contrast", p.contrast, "saturation",
                     p.saturation, "hue", p.hue, nullptr);
    }
    if (gamma_) {
        g_object_set(gamma_, "gamma", p.gamma, nullptr);
    }
    return split.converter;
}

}  // namespace zt
