/*
 * Converts between the camera's RGB QCIF picture and planar YCbCr with chroma halved both ways. It
 * uses per-channel lookup tables of 16.16 fixed-point products, filled once in the constructor, so
 * each pixel costs only table reads, adds and a shift.
 */
#include "engine/media/video/colour_tables.h"

#include <algorithm>
#include <cmath>

namespace media::video {

namespace {

constexpr int kShift = 16;
constexpr int32_t kOne = 1 << kShift;

// Entries i * factor * 65536, rounded to the nearest integer.
void fill(std::array<int32_t, 256>& table, double factor, int offset) {
    for (int i = 0; i < 256; ++i) {
        // The offset is subtracted before scaling, so yScale_ is 0 at index 16 and the four
        // chroma-to-RGB tables are 0 at index 128.
        table[i] = int32_t(std::lround((i - offset) * factor * kOne));
    }
}

uint8_t clip(int32_t sum) {
    // Drops the fraction and clamps, so negative sums give 0 and sums above 255 give 255.
    return uint8_t(std::clamp(sum >> kShift, 0, 255));
}

}  // namespace

ColourTables::ColourTables() {
    fill(yR_, 65.481 / 256, 0);
    fill(yG_, 128.553 / 256, 0);
    fill(yB_, 24.966 / 256, 0);
    fill(cbR_, -37.797 / 256, 0);
    fill(cbG_, -74.203 / 256, 0);
    fill(cbB_, 112.0 / 256, 0);
    fill(crR_, 112.0 / 256, 0);
    fill(crG_, -93.786 / 256, 0);
    fill(crB_, -18.214 / 256, 0);
    fill(yScale_, 1.164, 16);
    fill(crToR_, 1.596, 128);
    fill(crToG_, -0.813, 128);
    fill(cbToG_, -0.392, 128);
    fill(cbToB_, 2.017, 128);
}

// The offsets are added before the shift, so every sum is non-negative and the shift truncates.
void ColourTables::pixelToYuv(uint8_t r, uint8_t g, uint8_t b, int& y, int& cb, int& cr) const {
    // Black maps to exactly 16, 128, 128, because every entry at index 0 is 0. White gives 16 +
    // 255 * 219 / 256, about 234.1, which truncates to 234.
    y = (16 * kOne + yR_[r] + yG_[g] + yB_[b]) >> kShift;
    cb = (128 * kOne + cbR_[r] + cbG_[g] + cbB_[b]) >> kShift;
    cr = (128 * kOne + crR_[r] + crG_[g] + crB_[b]) >> kShift;
}

void ColourTables::pixelToRgb(int y, int cb, int cr, uint8_t& r, uint8_t& g, uint8_t& b) const {
    const int32_t luma = yScale_[y];
    // For example, y 16 with cb and cr at 128 makes every term 0, so the pixel comes out black.
    r = clip(luma + crToR_[cr]);
    g = clip(luma + crToG_[cr] + cbToG_[cb]);
    b = clip(luma + cbToB_[cb]);
}

void ColourTables::toYuv(const uint8_t* rgb, YuvPicture& out) const {
    // Full-resolution chroma of two rows at a time, then each 2 x 2 block averaged.
    std::array<int, 2 * kWidth> cb{};
    std::array<int, 2 * kWidth> cr{};
    for (int row = 0; row < kHeight; row += 2) {
        for (int k = 0; k < 2; ++k) {
            const uint8_t* p = rgb + size_t(row + k) * kRowBytes;
            uint8_t* y = out.y.data() + size_t(row + k) * kWidth;
            for (int x = 0; x < kWidth; ++x, p += 3) {
                int luma = 0;
                pixelToYuv(p[0], p[1], p[2], luma, cb[k * kWidth + x], cr[k * kWidth + x]);
                y[x] = uint8_t(luma);
            }
        }
        const size_t base = size_t(row / 2) * kChromaWidth;
        for (int x = 0; x < kChromaWidth; ++x) {
            const int i = 2 * x;
            const int j = kWidth + 2 * x;
            // The >> 2 truncates: chroma values 100, 101, 102 and 103 sum to 406, and 406 >> 2 =
            // 101.
            out.cb[base + x] = uint8_t((cb[i] + cb[i + 1] + cb[j] + cb[j + 1]) >> 2);
            out.cr[base + x] = uint8_t((cr[i] + cr[i + 1] + cr[j] + cr[j + 1]) >> 2);
        }
    }
}

void ColourTables::toRgb(const uint8_t* y, int yStride, const uint8_t* cb, int cbStride,
                         const uint8_t* cr, int crStride, uint8_t* rgb) const {
    for (int row = 0; row < kHeight; ++row) {
        const uint8_t* yRow = y + size_t(row) * yStride;
        // Each chroma sample serves a 2 x 2 block through row / 2 and x / 2. The strides let
        // padded planes be read in place.
        const uint8_t* cbRow = cb + size_t(row / 2) * cbStride;
        const uint8_t* crRow = cr + size_t(row / 2) * crStride;
        uint8_t* p = rgb + size_t(row) * kRowBytes;
        for (int x = 0; x < kWidth; ++x, p += 3) {
            pixelToRgb(yRow[x], cbRow[x / 2], crRow[x / 2], p[0], p[1], p[2]);
        }
    }
}

}  // namespace media::video
