// The player's main window (window class "ZINTARO"): the skinned frame and title bar, the
// picture area, the web panels, the status line; its private messages 22000-22011, its timer
// table and the order of shutdown. It owns every other window of the player and holds the
// parts its commands reach through their context (the playback router, the play list and its
// placement, the window modes, the page calls), the keys and menus, and the bars that follow
// the playback's change notice. UI thread only.
#pragma once

#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/message.h"
#include "player/core/command_table.h"
#include "player/core/playlist_placement.h"

namespace morvagdi {
struct Api;
}

namespace platform {
class TimerTable;
}

namespace zt {

class AudioListPopup;
class AudioModeBar;
class ControlBar;
class PlaybackController;
class PlaybackHost;
class PlaybackOperations;
class PlaybackRouter;
class PlaylistPane;
class PortalBridge;
class PortalPanels;
class SettingsStore;
class VideoPane;
class WindowModes;
class WindowParts;
class WindowTitle;
struct CommandContext;
struct WindowSettings;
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

    // The parts (what the window holds, for tests and the program's start).
    PlaybackHost& playbackHost();  // the answer to the local playback session
    WindowTitle& title();          // the status line and the title
    PlaylistPlacement& placement();
    bool playlistShown() const;
    CommandContext& commands();  // the router, the play list, the modes, the pages, the dialogs
    PlaybackOperations& playback();
    PlaybackRouter& router();
    WindowModes& modes();
    void setRemoteCaptionLanguage(int language);
    void showHelp();

    // State, for menus and tests.
    CommandState commandState() const;
    int startupState() const { return startupState_; }
    bool audioMode() const;
    bool transparentMode() const;
    bool closing() const;
    bool extendedViewOpen() const { return extendedViewOpen_; }
    const QString& pendingOpen() const;
    const WindowSettings& settings() const;
    const SettingsStore& store() const;
    platform::TimerTable& timers();
    PortalPanels* portal();
    PortalBridge* portalBridge();  // null without web panels
    QWidget* floatingWindow() const;
    VideoPane* videoPane() const;
    PlaybackController& localPlayback();
    PlaylistPane* playList() const;
    ControlBar* controlBar() const;
    AudioModeBar* audioBar() const;
    AudioListPopup* audioListPopup() const;

    // Seams for the separate video-phone program "Taluvo" (X11 look-up by default).
    std::function<bool()> taluvoRunning;
    std::function<void()> closeTaluvo;
    // Ends the process after shutdown (QApplication::quit by default).
    std::function<void()> onFinished;
    // The shutdown has started (the window is going): the program stops taking requests from
    // other processes, so that a start meanwhile runs a player of its own instead of handing
    // its file to this one.
    std::function<void()> onLeaving;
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
    friend class WindowParts;  // the parts' wiring reaches the window's own state and seams

    void restorePlacement();
    void onTitleAction(TitleAction action);
    bool pageIsEditing();
    void onStartupEnded();

    Options options_;
    std::unique_ptr<WindowParts> parts_;
    bool extendedViewOpen_ = false;  // the right panel's extended view (later work)
    int startupState_ = 0;           // 1 waiting for the portal, 2 running
};

}  // namespace zt
