// Where the play list pane sits in the main window: shown beside the picture, the window widened
// for it within the screen, and given back what it took when the pane is hidden. It answers
// what the pane asks of the window. UI thread only.
#pragma once

#include <QRect>
#include <QString>
#include <functional>

#include "player/playback/playlist/playlist_pane_host.h"

class QWidget;

namespace zt {

class PlaylistPlacement : public PlaylistPaneHost {
  public:
    static constexpr int kPaneWidth = 391;  // pixels

    struct Window {
        QWidget& window;
        std::function<bool()> canShow;  // not in audio mode or full screen
        std::function<QRect()> availableArea;
        std::function<void()> relayout;  // lays the children out and keeps the window on screen
        std::function<void(const QString& caption, const QString& text)> showStatus;
        // Hands a channel entry's 1-based list position to the portal's page; false when there
        // is no portal to take it.
        std::function<bool(int position)> playChannel;
    };

    explicit PlaylistPlacement(Window window) : w_(std::move(window)) {}

    void showStatusMessage(const QString& caption, const QString& text) override;
    void setPlaylistShown(bool shown) override;
    bool playlistShown() const override { return shown_; }
    // A channel entry of the list goes to the portal's page; without the portal the status line
    // says it cannot be played here.
    void playPortalChannel(const QString& path, int position) override;

    // `width` of the window without the room the shown pane took (placement is saved so: the
    // next start shows the pane only on demand).
    int widthWithoutPane(int width) const;

  private:
    Window w_;
    bool shown_ = false;
    int paneRoom_ = 0;  // pixels the window grew when the pane was shown
};

}  // namespace zt
