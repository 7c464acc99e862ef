// BT.601 (studio range) between the QCIF picture and 4:2:0 YUV, in fixed point with 16 fraction
// bits from precomputed tables: one table of 256 entries per coefficient, each entry the
// coefficient times the component value, scaled by 65 536.
//
// RGB to YUV truncates Y, Cb and Cr per pixel, then reduces Cb and Cr to 88 x 72 by averaging
// each 2 x 2 block (sum shifted right by 2). YUV to RGB clips each component to 0..255 and lets
// every chroma sample serve its 2 x 2 block of pixels.
#pragma once

#include <array>
#include <cstdint>

#include "engine/media/video/qcif.h"

namespace media::video {

// A 4:2:0 picture; rows in the same order as the RGB picture's memory rows.
struct YuvPicture {
    std::array<uint8_t, kLumaSamples> y{};
    std::array<uint8_t, kChromaSamples> cb{};
    std::array<uint8_t, kChromaSamples> cr{};
};

class ColourTables {
  public:
    ColourTables();

    // `rgb`: kPictureBytes bytes.
    void toYuv(const uint8_t* rgb, YuvPicture& out) const;
    // Planes with their own strides (as a decoder gives them); `rgb`: kPictureBytes bytes.
    void toRgb(const uint8_t* y, int yStride, const uint8_t* cb, int cbStride, const uint8_t* cr,
               int crStride, uint8_t* rgb) const;

    // One pixel each way, before chroma reduction; exposed for the table test.
    void pixelToYuv(uint8_t r, uint8_t g, uint8_t b, int& y, int& cb, int& cr) const;
    void pixelToRgb(int y, int cb, int cr, uint8_t& r, uint8_t& g, uint8_t& b) const;

  private:
    using Table = std::array<int32_t, 256>;
    // RGB to YUV: value * coefficient / 256 * 65536.
    Table yR_, yG_, yB_, cbR_, cbG_, cbB_, crR_, crG_, crB_;
    // YUV to RGB: coefficient * (value - offset) * 65536.
    Table yScale_, crToR_, crToG_, cbToG_, cbToB_;
};

}  // namespace media::video
