// The sound pipelines have no main loop to read their buses. So that a long call does not pile
// up bus messages, every message but the end of stream and errors is dropped as it is posted;
// errors (a device that fails) are logged under "zintaro.engine.sound".
#pragma once

#include <gst/gst.h>

namespace media {

void keepOnlyEndings(GstElement* pipeline);

}  // namespace media
