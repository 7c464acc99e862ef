#include "player/playback/colour_adjust.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <utility>

namespace zt {

namespace {

constexpr double kMinContrast = 0.125;
constexpr double kMaxSaturation = 1.85;  // the blue gain of BT.601/709 tables reaches int16 at 1.89
constexpr double kMaxBlackShift = 60.0;  // luma levels; the tables hold 64

// The chroma map's fixed point: 12 fraction bits, and 128 (plus a half for rounding) in its terms.
constexpr int kFraction = 12;
constexpr int kOne = 1 << kFraction;
constexpr int kCentre = (128 << kFraction) + kOne / 2;

inline uint8_t mapped(int from, int other, int self, int cross) {
    return uint8_t(
        std::clamp((self * (from - 128) + cross * (other - 128) + kCentre) >> kFraction, 0, 255));
}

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
    if (changesLuma_) {
        // Two neighbouring levels per lookup: half the lookups, in a table that stays in cache.
        lumaPairs_.resize(256 * 256);
        for (size_t pair = 0; pair < lumaPairs_.size(); ++pair) {
            lumaPairs_[pair] = uint16_t(luma_[pair & 0xff] | luma_[pair >> 8] << 8);
        }
    }
    changesChroma_ = adjust.saturation != 1.0 || adjust.hue != 0.0;
    // videobalance's chroma tables hold a turn and a gain, a linear map of (U - 128, V - 128): it
    // is computed here in 12-bit fixed point, which vectorises, instead of looked up per pair.
    const double turnCos = std::cos(std::numbers::pi * adjust.hue) * adjust.saturation;
    const double turnSin = std::sin(std::numbers::pi * adjust.hue) * adjust.saturation;
    chroma_ = {int(std::lround(turnCos * kOne)), int(std::lround(turnSin * kOne)),
               int(std::lround(-turnSin * kOne)), int(std::lround(turnCos * kOne))};
}

void PlaneTables::mapLuma(const uint8_t* from, int fromStride, uint8_t* to, int toStride, int width,
                          int height) const {
    const uint16_t* pairs = lumaPairs_.data();
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = from + std::ptrdiff_t(y) * fromStride;
        uint8_t* out = to + std::ptrdiff_t(y) * toStride;
        int x = 0;
        for (; x + 8 <= width; x += 8) {
            uint64_t eight;
            std::memcpy(&eight, in + x, 8);
            const uint64_t result =
                uint64_t(pairs[eight & 0xffff]) | uint64_t(pairs[(eight >> 16) & 0xffff]) << 16 |
                uint64_t(pairs[(eight >> 32) & 0xffff]) << 32 | uint64_t(pairs[eight >> 48]) << 48;
            std::memcpy(out + x, &result, 8);
        }
        for (; x < width; ++x) {
            out[x] = luma_[in[x]];
        }
    }
}

void PlaneTables::mapChroma(const uint8_t* u, int uStride, const uint8_t* v, int vStride,
                            uint8_t* toU, uint8_t* toV, int toStride, int width, int height) const {
    const auto [uu, uv, vu, vv] = chroma_;
#if defined(__SSE2__)
    // Eight pairs at a time: each (U - 128, V - 128) pair times the (uu, uv) and (vu, vv) pairs
    // of the map in one multiply-add each, then shifted, saturated and packed to levels.
    auto pairOf = [](int low, int high) {
        return _mm_set1_epi32(int(uint32_t(uint16_t(high)) << 16 | uint16_t(low)));
    };
    const __m128i toUFactors = pairOf(uu, uv);
    const __m128i toVFactors = pairOf(vu, vv);
    const __m128i centre = _mm_set1_epi16(128);
    const __m128i rounded = _mm_set1_epi32(kCentre);
    const __m128i zero = _mm_setzero_si128();
    auto levels = [&](__m128i low, __m128i high, __m128i factors) {
        const __m128i first =
            _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(low, factors), rounded), kFraction);
        const __m128i second =
            _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(high, factors), rounded), kFraction);
        const __m128i words = _mm_packs_epi32(first, second);
        return _mm_packus_epi16(words, words);
    };
#endif
    for (int y = 0; y < height; ++y) {
        const uint8_t* inU = u + std::ptrdiff_t(y) * uStride;
        const uint8_t* inV = v + std::ptrdiff_t(y) * vStride;
        uint8_t* outU = toU + std::ptrdiff_t(y) * toStride;
        uint8_t* outV = toV + std::ptrdiff_t(y) * toStride;
        int x = 0;
#if defined(__SSE2__)
        for (; x + 8 <= width; x += 8) {
            const __m128i du = _mm_sub_epi16(
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(inU + x)), zero),
                centre);
            const __m128i dv = _mm_sub_epi16(
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(inV + x)), zero),
                centre);
            const __m128i low = _mm_unpacklo_epi16(du, dv);
            const __m128i high = _mm_unpackhi_epi16(du, dv);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(outU + x), levels(low, high, toUFactors));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(outV + x), levels(low, high, toVFactors));
        }
#endif
        for (; x < width; ++x) {
            outU[x] = mapped(inU[x], inV[x], uu, uv);
            outV[x] = mapped(inV[x], inU[x], vv, vu);
        }
    }
}

void PlaneTables::mapInterleavedChroma(const uint8_t* from, int fromStride, bool vFirst,
                                       uint8_t* to, int toStride, int width, int height) const {
    const auto [uu, uv, vu, vv] = chroma_;
    const int u = vFirst ? 1 : 0;
    const int v = 1 - u;
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = from + std::ptrdiff_t(y) * fromStride;
        uint8_t* out = to + std::ptrdiff_t(y) * toStride;
        for (int x = 0; x < 2 * width; x += 2) {
            const int inU = in[x + u];
            const int inV = in[x + v];
            out[x + u] = mapped(inU, inV, uu, uv);
            out[x + v] = mapped(inV, inU, vv, vu);
        }
    }
}

}  // namespace zt
