// The ids of the main window's timer table, every one of them, and their periods where a
// single period holds. The window, the portal panels, the page-kind polling and the play flows
// all start their timers on that one table, so each id is named here and nowhere else.
#pragma once

#include <array>

namespace zt::timer {

constexpr int kPlaybackTick = 1;    // 1000 ms while something plays
constexpr int kQuitForUpdate = 10;  // 10 ms, once: an update was started, the player ends
constexpr int kStartupWait = 11;    // 200 ms: waits for the portal's first pages
constexpr int kStartupEnd = 12;     // 100 ms, once
constexpr int kAfterStartup = 13;   // 3000 ms, once
constexpr int kGameEndPoll = 20;    // 1000 ms: "GetEndGameFlag" while a game page is shown

// Page-kind polling (player/portal/bridge/page_kinds.cpp has their periods and kinds).
constexpr int kFilmMenuPoll = 101;      // modePanel's film menu: "GetPlayFile"
constexpr int kTvMenuPoll = 102;        // TV menu: "GetTvCallFlag"
constexpr int kGameMenuPoll = 103;      // game menu: "GetGameCallFlag"
constexpr int kChannelMenuPoll = 104;   // channel menu: "GetZtChannelPlayFile"
constexpr int kShoppingMenuPoll = 105;  // shopping menu: "GetShoppingCall"
constexpr int kGalleryMenuPoll = 106;   // gallery menu: "GetGalleryPlayFile"
constexpr int kMainPagePoll = 107;      // playPanel's logo page: "GetMainCallPage"
constexpr int kFilmPageStep = 108;      // a film page loaded: its list and captions
constexpr int kGamePageStep = 109;      // a game page loaded: its name, then kGameEndPoll
constexpr int kChannelPageStep = 110;   // a channel page loaded: its list

// The ten page-kind polling timers of the two panels, killed together at shutdown.
inline constexpr std::array<int, 10> kPortalPolls{
    kFilmMenuPoll,    kTvMenuPoll,   kGameMenuPoll, kChannelMenuPoll, kShoppingMenuPoll,
    kGalleryMenuPoll, kMainPagePoll, kFilmPageStep, kGamePageStep,    kChannelPageStep};

constexpr int kPlayNewEntry = 300;  // 200 ms, once: files just chosen with "미디어 파일열기"
constexpr int kPortalProbe = 900;   // 10 s after a failed start, 5 s after a loss
constexpr int kEndDialog = 999;     // 500 ms, once: the end of the shutdown

}  // namespace zt::timer
