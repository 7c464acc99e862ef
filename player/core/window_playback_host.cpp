/*
 * Passes what the local playback session reports on to the window parts held in Parts: the status
 * line and title, the modes, the layout, the timer table, the router and the play list.
 * playbackStateChanged carries most of the logic. It updates the modes and the chosen picture,
 * starts or kills the one-second playback tick, and ends by notifying the router. While the tick
 * runs, tick feeds the cursor position to full screen and then drives the router.
 */
#include "player/core/window_playback_host.h"

#include <QCursor>

#include "platform/timer_table.h"
#include "player/core/player_settings.h"
#include "player/core/window_layout.h"
#include "player/core/window_modes.h"
#include "player/core/window_title.h"
#include "player/playback/playback_router.h"
#include "player/playback/playlist/playlist_pane.h"
#include "player/playback/video_pane.h"
#include "player/portal/bridge/timer_ids.h"
#include "player/portal/portal_bridge.h"

namespace zt {

void WindowPlaybackHost::showStatusMessage(const QString& caption, const QString& text) {
    parts_.title.showStatusMessage(caption, text);
}

void WindowPlaybackHost::setTitleSuffix(const QString& suffix) {
    parts_.title.setSuffix(suffix);
}

// Returns 2 while full screen is active and 0 otherwise.
int WindowPlaybackHost::displayMode() const {
    return parts_.modes.fullScreen().active() ? 2 : 0;
}

void WindowPlaybackHost::playbackStateChanged(bool playing) {
    WindowModes& modes = parts_.modes;
    modes.setPlaying(playing);
    parts_.layout.choosePicture();
    if (playing) {
        // The callback goes through PortalBridge::pageTimer together with the bridge, which is
        // null without web panels.
        parts_.timers.start(
            timer::kPlaybackTick, 1000,
            PortalBridge::pageTimer(parts_.bridge(), timer::kPlaybackTick, [this] { tick(); }));
        // A picture is no music: audio mode makes way for it.
        if (modes.audioMode() && parts_.localLoaded() && !parts_.videoPane.audioOnly()) {
            modes.leaveAudioMode();
        }
        if (parts_.settings.fullScreenOnPlay && !modes.fullScreen().active()) {
            modes.enterFullScreen();
        }
        // Layout runs after any mode change above, so the sizes follow the mode just entered.
        parts_.layout.layout();
    } else {
        parts_.timers.kill(timer::kPlaybackTick);
    }
    // The router is notified in both branches, after modes, picture and layout have been updated.
    parts_.router.notifyChanged();
}

void WindowPlaybackHost::tick() {
    parts_.modes.fullScreen().tick(QCursor::pos());
    parts_.router.tick();
}

void WindowPlaybackHost::playListPlay() {
    parts_.playList.playRelative(PlayStep::Again);
}

void WindowPlaybackHost::mediaEnded() {
    parts_.playList.playRelative(PlayStep::Next);
    // Stepping to the next item may leave nothing loaded at the end of the list.
    if (!parts_.localLoaded()) {
        // The list has nothing more to play: back to idle, as after a stop.
        showStatusMessage(QString(), QString());
        setTitleSuffix(QString());
    }
}

void WindowPlaybackHost::resizePictureArea(int width, int height) {
    parts_.layout.resizePicture(QSize(width, height));
}

}  // namespace zt
