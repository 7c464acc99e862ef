// The usual wiring of the bars to the main window's playback operations, so that the window
// needs only its own commands (play list, open files, phone) and its playback tick.
#pragma once

#include <functional>

#include "player/playback/playback_operations.h"
#include "player/ui/bar_state.h"

namespace zt {

class AudioModeBar;
class ControlBar;

// The operations in use when a request arrives (the window may replace them).
using PlaybackSource = std::function<PlaybackOperations&()>;

// Play, pause, stop (mode 1), seek by and to, volume and mute requests of the bar reach the
// operations. An absolute slider volume becomes the change from the current volume.
void connectToPlayback(ControlBar& bar, PlaybackSource playback);
// The same for the audio-mode bar (its slider rules are the bar's own).
void connectToPlayback(AudioModeBar& bar, PlaybackSource playback);

PlaybackState playbackStateOf(const PlaybackOperations& playback);
// Shows the operations' state, the position and the duration (seconds) on the bar.
void showPlayback(ControlBar& bar, const PlaybackOperations& playback, int positionSec,
                  int durationSec);
void showPlayback(AudioModeBar& bar, const PlaybackOperations& playback, int positionSec,
                  int durationSec);

}  // namespace zt
