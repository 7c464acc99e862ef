/*
 * Sends opens and stops to the local or portal side, and keeps any open or stop asked for while an
 * open's wait runs other work. openMedia marks an open as under way, then replays the kept
 * requests one at a time. A request made during a replayed open is kept again and picked up by the
 * same loop.
 */
#include "player/playback/playback_router.h"

#include <utility>

namespace zt {

bool PlaybackRouter::openMedia(const QString& path) {
    if (opening_) {
        deferredStop_.reset();
        deferredOpen_ = path;
        return true;
    }
    bool opened = openNow(path);
    // The answer is that of the last request made, so a kept stop after the open makes it false.
    while (deferredOpen_ || deferredStop_) {
        if (std::optional<QString> next = std::exchange(deferredOpen_, std::nullopt)) {
            opened = openNow(*next);
        } else {
            stopNow(*std::exchange(deferredStop_, std::nullopt));
            opened = false;
        }
    }
    return opened;
}

bool PlaybackRouter::openNow(QString path) {
    opening_ = true;
    if (portalActive()) {
        portal_->stopPlayback(StopReason::Stop);
    }
    // This is set before the local open so that portalActive() is false during its wait, and
    // commands asked for meanwhile reach the local side.
    localMode_ = true;
    const bool opened = local_->openMedia(path);
    if (opened && localOpened) {
        localOpened(path);
    }
    opening_ = false;
    notifyChanged();
    return opened;
}

void PlaybackRouter::stopPlayback(StopReason reason) {
    if (opening_) {
        deferredOpen_.reset();
        deferredStop_ = reason;
        return;
    }
    stopNow(reason);
}

void PlaybackRouter::stopNow(StopReason reason) {
    if (portalActive()) {
        portal_->stopPlayback(reason);
    } else {
        local_->stopPlayback(reason);
        if (reason == StopReason::Stop && localStopped) {
            localStopped();
        }
    }
    notifyChanged();
}

}  // namespace zt
