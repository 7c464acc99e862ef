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
    notifyChanged();
    return opened;
}

void PlaybackRouter::stopPlayback(StopReason reason) {
    if (portalActive()) {
        portal_->stopPlayback(reason);
    } else {
        local_->stopPlayback(reason);
    }
    notifyChanged();
}

}  // namespace zt
