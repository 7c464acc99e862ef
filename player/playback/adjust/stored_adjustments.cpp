/*
 * Copies the equalizer and picture settings into a MediaAdjustments; each stored integer switch
 * counts as on when it is nonzero.
 */
#include "player/playback/adjust/stored_adjustments.h"

namespace zt {

MediaAdjustments storedAdjustments(const PlayerSettings& settings) {
    MediaAdjustments adjustments;
    adjustments.equalizerOn = settings.equalizerOn != 0;
    adjustments.bands = settings.equalizerBands;
    adjustments.pictureOn = settings.pictureAdjustOn != 0;
    adjustments.picture = settings.picture;
    return adjustments;
}

}  // namespace zt
