// The sending half of the video path: of the camera frames that arrive while video send is on,
// one in eleven is converted to YUV, coded as an intra H.263 picture and handed to the link as
// one packet. A 30 frames per second camera thus gives about 2.7 pictures per second.
//
// Threads: the camera's delivery thread only (frames are not reentrant).
#pragma once

#include <cstdint>
#include <functional>

#include "engine/media/video/colour_tables.h"
#include "engine/media/video/h263_encoder.h"

namespace media::video {

class VideoSender {
  public:
    using Send = std::function<void(const uint8_t* payload, size_t size)>;
    static constexpr int kFramesPerPicture = 11;

    explicit VideoSender(Send send) : send_(std::move(send)) {}

    // One camera frame (kPictureBytes). True when it was the one in eleven and was sent.
    bool onFrame(const uint8_t* rgb);
    void restart() { counter_ = 0; }
    int picturesEncoded() const { return encoder_.picturesEncoded(); }

  private:
    Send send_;
    ColourTables tables_;
    YuvPicture yuv_;  // the YUV work buffer
    H263Encoder encoder_;
    int counter_ = 0;  // frames since the last sent one, 0..10
};

}  // namespace media::video
