#include "player/playback/overlay_graph_player.h"

namespace zt {

OverlayGraphPlayer::OverlayGraphPlayer(QWidget* ownerPane) : GraphPlayer(ownerPane) {
    setFilterCaptions(false);
}

// The picture needs no mixer here: the pane paints the frames and the caption window lies over
// them with its key colour transparent.
bool OverlayGraphPlayer::addSpecialFilter() {
    return true;
}

bool OverlayGraphPlayer::prepareCaptionSurface() {
    return true;
}

}  // namespace zt
