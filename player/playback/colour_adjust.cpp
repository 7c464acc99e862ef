#include "player/playback/colour_adjust.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

namespace zt {

namespace {

constexpr double kMinContrast = 0.125;
constexpr double kMaxSaturation = 1.85;  // the blue gain of BT.601/709 tables reaches int16 at 1.89
constexpr double kMaxBlackShift = 60.0;  // luma levels; the tables hold 64

uint8_t level(double value) {
    return uint8_t(std::nearbyint(std::clamp(value, 0.0, 255.0)));
}

}  // namespace

double ColourAdjust::lumaOffset(bool fullRange) const {
    const double black = fullRange ? 0.0 : 16.0;
    // The element: Y' - black = contrast * (Y - 16) + 255 * brightness + (16 - black).
    // The scaler: Y' - black = contrast * (Y - black + offset).
    return (255.0 * brightness + (1.0 - contrast) * (16.0 - black)) / contrast;
}

bool ColourAdjust::fitsScaler() const {
    if (hue != 0.0 || gamma != 1.0) {
        return false;
    }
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

PlaneTables::PlaneTables(const ColourAdjust& adjust) : adjust_(adjust) {
    // videobalance's luma table, rounded half to even as it rounds, then gamma's on top of it.
    const double exponent = 1.0 / adjust.gamma;
    for (int i = 0; i < 256; ++i) {
        const uint8_t balanced = level(16 + (i - 16) * adjust.contrast + adjust.brightness * 255);
        const double bent = adjust.gamma == 1.0
                                ? balanced
                                : std::floor(255.0 * std::pow(balanced / 255.0, exponent) + 0.5);
        luma_[size_t(i)] = uint8_t(bent);
        changesLuma_ = changesLuma_ || luma_[size_t(i)] != i;
    }
    changesChroma_ = adjust.saturation != 1.0 || adjust.hue != 0.0;
    if (!changesChroma_) {
        return;
    }
    chroma_.resize(256 * 256);
    const double turnCos = std::cos(std::numbers::pi * adjust.hue);
    const double turnSin = std::sin(std::numbers::pi * adjust.hue);
    for (int u = -128; u < 128; ++u) {
        for (int v = -128; v < 128; ++v) {
            const uint8_t toU = level(128 + (u * turnCos + v * turnSin) * adjust.saturation);
            const uint8_t toV = level(128 + (-u * turnSin + v * turnCos) * adjust.saturation);
            chroma_[size_t((u + 128) << 8 | (v + 128))] = uint16_t(toU | toV << 8);
        }
    }
}

void PlaneTables::mapLuma(const uint8_t* from, int fromStride, uint8_t* to, int toStride, int width,
                          int height) const {
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = from + std::ptrdiff_t(y) * fromStride;
        uint8_t* out = to + std::ptrdiff_t(y) * toStride;
        for (int x = 0; x < width; ++x) {
            out[x] = luma_[in[x]];
        }
    }
}

void PlaneTables::mapChroma(const uint8_t* u, int uStride, const uint8_t* v, int vStride,
                            uint8_t* toU, uint8_t* toV, int toStride, int width, int height) const {
    for (int y = 0; y < height; ++y) {
        const uint8_t* inU = u + std::ptrdiff_t(y) * uStride;
        const uint8_t* inV = v + std::ptrdiff_t(y) * vStride;
        uint8_t* outU = toU + std::ptrdiff_t(y) * toStride;
        uint8_t* outV = toV + std::ptrdiff_t(y) * toStride;
        for (int x = 0; x < width; ++x) {
            const uint16_t pair = chroma_[size_t(inU[x] << 8 | inV[x])];
            outU[x] = uint8_t(pair);
            outV[x] = uint8_t(pair >> 8);
        }
    }
}

void PlaneTables::mapInterleavedChroma(const uint8_t* from, int fromStride, bool vFirst,
                                       uint8_t* to, int toStride, int width, int height) const {
    const int u = vFirst ? 1 : 0;
    const int v = 1 - u;
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = from + std::ptrdiff_t(y) * fromStride;
        uint8_t* out = to + std::ptrdiff_t(y) * toStride;
        for (int x = 0; x < 2 * width; x += 2) {
            const uint16_t pair = chroma_[size_t(in[x + u] << 8 | in[x + v])];
            out[x + u] = uint8_t(pair);
            out[x + v] = uint8_t(pair >> 8);
        }
    }
}

}  // namespace zt
