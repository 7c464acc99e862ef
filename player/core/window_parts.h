// The main window's parts and how they are joined: the title bar, the picture, the play list
// and its place, the bars, the layout and the modes, the local playback and the router every
// command reaches, the timer table, the portal bridge, the phone side, what the player is asked
// to open, the dialogs, the ordered shutdown, the commands with their keys and menus, the file
// types and the desktop session. The window makes them once and forwards its events, messages
// and timers to them. Members are declared in the order they may be destroyed in reverse: a
// part goes before the parts it refers to. UI thread only.
#pragma once

#include <memory>
#include <optional>

#include "player/core/command_context.h"
#include "player/core/main_window.h"
#include "player/core/window_settings.h"
#include "player/playback/playback_forwarder.h"
#include "player/playback/playback_router.h"
#include "player/ui/playback_bars.h"

namespace platform {
class TimerTable;
}

namespace zt {

class AudioListPopup;
class AudioModeBar;
class CommandKeys;
class ControlBar;
class DesktopSession;
class FileTypes;
class OpenRequests;
class PhoneFront;
class PlaybackController;
class PlaybackOperations;
class PlaybackRouter;
class PlaylistPane;
class PlaylistPlacement;
class PortalBridge;
class PortalPanels;
class SettingsStore;
class ShutdownSequence;
class TitleBar;
class VideoPane;
class WindowDialogs;
class WindowLayout;
class WindowModes;
class WindowPlaybackHost;
class WindowTitle;

class WindowParts {
  public:
    WindowParts(MainWindow& window, const MainWindow::Options& options);
    ~WindowParts();
    WindowParts(const WindowParts&) = delete;
    WindowParts& operator=(const WindowParts&) = delete;

    PhoneFront& phone();  // the video phone's side, made on first use

    MainWindow& window;
    const MainWindow::Options& options;
    std::unique_ptr<SettingsStore> store;  // system.ini and server.ini of the program folder
    WindowSettings settings;

    // Children (owned by Qt's parent chain unless held here).
    TitleBar* titleBar = nullptr;
    VideoPane* videoPane = nullptr;  // local picture; the playback session draws into it
    ControlBar* controlBar = nullptr;
    std::unique_ptr<PlaylistPlacement> placement;  // where the pane sits; made before it
    PlaylistPane* playList = nullptr;              // 391 px wide at the side
    AudioModeBar* audioBar = nullptr;              // compact bar of audio mode (380 x 61)
    AudioListPopup* audioListPopup = nullptr;      // its small play list, a window of its own
    std::unique_ptr<PlaybackBars> bars;            // what the bars show, refreshed in one place
    std::unique_ptr<WindowLayout> layout;          // where the children sit; the picture shown

    std::unique_ptr<WindowTitle> title;  // the status line, the title and the tray icon
    // What the local session tells the window; made before the session and going after it.
    std::unique_ptr<WindowPlaybackHost> playbackHost;
    // The local session on the video pane; it refers to the children, which go after it.
    std::unique_ptr<PlaybackController> localPlayback;
    std::unique_ptr<PlaybackOperations> replacedPlayback;  // a replacement of the local side
    std::unique_ptr<PlaybackRouter> router;                // what every command reaches
    PlaybackForwarder forwarder{[this]() -> PlaybackOperations& { return *router; }};

    std::unique_ptr<platform::TimerTable> timers;
    // The portal bridge: web panels, page calls, polling, portal playback and flows (null
    // without web panels); portal is its panels, for the layout.
    std::unique_ptr<PortalBridge> bridge;
    PortalPanels* portal = nullptr;
    std::unique_ptr<OpenRequests> opens;  // what the player is asked to open
    std::unique_ptr<WindowDialogs> dialogs;
    std::unique_ptr<ShutdownSequence> shutdown;
    std::unique_ptr<WindowModes> modes;      // full screen, audio, transparent, on top
    WindowCommands windowCommands;           // the dialogs and the few operations of the window
    std::optional<CommandContext> commands;  // what every command reaches
    std::unique_ptr<CommandKeys> keys;       // the program's keys and menus; goes first

    std::unique_ptr<FileTypes> fileTypes;  // made when the window is initialised
    // Media keys and the screensaver; declared last: its snapshots read the members above.
    std::unique_ptr<DesktopSession> desktop;

  private:
    std::unique_ptr<PhoneFront> phone_;  // made on first use; goes first

    void createModes();
    void createPortalBridge();
    void createCommands();
    void createShutdown();
    void createDesktopSession();
    // The one answer to the playback's change notice: the bars and the desktop session.
    void refreshBars();
    // The times of whichever player the commands reach: the page's while a portal item plays.
    PlaybackBars::Times playbackTimes() const;
};

}  // namespace zt
