// Brightness, contrast and saturation applied by the picture converter while it turns YUV into
// the window's pixels, in the terms of the "videobalance" element, so that either does the same
// to a picture:
//   Y' = 16 + contrast * (Y - 16) + 255 * brightness      C' = 128 + saturation * (C - 128)
// Done in the conversion they cost nothing per picture; done by the element they cost a copy of
// each decoded picture.
#pragma once

namespace zt {

struct ColourAdjust {
    double brightness = 0.0;  // -1..1, of the full 0..255 luma scale
    double contrast = 1.0;    // 0..2 around luma 16
    double saturation = 1.0;  // 0..2 around chroma 128

    bool isNeutral() const { return brightness == 0.0 && contrast == 1.0 && saturation == 1.0; }
    // The converter reproduces the element within a few levels: its fixed-point tables hold the
    // luma offset within 64 levels and the chroma gain below 1.89, and a contrast near 0 would
    // need an endless offset. Outside, the element has to do it.
    bool fitsConverter() const;
    // The luma levels the converter adds before its contrast gain so that it lands where the
    // element does: black is luma 16 in limited range, 0 in full range.
    double lumaOffset(bool fullRange) const;
    bool operator==(const ColourAdjust&) const = default;
};

}  // namespace zt
