// What the equalizer and the picture adjustments of local playback are set to: the state every
// media opened gets, and what the configuration pages change while one plays. Plain values; the
// pane holds the current one (UI thread), each graph player a copy.
#pragma once

#include <array>

namespace zt {

// Slider positions of the ten bands (60, 170, 310, 600, 1K, 3K, 6K, 12K, 14K, 16K Hz): 0..200,
// 100 flat, 0 = +12 dB, 200 = -12 dB.
using EqualizerBands = std::array<int, 10>;
inline constexpr EqualizerBands kFlatBands = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100};

// The six picture values as stored (VIDEO I1..I6): brightness -256..256, contrast 0..256,
// saturation 0..128, gamma x100 0..400, hue -180..180 degrees, colour 0..255.
using PictureValues = std::array<int, 6>;
inline constexpr PictureValues kNeutralPicture = {0, 128, 64, 100, 0, 0};

struct MediaAdjustments {
    bool equalizerOn = false;  // off plays flat whatever the bands say
    EqualizerBands bands = kFlatBands;
    bool pictureOn = false;  // off shows the picture untouched whatever the values say
    PictureValues picture = kNeutralPicture;
    bool operator==(const MediaAdjustments&) const = default;
};

}  // namespace zt
