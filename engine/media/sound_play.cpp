#include "engine/media/sound_play.h"

#include <algorithm>

#include <QCoreApplication>

#include "engine/media/sound_devices.h"
#include "engine/media/sound_message.h"

namespace media {

namespace {

constexpr GstClockTime kDrainTimeout = 500 * GST_MSECOND;
// A sound card plays on its own clock and may fall behind the peer (or start late); its sink
// then holds the pushes back. No more than 50 ms of received sound wait for it: beyond that the
// oldest goes, so the delay does not last. Sinks that are not sound cards (files, tests) take
// everything as it comes.
constexpr int kMaxWaitingSamples = 400;  // 50 ms at 8 kHz

// The samples a received payload makes: G.711 one a byte (160 at most), G.729 80 a frame.
int samplesOf(uint8_t payloadType, size_t size) {
    return payloadType == 18 ? 80 : int(std::min<size_t>(size, 160));
}

double gain(int volume) {
    return double(volume) / 65535.0;
}

}  // namespace

CSoundPlay::CSoundPlay(Owner& owner, int payloadType) : owner_(owner), payloadType_(payloadType) {
    thread_.setObjectName(QStringLiteral("CSoundPlay"));  // the system's name of the thread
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
    const bool g711 = payloadType == 0 || payloadType == 8;
    if (!g711 && payloadType != 18) {
        return;
    }
    auto* m = new SoundMessage(g711 ? kG711 : kG729, g711 ? payloadType : 0,
                               QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    m->waitingSamples = samplesOf(payloadType, size);
    waitingSamples_ += m->waitingSamples;
    QCoreApplication::postEvent(this, m);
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
            if (!late(*m) && open_) {
                play(decoder_.g711(uint8_t(m->wParam), bytes, size, owner_.remoteSoundOn()));
            }
            break;
        case kG729:
            if (!late(*m) && open_) {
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

// A payload from the link with more than 50 ms of received sound queued behind it while a sound
// card holds the pushes back: it goes. Chat is never late.
bool CSoundPlay::late(const SoundMessage& m) {
    const int behind = (waitingSamples_ -= m.waitingSamples);
    const auto* bytes = reinterpret_cast<const uint8_t*>(m.data.constData());
    return feed_.soundCard() && behind > kMaxWaitingSamples &&
           !PlayoutDecoder::isChat(bytes, size_t(m.data.size()));
}

// Decoded samples go to the device at once, on this thread (the sink writes them to the card).
void CSoundPlay::play(const ReceivedAudio& audio) {
    if (audio.kind == ReceivedAudio::Kind::Chat) {
        owner_.chatReceived(audio.chat);
    } else if (audio.kind == ReceivedAudio::Kind::Sound) {
        feed_.push(audio.pcm.data(), audio.pcm.size());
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
    if (!feed_.open(sink)) {
        return;
    }
    {
        std::lock_guard lock(settingsMutex_);
        volumeElement_ = feed_.gainElement();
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
    feed_.close(kDrainTimeout);
}

void CSoundPlay::pushSamples(const QByteArray& pcm) {
    if (!open_ || pcm.isEmpty()) {
        return;
    }
    feed_.push(reinterpret_cast<const int16_t*>(pcm.constData()), size_t(pcm.size()) / 2);
}

}  // namespace media
