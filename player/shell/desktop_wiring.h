// What the desktop session (media keys, desktop controls, the screensaver) reaches of the
// player: the playback operations in use, the play list's next and previous, raise and quit,
// and a snapshot of whichever player the commands go to.
#pragma once

#include <functional>

#include "player/shell/mpris_service.h"

namespace zt {

class PlaybackRouter;
class PlaylistCommands;
class VideoPane;

struct DesktopParts {
    PlaybackRouter& router;  // the operations every command reaches
    PlaylistCommands& playList;
    const VideoPane& pane;  // the local picture
    std::function<int()> localPositionSec;
    // The page player while it takes the commands: whether it shows video, its times, title and
    // address (the state and volume come from the router).
    std::function<MediaSnapshot()> portalSnapshot;
    std::function<void()> raise;
    std::function<void()> quit;
    std::function<void(const QString& pathOrUrl)> open;  // as a second start's file
};

MprisControls desktopControls(DesktopParts parts);

}  // namespace zt
