/*
 * Counts camera frames; the eleventh is converted, encoded and sent, and the counter restarts even
 * when encoding fails.
 */
#include "engine/media/video/video_sender.h"

namespace media::video {

bool VideoSender::onFrame(const uint8_t* rgb) {
    if (++counter_ < kFramesPerPicture) {
        return false;
    }
    counter_ = 0;
    tables_.toYuv(rgb, yuv_);
    const auto coded = encoder_.encode(yuv_);
    if (coded.empty()) {
        return false;
    }
    send_(coded.data(), coded.size());
    return true;
}

}  // namespace media::video
