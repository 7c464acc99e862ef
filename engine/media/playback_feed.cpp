#include "engine/media/playback_feed.h"

#include <gst/audio/gstaudiobasesink.h>
#include <gst/base/gstbasesink.h>

#include "engine/media/pipeline_bus.h"
#include "engine/media/stream_gain.h"

namespace media {

namespace {

constexpr char kPcmCaps[] = "audio/x-raw,format=S16LE,rate=8000,channels=1,layout=interleaved";

// Each buffer is written to the device as it comes, as with no jitter buffer: the sound card
// sink does not wait for (or drop by) timestamps, and keeps 60 ms in two periods of 30 ms instead
// of its default 200 ms in 10 ms periods, whichever sink the device turns out to be (also inside
// autoaudiosink). The period is how much room the sound server gives back at a time: each time
// is one wake-up of the client's threads, and 30 ms periods (33 a second) cost clearly less than
// one a packet while the device still holds no more than 60 ms.
constexpr gint64 kSinkBufferUs = 60000;
constexpr gint64 kSinkPeriodUs = 30000;

void pushStreamStart(GstPad* feed) {
    gst_pad_push_event(feed, gst_event_new_stream_start("phone-playback"));
    GstCaps* caps = gst_caps_from_string(kPcmCaps);
    gst_pad_push_event(feed, gst_event_new_caps(caps));
    gst_caps_unref(caps);
    GstSegment segment;
    gst_segment_init(&segment, GST_FORMAT_TIME);
    gst_pad_push_event(feed, gst_event_new_segment(&segment));
}

}  // namespace

PlaybackFeed::~PlaybackFeed() {
    release();
}

// There is no live source to spare the sinks their preroll: none waits for one (async off), so
// the pipeline is playing as soon as its state is set and the first push goes straight through.
void PlaybackFeed::onElementAdded(GstBin*, GstBin*, GstElement* element, gpointer self) {
    if (GST_IS_BASE_SINK(element)) {
        g_object_set(element, "async", FALSE, nullptr);
    }
    if (GST_IS_AUDIO_BASE_SINK(element)) {
        g_object_set(element, "buffer-time", kSinkBufferUs, "latency-time", kSinkPeriodUs, "sync",
                     FALSE, nullptr);
        static_cast<PlaybackFeed*>(self)->soundCard_ = true;
    }
}

bool PlaybackFeed::open(GstElement* sink) {
    release();
    soundCard_ = false;
    GstElement* pipeline = gst_pipeline_new("phone-playback");
    keepOnlyEndings(pipeline);
    g_signal_connect(pipeline, "deep-element-added", G_CALLBACK(&PlaybackFeed::onElementAdded),
                     this);
    GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
    GstElement* resample = gst_element_factory_make("audioresample", nullptr);
    GstElement* volume = gst_element_factory_make("volume", nullptr);
    gst_bin_add_many(GST_BIN(pipeline), convert, resample, volume, sink, nullptr);
    // Linked once inside the bin: adding an element unlinks its pads from anything outside.
    GstPad* feed = GST_PAD(gst_object_ref_sink(gst_pad_new("feed", GST_PAD_SRC)));
    GstPad* first = gst_element_get_static_pad(convert, "sink");
    gst_pad_set_active(feed, TRUE);
    const bool linked = gst_pad_link(feed, first) == GST_PAD_LINK_OK &&
                        gst_element_link_many(convert, resample, volume, sink, nullptr);
    gst_object_unref(first);
    pipeline_ = pipeline;
    feed_ = feed;
    if (!linked || gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        release();
        return false;
    }
    gain_ = media::gainElement(sink, volume);
    pushStreamStart(feed_);
    return true;
}

void PlaybackFeed::push(const int16_t* samples, size_t count) {
    if (!feed_ || count == 0) {
        return;
    }
    GstBuffer* buffer = gst_buffer_new_memdup(samples, count * sizeof(int16_t));
    if (GstClock* clock = gst_element_get_clock(pipeline_)) {
        GST_BUFFER_PTS(buffer) = gst_clock_get_time(clock) - gst_element_get_base_time(pipeline_);
        gst_object_unref(clock);
    }
    gst_pad_push(feed_, buffer);  // a device error is the bus's (logged there)
}

void PlaybackFeed::close(GstClockTime drainTimeout) {
    if (!pipeline_) {
        return;
    }
    gst_pad_push_event(feed_, gst_event_new_eos());
    GstBus* bus = gst_element_get_bus(pipeline_);
    GstMessage* end = gst_bus_timed_pop_filtered(
        bus, drainTimeout, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    if (end) {
        gst_message_unref(end);
    }
    gst_object_unref(bus);
    release();
}

void PlaybackFeed::release() {
    gain_ = nullptr;
    if (pipeline_) {
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        gst_object_unref(pipeline_);
        pipeline_ = nullptr;
    }
    if (feed_) {
        gst_pad_set_active(feed_, FALSE);
        gst_object_unref(feed_);
        feed_ = nullptr;
    }
}

}  // namespace media
