// The one picture size the video path handles: QCIF, 176 x 144, 24 bits per pixel, byte 0 red,
// byte 1 green, byte 2 blue, rows bottom-up in memory (memory row 0 is the image's bottom row).
// The coder takes the memory image as it lies: memory row 0 is coded row 0.
#pragma once

#include <cstddef>

namespace media::video {

inline constexpr int kWidth = 176;
inline constexpr int kHeight = 144;
inline constexpr int kChromaWidth = kWidth / 2;
inline constexpr int kChromaHeight = kHeight / 2;
inline constexpr size_t kRowBytes = size_t(kWidth) * 3;
inline constexpr size_t kPictureBytes = kRowBytes * kHeight;  // 76 032
inline constexpr size_t kLumaSamples = size_t(kWidth) * kHeight;
inline constexpr size_t kChromaSamples = size_t(kChromaWidth) * kChromaHeight;

}  // namespace media::video
