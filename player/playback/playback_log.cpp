/*
 * Defines lcPlayback, enabling information messages and above by default.
 */
#include "player/playback/playback_log.h"

namespace zt {

Q_LOGGING_CATEGORY(lcPlayback, "zintaro.playback", QtInfoMsg)

}  // namespace zt
