// The picture adjustments the converter applies while it turns YUV into the window's pixels, in
// the terms of the "videobalance" and "gamma" elements, so that either does the same to a
// picture:
//   Y' = gamma(16 + contrast * (Y - 16) + 255 * brightness)
//   (U', V') = 128 + saturation * rotate((U - 128, V - 128), hue)
// Done in the conversion they cost at most one pass over the planes; done by the elements they
// cost a copy of each decoded picture on top.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace zt {

struct ColourAdjust {
    double brightness = 0.0;  // -1..1, of the full 0..255 luma scale
    double contrast = 1.0;    // 0..2 around luma 16
    double saturation = 1.0;  // 0..2 around chroma 128
    double hue = 0.0;         // -1..1, a half turn of the chroma each way
    double gamma = 1.0;       // 0.01..4, on the balanced luma

    bool isNeutral() const {
        return brightness == 0.0 && contrast == 1.0 && saturation == 1.0 && hue == 0.0 &&
               gamma == 1.0;
    }
    // The scaler's own colour tables reproduce brightness, contrast and saturation within a few
    // levels: they hold the luma offset within 64 levels and the chroma gain below 1.89, and a
    // contrast near 0 would need an endless offset. They cannot turn the hue (that needs all of
    // the chroma for each colour) nor bend the luma. Whatever they cannot do, PlaneTables do.
    bool fitsScaler() const;
    // The luma levels the scaler adds before its contrast gain so that it lands where the
    // element does: black is luma 16 in limited range, 0 in full range.
    double lumaOffset(bool fullRange) const;
    bool operator==(const ColourAdjust&) const = default;
};

// The elements' own maps for one adjustment, applied plane by plane into buffers of the caller's:
// luma through their 256-entry table, each chroma pair through their turn and gain (in fixed
// point: within a level of their tables).
class PlaneTables {
  public:
    explicit PlaneTables(const ColourAdjust& adjust);

    const ColourAdjust& adjust() const { return adjust_; }
    bool changesLuma() const { return changesLuma_; }
    bool changesChroma() const { return changesChroma_; }

    void mapLuma(const uint8_t* from, int fromStride, uint8_t* to, int toStride, int width,
                 int height) const;
    // Separate U and V planes.
    void mapChroma(const uint8_t* u, int uStride, const uint8_t* v, int vStride, uint8_t* toU,
                   uint8_t* toV, int toStride, int width, int height) const;
    // One plane of interleaved pairs, U first (NV12) or V first (NV21); `width` counts pairs.
    void mapInterleavedChroma(const uint8_t* from, int fromStride, bool vFirst, uint8_t* to,
                              int toStride, int width, int height) const;

  private:
    ColourAdjust adjust_;
    bool changesLuma_ = false;
    bool changesChroma_ = false;
    std::array<uint8_t, 256> luma_{};
    std::vector<uint16_t> lumaPairs_;  // [first | second << 8] -> both mapped, alike
    // U' = 128 + (uu * (U - 128) + uv * (V - 128)) / 4096, V' alike with vu and vv.
    std::array<int, 4> chroma_{};
};

}  // namespace zt
