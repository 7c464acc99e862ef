// Where the main window's children sit: the title bar, the picture (the local video pane, or the
// portal's play page while no local media is loaded), the mode panel, the play list pane and the
// control bar, in the normal window, audio mode and full screen; and the window kept on its
// screen. UI thread only.
#pragma once

#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace zt {

class AudioModeBar;
class ControlBar;
class PlaylistPane;
class PlaylistPlacement;
class PortalPanels;
class TitleBar;
class VideoPane;
class WindowModes;

class WindowLayout {
  public:
    static constexpr int kRightPanelWidth = 300;  // the mode panel
    static constexpr int kBorder = 2;             // the skinned frame

    struct Parts {
        QWidget& window;
        TitleBar& titleBar;
        ControlBar& controlBar;
        AudioModeBar& audioBar;
        PlaylistPane& playList;
        VideoPane& videoPane;
        const PlaylistPlacement& placement;
        // Local media with a picture is loaded: the video pane shows it. A local audio file
        // leaves the play page in the picture area (the music page beside it).
        std::function<bool()> localPicture;
    };

    explicit WindowLayout(Parts parts) : p_(std::move(parts)) {}

    // Parts made after the layout: the modes, and the portal's panels (none without them).
    void setModes(WindowModes* modes) { modes_ = modes; }
    void setPortal(PortalPanels* portal) { portal_ = portal; }

    // Lays the children out for the window's size and mode.
    void layout();
    // The widget in the picture area: the video pane, or the portal's play page.
    QWidget* pictureWidget() const;
    // The local video pane in the picture area while it has a picture, else the portal's page.
    void choosePicture();
    // The window sized so that its picture area shows `picture` pixels, within the screen.
    void resizePicture(QSize picture);
    // The screen's area for windows, and the window moved back inside it.
    QRect availableArea() const;
    void keepOnScreen();

  private:
    Parts p_;
    WindowModes* modes_ = nullptr;
    PortalPanels* portal_ = nullptr;
};

}  // namespace zt
