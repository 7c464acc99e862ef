/*
 * Adapts the main window to MprisControls. Every control is a lambda capturing the window by
 * reference, so the returned struct must not outlive it. snapshotOf describes whichever player the
 * router sends commands to: the page's player when the portal is active and a bridge exists,
 * otherwise the local video pane.
 */
#include "player/core/desktop_wiring.h"

#include <QFileInfo>
#include <QUrl>

#include "player/core/main_window.h"
#include "player/playback/playback_controller.h"
#include "player/playback/video_pane.h"
#include "player/portal/portal_bridge.h"
#include "player/portal/portal_panels.h"
#include "player/portal/portal_playback.h"
#include "player/portal/web_panel.h"

namespace zt {

namespace {

MediaSnapshot snapshotOf(MainWindow& window) {
    PlaybackRouter& router = window.router();
    MediaSnapshot s;
    s.loaded = router.isLoaded();
    s.playing = router.isPlaying();
    s.volume = router.volume();
    if (!s.loaded) {
        // With nothing loaded only loaded, playing and volume are set; the other fields keep
        // MediaSnapshot's defaults.
        return s;
    }
    if (router.portalActive() && window.portalBridge()) {
        // The page's player shows the portal's films and broadcasts.
        const PortalPlayback& portal = window.portalBridge()->playback();
        // Every portal item counts as video. The URL is filled only when the portal panels exist.
        s.hasVideo = true;
        s.positionSec = portal.positionSec();
        s.durationSec = portal.durationSec();
        s.title = portal.contentTitle();
        if (window.portal()) {
            s.url = window.portal()->playPanel().url().toString();
        }
        return s;
    }
    // Dereferenced unchecked: this path needs videoPane() to be non-null whenever local media is
    // loaded.
    const VideoPane& pane = *window.videoPane();
    s.hasVideo = pane.loaded() && !pane.audioOnly();
    s.positionSec = window.localPlayback().positionSec();
    s.durationSec = pane.durationSec();
    const QString path = pane.currentPath();
    s.title = QFileInfo(path).completeBaseName();
    const QUrl url(path);
    s.url = url.scheme().size() > 1 ? path : QUrl::fromLocalFile(path).toString();
    return s;
}

}  // namespace

MprisControls desktopControls(MainWindow& window) {
    MprisControls c;
    c.snapshot = [&window] { return snapshotOf(window); };
    c.playback = [&window]() -> PlaybackOperations& { return window.playback(); };
    c.next = [&window] { window.nextEntry(); };
    c.previous = [&window] { window.previousEntry(); };
    c.raise = [&window] {
        // showNormal comes first so a minimised or full-screen window is restored before it is
        // raised and activated.
        window.showNormal();
        window.raise();
        window.activateWindow();
    };
    c.quit = [&window] { window.requestShutdown(); };
    return c;
}

}  // namespace zt
