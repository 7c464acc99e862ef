/*
 * Applies slider positions to the bands of an equalizer element. Each call looks the band objects
 * up again by index through the child proxy. configure sets the band count first, and apply and
 * gainDb then skip or report 0 for indexes that have no band.
 */
#include "player/playback/equalizer_control.h"

#include <algorithm>

#include "player/playback/gst_ref.h"

namespace zt {

void EqualizerControl::configure() {
    g_object_set(equalizer_, "num-bands", guint(kBandFrequencies.size()), nullptr);
    for (guint i = 0; i < kBandFrequencies.size(); ++i) {
        const GstRef<GObject> band(
            gst_child_proxy_get_child_by_index(GST_CHILD_PROXY(equalizer_), i));
        // Every band starts at 0 dB, so a freshly configured element leaves the sound unchanged.
        g_object_set(band.get(), "freq", kBandFrequencies[i], "bandwidth", kBandWidths[i], "gain",
                     0.0, nullptr);
    }
}

void EqualizerControl::apply(bool on, const EqualizerBands& bands) {
    for (guint i = 0; i < bands.size(); ++i) {
        const GstRef<GObject> band(
            gst_child_proxy_get_child_by_index(GST_CHILD_PROXY(equalizer_), i));
        // A band index past the element's count finds no child and is skipped.
        if (band) {
            g_object_set(band.get(), "gain", on ? positionToGainDb(bands[i]) : 0.0, nullptr);
        }
    }
}

double EqualizerControl::gainDb(int index) const {
    const GstRef<GObject> band(
        gst_child_proxy_get_child_by_index(GST_CHILD_PROXY(equalizer_), guint(index)));
    if (!band) {
        return 0.0;
    }
    gdouble gain = 0.0;
    g_object_get(band.get(), "gain", &gain, nullptr);
    return gain;
}

double EqualizerControl::positionToGainDb(int position) {
    const int clamped = std::clamp(position, 0, 200);
    // Position 50 gives (100 - 50) * 12 / 100 = +6 dB, and 150 gives -6 dB. Position 250 is
    // clamped to 200 and gives -12 dB.
    return (100 - clamped) * kMaxGainDb / 100.0;
}

}  // namespace zt
