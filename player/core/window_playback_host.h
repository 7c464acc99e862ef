// The window's answer to the local playback session: the status line and title, the picture's
// size, the play list moving on, and what starting or stopping changes (the playback tick,
// on top while playing, full screen on play, audio mode giving way to a picture). UI thread only.
#pragma once

#include <functional>

#include "player/playback/playback_operations.h"

namespace platform {
class TimerTable;
}

namespace zt {

class PlaybackRouter;
class PlaylistPane;
class PortalBridge;
class VideoPane;
class WindowLayout;
class WindowModes;
class WindowTitle;
struct PlayerSettings;

class WindowPlaybackHost final : public PlaybackHost {
  public:
    struct Parts {
        WindowTitle& title;
        WindowModes& modes;
        WindowLayout& layout;
        platform::TimerTable& timers;
        PlaybackRouter& router;
        PlaylistPane& playList;
        VideoPane& videoPane;
        const PlayerSettings& settings;         // the window's, read at start and after the dialog
        std::function<bool()> localLoaded;      // the local session has a media open
        std::function<PortalBridge*()> bridge;  // null without web panels
    };
    explicit WindowPlaybackHost(Parts parts) : parts_(std::move(parts)) {}

    void showStatusMessage(const QString& caption, const QString& text) override;
    void setTitleSuffix(const QString& suffix) override;
    int displayMode() const override;
    void playbackStateChanged(bool playing) override;
    void playListPlay() override;
    void mediaEnded() override;
    void resizePictureArea(int width, int height) override;

  private:
    void tick();

    Parts parts_;
};

}  // namespace zt
