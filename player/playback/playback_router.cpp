#include "player/playback/playback_router.h"

namespace zt {

bool PlaybackRouter::openMedia(const QString& path) {
    if (portalActive()) {
        portal_->stopPlayback(1);
    }
    localMode_ = true;
    const bool opened = local_->openMedia(path);
    if (opened && localOpened) {
        localOpened(path);
    }
    notifyChanged();
    return opened;
}

void PlaybackRouter::stopPlayback(int mode) {
    if (portalActive()) {
        portal_->stopPlayback(mode);
    } else {
        local_->stopPlayback(mode);
    }
    notifyChanged();
}

}  // namespace zt
