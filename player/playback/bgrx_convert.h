// "ztbgrxconvert": turns the decoders' YUV pictures into BGRx with the same converter the video
// pane uses (SIMD, one pass), ahead of the caption element, which works on BGRx. BGRx input
// passes through untouched.
#pragma once

namespace zt {

// Registers the element with the process's registry (once); false when that failed.
bool registerBgrxConvert();

}  // namespace zt
