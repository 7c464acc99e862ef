// The receiving half of the video path: each payload from the video link is one H.263 picture.
// It is not decoded at all while the remote picture is off or the local picture is zoomed;
// otherwise the decoded QCIF picture goes to `show` (which copies it and hands it on to the UI
// thread; the bytes are valid only during the call).
//
// Threads: onRtpPayload on the link's poll thread; the switches from the UI thread (atomics).
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "engine/media/rtp_link.h"
#include "engine/media/video/h263_decoder.h"

namespace media::video {

class VideoReceiver : public RtpLink::Receiver {
  public:
    using Show = std::function<void(const uint8_t* rgb)>;

    VideoReceiver(const std::string& logPath, Show show)
        : decoder_(logPath), show_(std::move(show)) {}

    void setRemoteShown(bool on) { remoteShown_ = on; }
    void setLocalZoomed(bool on) { localZoomed_ = on; }
    // True when the payload decoded to a picture that was shown.
    bool receive(const uint8_t* payload, size_t size);
    void onRtpPayload(uint8_t, const uint8_t* data, size_t size) override { receive(data, size); }
    int decodeAttempts() const { return decodeAttempts_; }

  private:
    H263Decoder decoder_;
    Show show_;
    std::atomic<bool> remoteShown_{false};
    std::atomic<bool> localZoomed_{false};
    std::atomic<int> decodeAttempts_{0};
};

}  // namespace media::video
