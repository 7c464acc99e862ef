/*
 * Sends a stop to the portal while it is active and to local playback otherwise; opening a file
 * first stops the portal and switches to local mode.
 */
#include "player/core/playback_router.h"

namespace zt {

bool PlaybackRouter::openMedia(const QString& path) {
    if (portalActive()) {
        portal_->stopPlayback(1);
    }
    localMode_ = true;
    return local_->openMedia(path);
}

void PlaybackRouter::stopPlayback(int mode) {
    if (portalActive()) {
        portal_->stopPlayback(mode);
        return;
    }
    local_->stopPlayback(mode);
}

}  // namespace zt
