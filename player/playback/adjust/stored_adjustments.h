// The equalizer and picture state kept in PlayerSettings (COMMON/EQ with the bands of the preset
// selected in "system/quarl.eq", COMMON/VIDEO with VIDEO I1..I6) as the pane's adjustments.
#pragma once

#include "player/core/player_settings.h"
#include "player/playback/media_adjustments.h"

namespace zt {

MediaAdjustments storedAdjustments(const PlayerSettings& settings);

}  // namespace zt
