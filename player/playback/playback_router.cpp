#include "player/playback/playback_router.h"

namespace zt {

bool PlaybackRouter::openMedia(const QString& path) {
    if (portalActive()) {
        portal_->stopPlayback(StopReason::Stop);
    }
    localMode_ = true;
    const bool opened = local_->openMedia(path);
    if (opened && localOpened) {
        localOpened(path);
    }
    return opened;
}

void PlaybackRouter::stopPlayback(StopReason reason) {
    if (portalActive()) {
        portal_->stopPlayback(reason);
        return;
    }
    local_->stopPlayback(reason);
}

}  // namespace zt
