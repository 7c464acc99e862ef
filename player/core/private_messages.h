// Message numbers the main window receives. Other programs rely on them: they must never
// change.
#pragma once

#include <cstdint>

#include "player/portal/bridge/timer_ids.h"  // the timer ids, zt::timer

namespace zt {

constexpr uint32_t UM_CLOSE_REQUEST = 22000;
constexpr uint32_t UM_SHOW_MENU = 22001;
constexpr uint32_t UM_OPEN_HOME = 22002;
constexpr uint32_t UM_TOGGLE_FULLSCREEN = 22003;
constexpr uint32_t UM_TOGGLE_AUDIO_MODE = 22004;
constexpr uint32_t UM_REMOTE_PLAY = 22005;    // wParam item, lParam type digit * 10 + sub digit
constexpr uint32_t UM_OPEN_HANDOVER = 22006;  // the path waits in COMMON/EXE
constexpr uint32_t UM_REMOTE_EXTRA = 22007;   // wParam kept for the next UM_REMOTE_PLAY
constexpr uint32_t UM_TRAY = 22009;           // wParam icon id, lParam mouse message
constexpr uint32_t UM_SHOW_CONFIG = 22010;
constexpr uint32_t UM_RELEASE_CAPTURE = 22011;

// Tray icon record.
constexpr int kTrayIconId = 128;
constexpr intptr_t kTrayLeftDoubleClick = 515;  // WM_LBUTTONDBLCLK
constexpr intptr_t kTrayRightButtonDown = 516;  // WM_RBUTTONDOWN

}  // namespace zt
