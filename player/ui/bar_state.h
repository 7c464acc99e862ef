// State the bar windows show, set by the main window from whichever playback is active (local
// or portal). The windows only display it; they never ask the playback.
#pragma once

#include "player/playback/time_text.h"

#include <QString>

namespace zt {

enum class PlaybackState {
    Idle,     // nothing loaded
    Playing,  // loaded and running
    Paused    // loaded and paused
};

// The position tip of a dragged time slider: "위치시간: %02d:%02d:%02d".
QString seekTipText(int seconds);

// Tool tips shared by the control bar and the audio-mode bar.
inline const char* const kTimeSliderTip = "플레이타임바";
inline const char* const kVolumeSliderTip = "플레이음량바";

// The player's volume unit.
inline constexpr int kVolumeMax = 10000;

}  // namespace zt
