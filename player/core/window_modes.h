// The window modes of the main window, each with the state it must give back when it ends:
// full screen (the normal rectangle, the cursor hiding of the playback tick), audio mode (the
// normal rectangle, the right panel) and transparent mode (the floating window at T_RECT,
// the main window's rectangle); and WindowModes, which enters and leaves them on the main
// window's parts and keeps the on-top rules. UI thread only.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>

#include "player/core/mode_commands.h"

class QWidget;

namespace zt {

class FullScreenMode {
  public:
    ~FullScreenMode();
    bool active() const { return active_; }
    // The screen at start and on entering (placement is saved against its size).
    const QRect& screen() const { return screen_; }
    void setScreen(const QRect& screen) { screen_ = screen; }

    void enter(const QRect& normal, const QRect& screen);
    // Shows the cursor again; returns the rectangle to go back to.
    QRect leave();
    // The playback tick: hides the cursor while it rests in the middle band, shows it on a move.
    void tick(const QPoint& cursor);
    bool cursorHidden() const { return cursorHidden_; }

  private:
    void showCursor();

    bool active_ = false;
    QRect normal_;
    QRect screen_;
    QPoint lastCursor_;
    bool cursorHidden_ = false;  // an override cursor of ours is installed
};

class AudioMode {
  public:
    bool active() const { return active_; }
    // Returns the compact rectangle (380 x 61) centred in `area`.
    QRect enter(const QRect& normal, bool rightPanelShown, const QRect& area);
    QRect leave();
    bool rightPanelShownBefore() const { return rightPanelShown_; }

  private:
    bool active_ = false;
    QRect normal_;
    bool rightPanelShown_ = true;
};

class TransparentMode {
  public:
    explicit TransparentMode(const QString& title);
    ~TransparentMode();
    TransparentMode(const TransparentMode&) = delete;
    TransparentMode& operator=(const TransparentMode&) = delete;

    bool active() const { return active_; }
    QWidget* floatingWindow() const { return floating_; }
    // T_RECT: where the floating window opens; taken back from it when the mode ends.
    const QRect& textWindowRect() const { return textWindowRect_; }
    void setTextWindowRect(const QRect& rect) { textWindowRect_ = rect; }

    // Moves `picture` into the floating window, which opens at T_RECT kept inside `available`,
    // and makes `window` practically invisible (alpha 1 of 255, the smallest size).
    void enter(QWidget& window, QWidget& picture, const QRect& available);
    // Alpha 254, T_RECT from the floating window, the picture back into `window`, whose
    // rectangle is restored.
    void leave(QWidget& window);
    // The floating window takes `size` (the picture fills it), kept inside `available`.
    void resizePicture(const QSize& size, const QRect& available);

  private:
    bool active_ = false;
    QPointer<QWidget> floating_;  // top-level, owned here; its layout makes the picture fill it
    QRect textWindowRect_{0, 0, 430, 250};
    QRect restore_;  // the main window before
};

// The parts of the main window that the modes hide, show and move. All outlive the modes.
struct ModeFrame {
    QWidget& window;
    QWidget& titleBar;
    QWidget& controlBar;
    QWidget& playList;
    QWidget& audioBar;                    // the compact bar that is the whole window in audio mode
    QWidget& audioList;                   // its small play list
    std::function<QWidget*()> picture;    // the picture in use (local pane or portal page)
    std::function<QWidget*()> modePanel;  // the portal's mode panel; null without web panels
    std::function<bool()> loaded;         // something to show: full screen needs it
    std::function<bool()> closing;        // no mode is entered once shutdown has begun
    std::function<QRect()> availableArea;
    std::function<void()> relayout;
    std::function<void()> choosePicture;  // the local pane or the portal's page
};

class WindowModes : public ModeCommands {
  public:
    WindowModes(ModeFrame frame, const QString& title);

    void toggleFullScreen() override;
    void toggleAudioMode() override;
    void toggleTransparentMode() override;
    void toggleAlwaysOnTop() override;
    void toggleOnTopWhilePlaying() override;
    bool audioMode() const override { return audio_.active(); }

    void enterFullScreen();
    void leaveFullScreen();
    void enterAudioMode();
    void leaveAudioMode();
    void enterTransparentMode();
    void leaveTransparentMode();
    // Full screen, audio or transparent mode is on (the window's rectangle is not its own).
    bool anyActive() const;
    // Esc: leaves the innermost mode. Returns true when the right panel's extended view, which
    // comes between transparent and audio mode, is the one to close (the caller owns it).
    bool escape(bool extendedViewOpen);
    // Shows, raises and activates the window the user sees (the floating window in transparent
    // mode), and above it a modal box that is open.
    void bringToFront();

    FullScreenMode& fullScreen() { return fullScreen_; }
    const FullScreenMode& fullScreen() const { return fullScreen_; }
    TransparentMode& transparent() { return transparent_; }
    const TransparentMode& transparent() const { return transparent_; }
    // The portal's mode panel beside the picture; audio mode hides it and gives it back.
    bool rightPanelShown() const { return rightPanelShown_; }

    // On top: always (COMMON/ALLTOP) or while playing (COMMON/PLAYTOP); one excludes the other.
    void setOnTop(bool always, bool whilePlaying);
    void setAlwaysOnTop(bool on);
    bool alwaysOnTop() const { return alwaysOnTop_; }
    bool onTopWhilePlaying() const { return onTopWhilePlaying_; }
    // Playback started or stopped: on top while playing follows it.
    void setPlaying(bool playing);
    void setTopMost(bool topMost);

  private:
    void applyTopMost();
    void hideChrome(bool withPicture);

    ModeFrame f_;
    FullScreenMode fullScreen_;
    AudioMode audio_;
    TransparentMode transparent_;
    bool rightPanelShown_ = true;
    bool alwaysOnTop_ = false;
    bool onTopWhilePlaying_ = false;
    bool playing_ = false;
};

}  // namespace zt
