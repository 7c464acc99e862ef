// "ztbgrxconvert": turns the decoders' YUV pictures into BGRx with the same converter the video
// pane uses (SIMD, one pass), ahead of the caption element, which works on BGRx. It applies the
// picture's brightness, contrast and saturation in the same pass, so captions drawn after it stay
// unadjusted. BGRx input passes through untouched.
#pragma once

#include <gst/gst.h>

#include "player/playback/colour_adjust.h"

namespace zt {

// What the element applies to the pictures from now on (one that fits the converter); ignored for
// any other element.
void setBgrxConvertAdjust(GstElement* element, const ColourAdjust& adjust);

// Registers the element with the process's registry (once); false when that failed.
bool registerBgrxConvert();

}  // namespace zt
