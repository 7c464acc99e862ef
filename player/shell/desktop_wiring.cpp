/*
 * Builds the MprisControls that the desktop bus service calls, from a set of player parts. Each
 * control is a closure over one shared copy of the parts, and the snapshot describes whichever
 * player the router currently sends commands to.
 */
#include "player/shell/desktop_wiring.h"

#include <QFileInfo>
#include <QUrl>
#include <memory>

#include "player/playback/playback_router.h"
#include "player/playback/playlist/playlist_commands.h"
#include "player/playback/video_pane.h"

namespace zt {

namespace {

MediaSnapshot snapshotOf(const DesktopParts& parts) {
    const PlaybackRouter& router = parts.router;
    // The page's player shows the portal's films and broadcasts.
    const bool portal = router.portalActive() && parts.portalSnapshot;
    // While the portal takes commands, its snapshot supplies video, times, title and address; only
    // loaded, playing and volume are overwritten from the router, and the local pane is never
    // read.
    MediaSnapshot s = portal ? parts.portalSnapshot() : MediaSnapshot{};
    s.loaded = router.isLoaded();
    s.playing = router.isPlaying();
    s.volume = router.volume();
    if (!s.loaded || portal) {
        return s;
    }
    const VideoPane& pane = parts.pane;
    s.hasVideo = pane.loaded() && !pane.audioOnly();
    s.positionSec = parts.localPositionSec();
    s.durationSec = pane.durationSec();
    const QString path = pane.currentPath();
    s.title = QFileInfo(path).completeBaseName();
    const QUrl url(path);
    s.url = url.scheme().size() > 1 ? path : QUrl::fromLocalFile(path).toString();
    return s;
}

}  // namespace

MprisControls desktopControls(DesktopParts parts) {
    // The parts are moved once into a shared block, so every copy of every closure refers to the
    // same references and functions for as long as any of them lives.
    auto p = std::make_shared<const DesktopParts>(std::move(parts));
    MprisControls c;
    c.snapshot = [p] { return snapshotOf(*p); };
    c.playback = [p]() -> PlaybackOperations& { return p->router; };
    c.next = [p] { p->playList.playRelative(PlayStep::Next); };
    c.previous = [p] { p->playList.playRelative(PlayStep::Previous); };
    // Empty functions stay empty here; the service checks each of them before calling it.
    c.raise = p->raise;
    c.quit = p->quit;
    c.open = p->open;
    return c;
}

}  // namespace zt
