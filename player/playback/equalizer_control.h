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
    // Width of each band, Hz: half the distance between its neighbours (the outer bands, shelves,
    // the distance to their one neighbour). Bands as wide as 0.7 of their frequency overlapped
    // so much that three high bands at -6.7 dB cut the top by 15 dB, and a notch opened between
    // the two lowest bands when both were raised.
    static constexpr std::array<double, 10> kBandWidths = {110,  125,  215,  345,  1200,
                                                           2500, 4500, 4000, 2000, 2000};
    static constexpr double kMaxGainDb = 12.0;  // at position 0; -12 dB at 200

    explicit EqualizerControl(GstElement* equalizer) : equalizer_(equalizer) {}

    // Ten bands at kBandFrequencies, kBandWidths wide, flat.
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
