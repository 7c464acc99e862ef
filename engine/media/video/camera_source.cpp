/*
 * Opens a camera as a GStreamer pipeline ending in an appsink that scales and converts every frame
 * to the RGB QCIF picture, then hands each picture, flipped bottom-up, to the frame callback.
 * connect() builds the pipeline and leaves it in READY once the device is seen to offer raw video.
 * start() and stop() move it between PLAYING and READY, and close() tears it down. capturing_ both
 * gates the callback and counts frames.
 */
#include "engine/media/video/camera_source.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <cstdlib>
#include <cstring>

#include "engine/media/pipeline_bus.h"
#include "engine/media/video/qcif.h"

namespace media::video {

namespace {

constexpr const char* kDriver0 = "v4l2src";
// After the device: any raw video becomes the QCIF picture, the pixel aspect kept with borders;
// scaled before converting, so that only the small picture is converted.
constexpr const char* kToPicture =
    " ! videoscale add-borders=true ! videoconvert"
    " ! video/x-raw,format=RGB,width=176,height=144,pixel-aspect-ratio=1/1"
    " ! appsink name=camera_sink max-buffers=2 drop=true sync=false emit-signals=false";

// Returns a new reference to one source element of the bin, which the caller unrefs, or null when
// the iterator yields none.
GstElement* firstSource(GstElement* pipeline) {
    GstIterator* it = gst_bin_iterate_sources(GST_BIN(pipeline));
    GValue item = G_VALUE_INIT;
    GstElement* source = nullptr;
    if (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        source = GST_ELEMENT(g_value_dup_object(&item));
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    return source;
}

// The device offers something the converter takes.
bool offersRawVideo(GstElement* source) {
    // A source with no static "src" pad counts as offering nothing.
    GstPad* pad = gst_element_get_static_pad(source, "src");
    if (!pad) {
        return false;
    }
    GstCaps* offered = gst_pad_query_caps(pad, nullptr);
    GstCaps* raw = gst_caps_from_string("video/x-raw");
    const bool ok = offered && gst_caps_can_intersect(offered, raw);
    gst_caps_unref(raw);
    if (offered) {
        gst_caps_unref(offered);
    }
    gst_object_unref(pad);
    return ok;
}

}  // namespace

std::string CameraSource::description() {
    // An unset or empty variable falls back to the driver 0 source.
    const char* custom = std::getenv("ZINTARO_PHONE_CAMERA");
    return custom && *custom ? custom : kDriver0;
}

CameraSource::CameraSource(Frame frame) : frame_(std::move(frame)), picture_(kPictureBytes) {
    if (!gst_is_initialized()) {
        gst_init(nullptr, nullptr);
    }
}

CameraSource::~CameraSource() {
    close();
}

CameraSource::Connect CameraSource::connect(const std::string& description) {
    // Any earlier pipeline goes first, so a failed connect leaves no device present.
    close();
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch((description + kToPicture).c_str(), &error);
    // gst_parse_launch may return a pipeline along with an error, so that pipeline is released
    // too. A link error gives SettingsRejected; any other error gives NoDevice.
    if (error) {
        // A device whose pictures cannot be linked to the converter gives nothing usable.
        const bool unlinkable = g_error_matches(error, GST_PARSE_ERROR, GST_PARSE_ERROR_LINK);
        g_error_free(error);
        if (pipeline) {
            gst_object_unref(pipeline);
        }
        return unlinkable ? Connect::SettingsRejected : Connect::NoDevice;
    }
    // READY opens the device without streaming, so failing here means NoDevice.
    if (gst_element_set_state(pipeline, GST_STATE_READY) == GST_STATE_CHANGE_FAILURE) {
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
        return Connect::NoDevice;
    }
    GstElement* source = firstSource(pipeline);
    const bool usable = source && offersRawVideo(source);
    if (source) {
        gst_object_unref(source);
    }
    if (!usable) {
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
        return Connect::SettingsRejected;
    }
    keepOnlyEndings(pipeline);  // nobody reads this bus: a long call must not pile up messages
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "camera_sink");
    GstAppSinkCallbacks callbacks{};
    // Callbacks are used rather than signals, since emit-signals is false in the description. The
    // lambda adapts onSample's int to GstFlowReturn.
    callbacks.new_sample = [](GstAppSink* appSink, gpointer self) {
        return GstFlowReturn(CameraSource::onSample(appSink, self));
    };
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, this, nullptr);
    // The pipeline keeps the sink; only the lookup's own reference is dropped.
    gst_object_unref(sink);
    pipeline_ = pipeline;
    return Connect::Camera;
}

bool CameraSource::start() {
    if (!pipeline_) {
        return false;
    }
    // Set before PLAYING so the first frames already pass the gate in onSample. A failed start
    // goes back to 0 and READY and leaves the pipeline connected.
    capturing_ = 1;
    if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        capturing_ = 0;
        gst_element_set_state(pipeline_, GST_STATE_READY);
        return false;
    }
    return true;
}

void CameraSource::stop() {
    // Cleared first, so a frame that arrives before READY is reached is skipped.
    capturing_ = 0;
    if (pipeline_) {
        // Back to READY joins the streaming thread: no frame callback runs after this.
        gst_element_set_state(pipeline_, GST_STATE_READY);
    }
}

void CameraSource::close() {
    stop();
    if (pipeline_) {
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        gst_object_unref(pipeline_);
        pipeline_ = nullptr;
    }
}

int CameraSource::onSample(GstAppSink* sink, void* data) {
    auto* self = static_cast<CameraSource*>(data);
    GstSample* sample = gst_app_sink_pull_sample(sink);
    if (!sample) {
        return GST_FLOW_EOS;
    }
    GstVideoInfo info;
    GstVideoFrame frame;
    // A frame of any other size is skipped without mapping, and its sample is still released.
    const bool mapped =
        gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) &&
        GST_VIDEO_INFO_WIDTH(&info) == kWidth && GST_VIDEO_INFO_HEIGHT(&info) == kHeight &&
        gst_video_frame_map(&frame, &info, gst_sample_get_buffer(sample), GST_MAP_READ);
    if (mapped && self->capturing_ > 0) {
        // Top-down rows from the pipeline, bottom-up in the picture.
        const auto* top = static_cast<const uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0));
        const int stride = GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0);
        for (int row = 0; row < kHeight; ++row) {
            // Row 0 lands at row kHeight - 1. Rows are copied one at a time because the stride may
            // be wider than kRowBytes.
            std::memcpy(self->picture_.data() + size_t(kHeight - 1 - row) * kRowBytes,
                        top + size_t(row) * stride, kRowBytes);
        }
        const int next = self->capturing_ + 1;
        // The count starts at 1 and each frame adds one, with 1000 followed by 1, so the value
        // stays above 0 while capturing.
        self->capturing_ = next > 1000 ? 1 : next;
        self->frame_(self->picture_.data());
    }
    if (mapped) {
        gst_video_frame_unmap(&frame);
    }
    gst_sample_unref(sample);
    return GST_FLOW_OK;
}

}  // namespace media::video
