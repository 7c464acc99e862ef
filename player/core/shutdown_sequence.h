// The player's ordered shutdown: the question about the video-phone program, the placement
// saved, the timers, tray icon, exit log and volume, playback and the play list, and the end
// half a second later (timer 999). UI thread only.
#pragma once

#include <functional>

class QWidget;

namespace platform {
class TimerTable;
}

namespace zt {

class PlaybackRouter;
class PlaylistPane;
class PlaylistPlacement;
class PortalBridge;
class SettingsStore;
class TrayIcon;
class WindowModes;

class ShutdownSequence {
  public:
    struct Parts {
        QWidget& window;
        SettingsStore& store;
        WindowModes& modes;
        PlaylistPlacement& placement;
        platform::TimerTable& timers;
        TrayIcon& tray;
        PlaybackRouter& router;
        PlaylistPane& playList;
        PortalBridge* bridge;  // null without web panels
        // The right panel's extended view: open (the placement is then not saved), closed.
        std::function<bool()> extendedViewOpen;
        std::function<void()> closeExtendedView;
        // The separate video-phone program "Taluvo": running, asked to close.
        std::function<bool()> taluvoRunning;
        std::function<void()> closeTaluvo;
        std::function<void()> leaving;   // the window is going: no more requests are taken
        std::function<void()> finished;  // ends the process
    };
    explicit ShutdownSequence(Parts parts) : parts_(std::move(parts)) {}

    // Starts the shutdown; `ask` puts the question first when the phone program runs (the
    // user may say no). Does nothing once started.
    void start(bool ask);
    // Ends at once, without the steps: an update is about to replace the player.
    void finish();

    bool closing() const { return closing_; }
    bool finished() const { return finished_; }

  private:
    void savePlacement();

    Parts parts_;
    bool closing_ = false;
    bool finished_ = false;
};

}  // namespace zt
