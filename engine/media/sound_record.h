// CSoundRecord: the capturing thread. Its own event loop takes the thread messages below as
// queued events and opens, stops and closes a GStreamer capture device (the source into an
// appsink at 8 kHz, 16-bit mono). Each filled capture buffer (20 ms for G.711, 10 ms for G.729)
// is encoded on the device's streaming thread and sent on the audio link while the owner's
// microphone switch is on.
//
// Threads: post(), setLink(), sendChat(), the device name and the volume from any thread.
// `linkMutex_` is held while a buffer or a chat is sent, so once setLink(nullptr) returns no
// send on the old link is running or will start, and the link may leave.
#pragma once

#include <gst/gst.h>

#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "engine/media/rtp_link.h"
#include "engine/media/voice_coder.h"

namespace media {

class CSoundRecord : public QObject {
  public:
    enum : uint32_t { kStart = 2024, kStop = 2025, kQuit = 2026 };  // kStart wParam: payload type

    class Owner {
      public:
        virtual ~Owner() = default;
        virtual bool microphoneSendOn() const = 0;
    };

    explicit CSoundRecord(Owner& owner);
    ~CSoundRecord() override;  // quits and waits if still running

    void start();
    void post(uint32_t number, uintptr_t wParam = 0);
    void quitAndWait();

    void setLink(RtpLink* link);
    bool hasLink() const;
    // Sends "[CHAT]" + text + NUL as one packet on the link (nothing without a link); the
    // timestamp advances by the payload's length. 1 sent, 0 not.
    int sendChat(const std::string& text);

    int setDeviceName(const std::string& name);  // used at the next start; 1
    // The microphone on the mixer's scale: 0 is the loudest, 65535 silent.
    int volume() const;
    void setVolume(int volume);
    bool isOpen() const { return open_; }
    int payloadType() const { return payloadType_; }

  protected:
    bool event(QEvent* e) override;

  private:
    void open(int payloadType);
    void close();
    static GstFlowReturn onSample(GstElement* sink, gpointer self);
    void captured(const uint8_t* pcm, size_t bytes);

    Owner& owner_;
    QThread thread_;

    mutable std::mutex settingsMutex_;  // guards deviceName_, mixerLevel_, volumeElement_
    std::string deviceName_;
    int mixerLevel_ = 65535;  // 0..65535, 65535 the loudest
    GstElement* volumeElement_ = nullptr;

    mutable std::mutex linkMutex_;  // guards link_; held during every send
    RtpLink* link_ = nullptr;

    // Set on the capturing thread while the device is stopped; read by the streaming thread.
    std::atomic<int> payloadType_{8};
    std::unique_ptr<VoiceCoder> encoder_;  // streaming thread while open
    std::string pending_;                  // streaming thread: samples short of one buffer
    GstElement* pipeline_ = nullptr;       // capturing thread
    std::atomic<bool> open_{false};
};

}  // namespace media
