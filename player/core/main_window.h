// The player's main window (window class "ZINTARO"): the skinned frame and title bar, the
// picture area, the web panels, the status line; its private messages 22000-22011, its timer
// table and the order of shutdown. It owns every other window of the player and holds the
// parts its commands reach through their context (the playback router, the play list and its
// placement, the window modes, the page calls), the keys and menus, and the bars that follow
// the playback's change notice. UI thread only.
#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/message.h"
#include "player/core/command_context.h"
#include "player/core/command_table.h"
#include "player/core/open_requests.h"
#include "player/core/playlist_placement.h"
#include "player/core/shutdown_sequence.h"
#include "player/core/window_modes.h"
#include "player/core/window_playback_host.h"
#include "player/core/window_settings.h"
#include "player/playback/playback_forwarder.h"
#include "player/playback/playback_operations.h"
#include "player/playback/playback_router.h"
#include "player/playback/playlist/playlist_pane_host.h"
#include "player/ui/playback_bars.h"

class QMenu;

namespace morvagdi {
struct Api;
}

namespace platform {
class TimerTable;
}

namespace zt {

class PhoneFront;
class AudioListPopup;
class AudioModeBar;
class CommandKeys;
class ControlBar;
class DesktopSession;
class FileTypes;
class PlaybackController;
class PlaylistPane;
class PortalBridge;
class PortalPanels;
class SettingsStore;
class ShutdownSequence;
class VideoPane;
class WindowDialogs;
class WindowLayout;
class WindowPlaybackHost;
class WindowTitle;
class TitleBar;
enum class TitleAction;

class MainWindow : public QWidget, public platform::MessageTarget {
  public:
    struct Options {
        std::filesystem::path programFolder;
        QString pendingOpen;    // the command line's file, made absolute
        bool webPanels = true;  // false: no browser panels (tests of the window alone)
        // The bound skinned controls library (skin bitmaps, the play list's list box); null
        // when it is missing: the bars then draw without images. Outlives the window.
        const morvagdi::Api* controls = nullptr;
    };

    static constexpr int kPlayListWidth = PlaylistPlacement::kPaneWidth;

