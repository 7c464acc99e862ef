// What a command of the table reaches: references to the parts that carry it out, made once by
// the main window and handed to every command. Nothing here is owned. UI thread only.
#pragma once

#include <functional>

namespace zt {

class ModeCommands;
class PageCalls;
class PlaybackOperations;
class PlaylistCommands;

// The window's own operations that no part carries yet: its dialogs, the capture into the
// capture folder, the home page and the ordered shutdown. Filled by the main window.
struct WindowCommands {
    std::function<void()> showConfigDialog;  // "환경설정"
    std::function<void()> showPhoneNotice;   // "화상통신"
    std::function<void()> openHomePage;      // the portal's home in the user's browser
    std::function<void()> captureScreen;     // 'G'
    std::function<void()> toggleAudioList;   // audio mode's small play list
    // The remote caption language of the page player: 0 Korean, 1 English.
    std::function<void(int language)> setRemoteCaptionLanguage;
    std::function<void()> requestShutdown;
};

struct CommandContext {
    PlaybackOperations& playback;  // the router: the local session or the page's player
    PlaylistCommands& playList;
    ModeCommands& modes;  // full screen, audio, transparent, on top
    PageCalls& pages;     // the named calls into the portal pages
    const WindowCommands& window;
};

}  // namespace zt
