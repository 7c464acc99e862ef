// The graph player of overlay mode: the same pipeline without the caption element; captions are
// drawn by a transparent window over the picture.
#pragma once

#include "player/playback/graph_player.h"

namespace zt {

class OverlayGraphPlayer : public GraphPlayer {
  public:
    explicit OverlayGraphPlayer(QWidget* ownerPane);
    bool addSpecialFilter() override;
    bool prepareCaptionSurface() override;
    bool wantsCaptionWindow() const override { return hasVideo(); }
    void redrawCaption() override { MediaPlayerBase::redrawCaption(); }
};

}  // namespace zt
