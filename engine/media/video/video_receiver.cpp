/*
 * Decodes only while the remote picture is shown and the local one is not zoomed; decodeAttempts_
 * counts just those payloads.
 */
#include "engine/media/video/video_receiver.h"

namespace media::video {

bool VideoReceiver::receive(const uint8_t* payload, size_t size) {
    if (!remoteShown_ || localZoomed_) {
        return false;
    }
    ++decodeAttempts_;
    const uint8_t* picture = decoder_.decode(payload, size);
    if (!picture) {
        return false;
    }
    if (show_) {
        show_(picture);
    }
    return true;
}

}  // namespace media::video
