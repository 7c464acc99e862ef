#include "engine/media/sound_play.h"

#include <gst/app/gstappsrc.h>
#include <gst/audio/gstaudiobasesink.h>

#include <algorithm>

#include <QCoreApplication>

#include "engine/media/pipeline_bus.h"
#include "engine/media/sound_devices.h"
#include "engine/media/sound_message.h"
#include "engine/media/stream_gain.h"

namespace media {

namespace {

constexpr GstClockTime kDrainTimeout = 500 * GST_MSECOND;
constexpr char kPcmCaps[] = "audio/x-raw,format=S16LE,rate=8000,channels=1,layout=interleaved";

// Each received packet is written to the device as it comes, as with no jitter buffer: the
// sound card sink does not wait for (or drop by) timestamps, and keeps 60 ms in periods of one
// 20 ms packet instead of its default 200 ms in 10 ms periods (half the device's wake-ups),
// whichever sink the device turns out to be (also inside autoaudiosink). A device runs on its
// own clock and may fall behind the peer (or start late): then no more than 50 ms wait before
// it and the oldest sound goes, so the delay does not last. Sinks that are not sound cards
// (files, tests) take everything as it comes.
constexpr gint64 kSinkBufferUs = 60000;
constexpr gint64 kSinkPeriodUs = 20000;
constexpr guint64 kQueuedBytes = 1600;  // 50 ms of 8 kHz 16-bit sound

void writeAtOnce(GstBin*, GstBin*, GstElement* element, gpointer appsrc) {
    if (GST_IS_AUDIO_BASE_SINK(element)) {
        g_object_set(element, "buffer-time", kSinkBufferUs, "latency-time", kSinkPeriodUs, "sync",
                     FALSE, nullptr);
        g_object_set(appsrc, "max-bytes", kQueuedBytes, "leaky-type", GST_APP_LEAKY_TYPE_DOWNSTREAM,
                     nullptr);
    }
}

double gain(int volume) {
    return double(volume) / 65535.0;
}

}  // namespace

CSoundPlay::CSoundPlay(Owner& owner, int payloadType) : owner_(owner), payloadType_(payloadType) {
    moveToThread(&thread_);
}

CSoundPlay::~CSoundPlay() {
    quitAndWait();
}

void CSoundPlay::start() {
    thread_.start();
}

void CSoundPlay::post(uint32_t number, uintptr_t wParam, QByteArray data) {
    QCoreApplication::postEvent(this, new SoundMessage(number, wParam, std::move(data)));
}

void CSoundPlay::quitAndWait() {
    if (thread_.isRunning()) {
        post(kQuit);
        thread_.wait();
    }
}

int CSoundPlay::setDeviceName(const std::string& name) {
    std::lock_guard lock(settingsMutex_);
    deviceName_ = name.substr(0, 255);
    return 1;
}

int CSoundPlay::volume() const {
    std::lock_guard lock(settingsMutex_);
    return volume_;
}

void CSoundPlay::setVolume(int volume) {
    std::lock_guard lock(settingsMutex_);
    volume_ = std::clamp(volume, 0, 65535);
    if (volumeElement_) {
        g_object_set(volumeElement_, "volume", gain(volume_), nullptr);
    }
}

void CSoundPlay::onRtpPayload(uint8_t payloadType, const uint8_t* data, size_t size) {
    const QByteArray copy(reinterpret_cast<const char*>(data), qsizetype(size));
    if (payloadType == 0 || payloadType == 8) {
        post(kG711, payloadType, copy);
    } else if (payloadType == 18) {
        post(kG729, 0, copy);
    }
}

bool CSoundPlay::event(QEvent* e) {
    if (e->type() != SoundMessage::type()) {
        return QObject::event(e);
    }
    const auto* m = static_cast<SoundMessage*>(e);
    const auto* bytes = reinterpret_cast<const uint8_t*>(m->data.constData());
    const size_t size = size_t(m->data.size());
    switch (m->number) {
        case kOpen:
            open();
            break;
        case kClose:
            close();
            break;
        case kPlayBuffer:
            pushSamples(m->data);
            break;
        case kG711:
            if (open_) {
                play(decoder_.g711(uint8_t(m->wParam), bytes, size, owner_.remoteSoundOn()));
            }
            break;
        case kG729:
            if (open_) {
                play(decoder_.g729(bytes, size));
            }
            break;
        case kQuit:
            close();
            thread_.quit();
            break;
    }
    return true;
}

void CSoundPlay::play(const ReceivedAudio& audio) {
    if (audio.kind == ReceivedAudio::Kind::Chat) {
        owner_.chatReceived(audio.chat);
    } else if (audio.kind == ReceivedAudio::Kind::Sound) {
        post(kPlayBuffer, 0,
             QByteArray(reinterpret_cast<const char*>(audio.pcm.data()),
                        qsizetype(audio.pcm.size() * sizeof(int16_t))));
    }
}

void CSoundPlay::open() {
    if (open_) {
        return;
    }
    std::string name;
    {
        std::lock_guard lock(settingsMutex_);
        name = deviceName_;
    }
    GstElement* sink = makeSoundElement(SoundSide::Playback, name);
    if (!sink) {
        return;  // the device stays closed; payloads are dropped until the next open
    }
    GstElement* pipeline = gst_pipeline_new("phone-playback");
    keepOnlyEndings(pipeline);
    GstElement* src = gst_element_factory_make("appsrc", nullptr);
    g_signal_connect(pipeline, "deep-element-added", G_CALLBACK(&writeAtOnce), src);
    GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
    GstElement* resample = gst_element_factory_make("audioresample", nullptr);
    GstElement* volume = gst_element_factory_make("volume", nullptr);
    GstCaps* caps = gst_caps_from_string(kPcmCaps);
    g_object_set(src, "caps", caps, "format", GST_FORMAT_TIME, "is-live", TRUE, "do-timestamp",
                 TRUE, nullptr);
    gst_caps_unref(caps);
    gst_bin_add_many(GST_BIN(pipeline), src, convert, resample, volume, sink, nullptr);
    if (!gst_element_link_many(src, convert, resample, volume, sink, nullptr) ||
        gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
        return;
    }
    pipeline_ = pipeline;
    appsrc_ = src;
    {
        std::lock_guard lock(settingsMutex_);
        volumeElement_ = gainElement(sink, volume);
        g_object_set(volumeElement_, "volume", gain(volume_), nullptr);
    }
    open_ = true;
}

void CSoundPlay::close() {
    if (!open_) {
        return;
    }
    open_ = false;
    {
        std::lock_guard lock(settingsMutex_);
        volumeElement_ = nullptr;
    }
    // What the device still holds is played out (and a file sink finishes its file), for at
    // most half a second; samples still queued to this thread are dropped (the device is closed).
    gst_app_src_end_of_stream(GST_APP_SRC(appsrc_));
    GstBus* bus = gst_element_get_bus(pipeline_);
    GstMessage* end = gst_bus_timed_pop_filtered(
        bus, kDrainTimeout, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    if (end) {
        gst_message_unref(end);
    }
    gst_object_unref(bus);
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    gst_object_unref(pipeline_);
    pipeline_ = nullptr;
    appsrc_ = nullptr;
}

void CSoundPlay::pushSamples(const QByteArray& pcm) {
    if (!open_ || pcm.isEmpty()) {
        return;
    }
    GstBuffer* buffer = gst_buffer_new_memdup(pcm.constData(), gsize(pcm.size()));
    gst_app_src_push_buffer(GST_APP_SRC(appsrc_), buffer);
}

}  // namespace media