    explicit MainWindow(Options options, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Reads the settings, places the window and starts the start-up wait. Call once, before
    // show().
    void initialise();

    // Replaces the local side of the playback operations (the local session stays built and
    // reachable through localPlayback()); the router in front of them sends the commands to the
    // portal page while a portal item is loaded.
    void setPlayback(std::unique_ptr<PlaybackOperations> playback);

    // Named operations.
    void openPending();
    void requestShutdown();
    void handleEscape();
    // Shows, raises and activates the window the user sees (the floating window in transparent
    // mode), and above it a modal box that is open.
    void bringToFront();

    // MessageTarget: the private messages, WM_COPYDATA and WM_CLOSE.
    intptr_t onMessage(const platform::Message& message) override;

    // The window's answer to the local playback session (status line, title, picture size).
    PlaybackHost& playbackHost() { return *playbackHost_; }
    // The status line and the title.
    WindowTitle& title() { return *title_; }

    // The play list pane's place: shown beside the picture or not.
    PlaylistPlacement& placement() { return *placement_; }
    bool playlistShown() const { return placement_->playlistShown(); }

    // What the commands reach: the router, the play list, the modes, the pages, the dialogs.
    CommandContext& commands() { return *commands_; }
    PlaybackOperations& playback() { return *playback_; }
    PlaybackRouter& router() { return *playback_; }
    WindowModes& modes() { return *modes_; }
    void setRemoteCaptionLanguage(int language);
    void showHelp();

    // State, for menus and tests.
    CommandState commandState() const;
    int startupState() const { return startupState_; }
    bool audioMode() const { return modes_->audioMode(); }
    bool transparentMode() const { return modes_->transparent().active(); }
    bool closing() const { return shutdown_->closing(); }
    bool extendedViewOpen() const { return extendedViewOpen_; }
    const QString& pendingOpen() const { return opens_->pending(); }
    const WindowSettings& settings() const { return settings_; }
    const SettingsStore& store() const { return *store_; }
    platform::TimerTable& timers() { return *timers_; }
    PortalPanels* portal() { return portal_; }
    PortalBridge* portalBridge() { return bridge_.get(); }  // null without web panels
    QWidget* floatingWindow() const { return modes_->transparent().floatingWindow(); }
    VideoPane* videoPane() const { return videoPane_; }
    PlaybackController& localPlayback() { return *localPlayback_; }
    PlaylistPane* playList() const { return playList_; }
    ControlBar* controlBar() const { return controlBar_; }
    AudioModeBar* audioBar() const { return audioBar_; }
    AudioListPopup* audioListPopup() const { return audioListPopup_; }

    // Seams for the separate video-phone program "Taluvo" (X11 look-up by default).
    std::function<bool()> taluvoRunning;
    std::function<void()> closeTaluvo;
    // Ends the process after shutdown (QApplication::quit by default).
    std::function<void()> onFinished;
    // Opens an address in the user's browser (platform::openUrl by default).
    std::function<bool(const QString& url)> openUrl;
    // Starts one of our programs, detached (platform::startProgram by default).
    std::function<bool(const QString& program, const QStringList& arguments)> startProgram;
    // A "remote:" request to play (the portal flows by default).
    std::function<void(const QString& request)> startRemote;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void createChildren();
    void restorePlacement();
    void onTitleAction(TitleAction action);
    void createPortalBridge();
    bool pageIsEditing();
    void onStartupEnded();
    // The one answer to the playback's change notice: the bars and the desktop session.
    void refreshBars();
    PlaybackBars::Times playbackTimes() const;
    void createCommands();
    void createModes();
    void createDesktopSession();
    void createShutdown();
    PhoneFront& phone();  // the video phone's side, made on first use

    Options options_;
    std::unique_ptr<SettingsStore> store_;  // system.ini and server.ini of the program folder
    WindowSettings settings_;

    // Children (owned by Qt's parent chain unless held here).
    TitleBar* titleBar_ = nullptr;
    VideoPane* videoPane_ = nullptr;  // local picture; the playback session draws into it
    ControlBar* controlBar_ = nullptr;
    std::unique_ptr<PlaylistPlacement> placement_;  // where the pane sits; made before it
    PlaylistPane* playList_ = nullptr;              // 391 px wide at the side
    AudioModeBar* audioBar_ = nullptr;              // compact bar of audio mode (380 x 61)
    AudioListPopup* audioListPopup_ = nullptr;      // its small play list, a window of its own
    std::unique_ptr<PlaybackBars> bars_;            // what the bars show, refreshed in one place
    std::unique_ptr<WindowLayout> layout_;          // where the children sit; the picture shown

    std::unique_ptr<WindowTitle> title_;  // the status line, the title and the tray icon
    // What the local session tells the window; made before the session and going after it.
    std::unique_ptr<WindowPlaybackHost> playbackHost_;
    // Playback: the local session on the video pane, and the operations every command reaches
    // (the local session unless replaced). Declared after the children's pointers and
    // destroyed before the children, which the controller refers to.
    std::unique_ptr<PlaybackController> localPlayback_;
    // The replacement of the local side, or null.
    std::unique_ptr<PlaybackOperations> replacedPlayback_;
    std::unique_ptr<PlaybackRouter> playback_;  // what every command reaches
    PlaybackForwarder forwarder_{[this]() -> PlaybackOperations& { return *playback_; }};

    std::unique_ptr<platform::TimerTable> timers_;
    // The portal bridge: web panels, page calls, polling, portal playback and flows (null
    // without web panels); portal_ is its panels, for the layout.
    std::unique_ptr<PortalBridge> bridge_;
    PortalPanels* portal_ = nullptr;
    std::unique_ptr<OpenRequests> opens_;  // what the player is asked to open
    std::unique_ptr<PhoneFront> phone_;
    std::unique_ptr<WindowDialogs> dialogs_;
    std::unique_ptr<ShutdownSequence> shutdown_;
    std::unique_ptr<WindowModes> modes_;      // full screen, audio, transparent, on top
    WindowCommands windowCommands_;           // the dialogs and the few operations of the window
    std::optional<CommandContext> commands_;  // what every command reaches; made with the parts
    std::unique_ptr<CommandKeys> keys_;       // the program's keys and menus; goes first

    bool extendedViewOpen_ = false;  // the right panel's extended view (later work)
    int startupState_ = 0;           // 1 waiting for the portal, 2 running

    std::unique_ptr<FileTypes> fileTypes_;  // made by initialise()
    // Media keys and the screensaver; declared last: its snapshots read the members above.
    std::unique_ptr<DesktopSession> desktop_;
};

}  // namespace zt
