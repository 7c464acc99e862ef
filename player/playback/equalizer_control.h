// The sound branch's ten-band equalizer (an "equalizer-nbands" element) driven by slider
// positions. The element is owned by the pipeline; this only sets its properties, which is safe
// from any thread.
#pragma once

#include <array>

#include <gst/gst.h>

#include "player/playback/media_adjustments.h"

namespace zt {

class EqualizerControl {
  public:
    // Centre frequencies of the bands, Hz.
    static constexpr std::array<double, 10> kBandFrequencies = {60,   170,  310,   600,   1000,
                                                                3000, 6000, 12000, 14000, 16000};
    static constexpr double kMaxGainDb = 12.0;  // at position 0; -12 dB at 200

    explicit EqualizerControl(GstElement* equalizer) : equalizer_(equalizer) {}

    // Ten bands at kBandFrequencies, each 0.7 of its frequency wide, flat.
    void configure();
    // The bands at their positions, or flat when `on` is false. A flat equalizer passes the
    // sound through untouched (the element then does no work).
    void apply(bool on, const EqualizerBands& bands);
    double gainDb(int band) const;  // the element's current gain of `band`

    // 100 -> 0 dB, 0 -> +12 dB, 200 -> -12 dB; positions outside 0..200 count as the nearest end.
    static double positionToGainDb(int position);

  private:
    GstElement* equalizer_;  // not owned
};

}  // namespace zt
