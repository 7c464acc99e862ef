// Message numbers the main window receives and the ids of its timers. Other programs rely on
// the message numbers: they must never change.
#pragma once

#include <cstdint>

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

// Main-window timer ids.
namespace timer {
constexpr int kPlaybackTick = 1;    // 1000 ms while something plays
constexpr int kQuitForUpdate = 10;  // 10 ms, once
constexpr int kStartupWait = 11;    // 200 ms
constexpr int kStartupEnd = 12;     // 100 ms, once
constexpr int kAfterStartup = 13;   // 3000 ms, once
constexpr int kGameEndPoll = 20;    // 1000 ms
constexpr int kFirstPortalPoll = 101;
constexpr int kLastPortalPoll = 110;
constexpr int kPlayNewEntry = 300;  // 200 ms, once
constexpr int kPortalProbe = 900;   // 10 s after a failed start, 5 s after a loss
constexpr int kEndDialog = 999;     // 500 ms, once
}  // namespace timer

}  // namespace zt
