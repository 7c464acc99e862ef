// QCIF test pictures for the video tests: bottom-up memory rows, byte 0 red.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/media/video/qcif.h"

namespace zt::test {

using media::video::kHeight;
using media::video::kPictureBytes;
using media::video::kRowBytes;
using media::video::kWidth;

struct Rgb {
    uint8_t r, g, b;
};

// Pixel (x, y) of the image as seen upright (y = 0 the top row) in a bottom-up picture.
inline uint8_t* pixel(std::vector<uint8_t>& picture, int x, int y) {
    return picture.data() + size_t(kHeight - 1 - y) * kRowBytes + size_t(x) * 3;
}

// Four horizontal bands, top to bottom: red, green, blue, white; 16-pixel grey ramp steps across.
inline std::vector<uint8_t> bandsPicture() {
    static constexpr Rgb kBands[] = {{230, 30, 30}, {30, 200, 40}, {20, 40, 220}, {240, 240, 240}};
    std::vector<uint8_t> picture(kPictureBytes);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgb c = kBands[y * 4 / kHeight];
            const int shade = (x / 16) * 4;
            uint8_t* p = pixel(picture, x, y);
            p[0] = uint8_t(std::max(0, c.r - shade));
            p[1] = uint8_t(std::max(0, c.g - shade));
            p[2] = uint8_t(std::max(0, c.b - shade));
        }
    }
    return picture;
}

// Every byte random: the most expensive picture to code.
inline std::vector<uint8_t> noisePicture(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> picture(kPictureBytes);
    for (auto& byte : picture) {
        byte = uint8_t(random());
    }
    return picture;
}

// Mean absolute difference per byte.
inline double meanDifference(const uint8_t* a, const uint8_t* b) {
    double sum = 0;
    for (size_t i = 0; i < kPictureBytes; ++i) {
        sum += std::abs(int(a[i]) - int(b[i]));
    }
    return sum / kPictureBytes;
}

}  // namespace zt::test
