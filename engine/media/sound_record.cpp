/*
 * Runs the microphone side of a call. Posted messages open or close, on the capturing thread, a
 * pipeline that runs from the capture device through conversion, resampling and a volume element
 * into an appsink at 8 kHz 16-bit mono. The device's streaming thread hands each buffer through
 * onSample to captured(), which encodes whole capture buffers and sends them on the link under
 * linkMutex_. open() sets the payload type and coder before the pipeline plays, and close() stops
 * the pipeline before it drops the coder, so the streaming thread never sees them change.
 */
#include "engine/media/sound_record.h"

#include <gst/app/gstappsink.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

#include "engine/media/payload_types.h"
#include "engine/media/pipeline_bus.h"
#include "engine/media/sound_devices.h"
#include "engine/media/sound_message.h"
#include "engine/media/stream_gain.h"

namespace media {

namespace {

constexpr char kPcmCaps[] = "audio/x-raw,format=S16LE,rate=8000,channels=1,layout=interleaved";
constexpr size_t kChatBuffer = 1024;  // "[CHAT]" + text + NUL, cut to fit
// Ten capture buffers of 20 ms may be queued between the device and the encoder.
constexpr guint kQueuedBuffers = 10;

// `text` cut to at most `limit` bytes, never inside a UTF-8 character: a character the cut
// would split is left out whole.
std::string cutAtCharacter(std::string text, size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    // Example: "aé" is the bytes 61 C3 A9. With a limit of 2, byte 1 is not a continuation byte
    // and its lead C3 needs two bytes where only one fits, so end drops to 1 and "a" is left. With
    // a limit of 3, start steps back over A9 to 2, the character fits and all three bytes stay.
    size_t end = limit;
    size_t start = end;  // the first byte of the character the cut falls in or after
    while (start > 0 && end - start < 4 && (uint8_t(text[start - 1]) & 0xC0) == 0x80) {
        --start;
    }
    if (start > 0) {
        const uint8_t lead = uint8_t(text[start - 1]);
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (length > 1 && end - (start - 1) < length) {
            end = start - 1;
        }
    }
    text.resize(end);
    return text;
}

}  // namespace

CSoundRecord::CSoundRecord(Owner& owner) : owner_(owner) {
    thread_.setObjectName(QStringLiteral("CSoundRecord"));  // the system's name of the thread
    moveToThread(&thread_);
}

CSoundRecord::~CSoundRecord() {
    quitAndWait();
}

void CSoundRecord::start() {
    thread_.start();
}

void CSoundRecord::post(uint32_t number, uintptr_t wParam) {
    QCoreApplication::postEvent(this, new SoundMessage(number, wParam, {}));
}

void CSoundRecord::quitAndWait() {
    if (thread_.isRunning()) {
        post(kQuit);
        thread_.wait();
    }
}

void CSoundRecord::setLink(RtpLink* link) {
    std::lock_guard lock(linkMutex_);
    link_ = link;
}

bool CSoundRecord::hasLink() const {
    std::lock_guard lock(linkMutex_);
    return link_ != nullptr;
}

int CSoundRecord::sendChat(const std::string& text) {
    // The prefix counts toward the limit, which leaves at most 1017 bytes of text.
    std::string payload = cutAtCharacter("[CHAT]" + text, kChatBuffer - 1);
    // Cuts at any NUL inside the text, so the size below counts only up to the first NUL, plus the
    // terminator.
    payload.resize(strlen(payload.c_str()));
    const size_t size = payload.size() + 1;  // with the NUL
    std::lock_guard lock(linkMutex_);
    if (!link_) {
        return 0;
    }
    return link_->send(reinterpret_cast<const uint8_t*>(payload.c_str()), size,
                       uint8_t(payloadType_.load()), false, uint32_t(size));
}

int CSoundRecord::setDeviceName(const std::string& name) {
    std::lock_guard lock(settingsMutex_);
    deviceName_ = name.substr(0, 255);
    return 1;
}

int CSoundRecord::volume() const {
    std::lock_guard lock(settingsMutex_);
    return 65535 - mixerLevel_;
}

void CSoundRecord::setVolume(int volume) {
    std::lock_guard lock(settingsMutex_);
    // The stored level is the public volume inverted. setVolume(0) stores 65535, a gain of 1.0,
    // and setVolume(65535) stores 0, which is silence. Values out of range are clamped first.
    mixerLevel_ = 65535 - std::clamp(volume, 0, 65535);
    if (volumeElement_) {
        g_object_set(volumeElement_, "volume", double(mixerLevel_) / 65535.0, nullptr);
    }
}

bool CSoundRecord::event(QEvent* e) {
    if (e->type() != SoundMessage::type()) {
        return QObject::event(e);
    }
    const auto* m = static_cast<SoundMessage*>(e);
    // Other message numbers are accepted and ignored. kQuit closes the device before the loop
    // ends.
    switch (m->number) {
        case kStart:
            open(int(m->wParam));
            break;
        case kStop:
            close();
            break;
        case kQuit:
            close();
            thread_.quit();
            break;
    }
    return true;
}

void CSoundRecord::open(int payloadType) {
    if (open_) {
        return;
    }
    std::string name;
    {
        std::lock_guard lock(settingsMutex_);
        name = deviceName_;
    }
    // Without a device element nothing changes: open_ stays false, and a later kStart tries again.
    GstElement* source = makeSoundElement(SoundSide::Capture, name);
    if (!source) {
        return;
    }
    // Set before the pipeline plays, so the first captured() call sees the new type, the new coder
    // and an empty pending_.
    payloadType_ = payloadType;
    encoder_ = makeVoiceCoder(payloadType);
    pending_.clear();
    GstElement* pipeline = gst_pipeline_new("phone-capture");
    keepOnlyEndings(pipeline);
    GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
    GstElement* resample = gst_element_factory_make("audioresample", nullptr);
    GstElement* volume = gst_element_factory_make("volume", nullptr);
    GstElement* sink = gst_element_factory_make("appsink", nullptr);
    GstCaps* caps = gst_caps_from_string(kPcmCaps);
    // sync FALSE hands buffers over as they arrive rather than on the clock. The caps make the
    // converter and resampler deliver 8 kHz mono whatever the device gives.
    g_object_set(sink, "caps", caps, "sync", FALSE, "emit-signals", TRUE, "max-buffers",
                 kQueuedBuffers, nullptr);
    gst_caps_unref(caps);
    g_signal_connect(sink, "new-sample", G_CALLBACK(&CSoundRecord::onSample), this);
    gst_bin_add_many(GST_BIN(pipeline), source, convert, resample, volume, sink, nullptr);
    {
        std::lock_guard lock(settingsMutex_);
        volumeElement_ = gainElement(source, volume);
        g_object_set(volumeElement_, "volume", double(mixerLevel_) / 65535.0, nullptr);
    }
    pipeline_ = pipeline;
    // Set even if the pipeline fails below, so that close() still releases it.
    open_ = true;
    if (!gst_element_link_many(source, convert, resample, volume, sink, nullptr) ||
        gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        // As with a device that failed to open: open, and nothing is captured.
        gst_element_set_state(pipeline, GST_STATE_NULL);
    }
}

void CSoundRecord::close() {
    if (!open_) {
        return;
    }
    // open_ drops first, so a buffer still arriving makes captured() return early. volumeElement_
    // is cleared so that setVolume from another thread stops touching the element.
    open_ = false;
    {
        std::lock_guard lock(settingsMutex_);
        volumeElement_ = nullptr;
    }
    // Returns once the streaming thread has left onSample for good.
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    gst_object_unref(pipeline_);
    pipeline_ = nullptr;
    encoder_.reset();
}

GstFlowReturn CSoundRecord::onSample(GstElement* sink, gpointer self) {
    GstSample* sample = gst_app_sink_pull_sample(GST_APP_SINK(sink));
    if (!sample) {
        return GST_FLOW_EOS;
    }
    GstMapInfo map;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    if (buffer && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        static_cast<CSoundRecord*>(self)->captured(map.data, map.size);
        gst_buffer_unmap(buffer, &map);
    }
    gst_sample_unref(sample);
    return GST_FLOW_OK;
}

// Cuts the device's sound into capture buffers of the payload type and sends each at once.
void CSoundRecord::captured(const uint8_t* pcm, size_t bytes) {
    const PayloadType* row = findPayloadType(payloadType_);
    if (!open_ || !encoder_ || !row) {
        return;
    }
    // A 20 ms G.711 buffer is 160 samples, or 320 bytes. With 100 bytes pending and 320 arriving,
    // one buffer is encoded, at ends at 320, and 100 bytes wait for the next call.
    const size_t bufferBytes = row->captureSamples * sizeof(int16_t);
    pending_.append(reinterpret_cast<const char*>(pcm), bytes);
    size_t at = 0;
    for (; at + bufferBytes <= pending_.size(); at += bufferBytes) {
        int16_t samples[160];
        std::memcpy(samples, pending_.data() + at, bufferBytes);
        uint8_t payload[160];
        const size_t size = encoder_->encode(samples, row->captureSamples, payload);
        std::lock_guard lock(linkMutex_);
        // Buffers are encoded even with the switch off or no link, so pending_ keeps moving. Only
        // the send is skipped, as it is for an empty encoding.
        if (link_ && owner_.microphoneSendOn() && size > 0) {
            link_->send(payload, size, row->type, false, uint32_t(size));
        }
    }
    pending_.erase(0, at);
}

}  // namespace media
