// Where the phone's volumes act: the device's own stream volume when its element has one (a
// PulseAudio stream, so the system's mixer shows it), else the pipeline's volume element.
#pragma once

#include <gst/audio/streamvolume.h>
#include <gst/gst.h>

namespace media {

inline GstElement* gainElement(GstElement* device, GstElement* volumeElement) {
    return GST_IS_STREAM_VOLUME(device) ? device : volumeElement;
}

}  // namespace media
