// CSoundPlay: the playing thread. Its own event loop takes the thread messages below as queued
// events (from the call object and from the audio link's poll thread), turns received payloads
// into sound on a GStreamer playback device, and hands chat texts to its owner. No jitter
// buffer: every received packet is decoded and pushed through to the device's sink at once, on
// this thread (samples posted as kPlayBuffer go the same way).
//
// Threads: post(), the device name and the volume from any thread; everything else on the
// playing thread. The owner outlives the thread (quitAndWait before it goes).
#pragma once

#include <gst/gst.h>

#include <QObject>
#include <QThread>
#include <atomic>
#include <mutex>
#include <string>

#include "engine/media/playback_feed.h"
#include "engine/media/playout_decoder.h"
#include "engine/media/rtp_link.h"

namespace media {

class SoundMessage;

class CSoundPlay : public QObject, public RtpLink::Receiver {
  public:
    enum : uint32_t {
        kOpen = 2124,
        kClose = 2125,
        kPlayBuffer = 2126,  // data: 8 kHz 16-bit samples
        kG711 = 2127,        // wParam: payload type 0 or 8; data: the payload
        kG729 = 2129,        // data: one frame
        kQuit = 2130,
    };

    class Owner {
      public:
        virtual ~Owner() = default;
        virtual bool remoteSoundOn() const = 0;
        // On the playing thread: the owner hands the text on to its own thread.
        virtual void chatReceived(const std::string& text) = 0;
    };

    CSoundPlay(Owner& owner, int payloadType);
    ~CSoundPlay() override;  // quits and waits if still running

    void start();
    void post(uint32_t number, uintptr_t wParam = 0, QByteArray data = {});
    // Posts quit and waits for the thread to end (the device closed).
    void quitAndWait();

    int setDeviceName(const std::string& name);  // used at the next open; 1
    int volume() const;                          // 0..65535, both channels alike
    void setVolume(int volume);
    bool isOpen() const { return open_; }
    int payloadType() const { return payloadType_; }

    // Poll thread of the audio link: a copy of the payload goes to the playing thread.
    void onRtpPayload(uint8_t payloadType, const uint8_t* data, size_t size) override;

  protected:
    bool event(QEvent* e) override;

  private:
    void open();
    void close();
    bool late(const SoundMessage& m);
    void play(const ReceivedAudio& audio);
    void pushSamples(const QByteArray& pcm);

    Owner& owner_;
    const int payloadType_;
    QThread thread_;
    PlayoutDecoder decoder_;  // playing thread only

    mutable std::mutex settingsMutex_;  // guards deviceName_, volume_ and volumeElement_
    std::string deviceName_;
    int volume_ = 65535;
    GstElement* volumeElement_ = nullptr;  // the pipeline's, while open

    PlaybackFeed feed_;  // playing thread only; open while open_
    // Samples of the payloads posted by the link and not yet handled: the poll thread adds,
    // the playing thread takes away.
    std::atomic<int> waitingSamples_{0};
    std::atomic<bool> open_{false};
};

}  // namespace media
