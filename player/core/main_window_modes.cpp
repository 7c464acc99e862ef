// How the main window enters and leaves its modes (the modes' own state is in
// window_modes.h), and the on-top rules.
#include <QGuiApplication>
#include <QScreen>

#include "platform/timer_table.h"
#include "player/core/main_window.h"
#include "player/core/private_messages.h"
#include "player/core/title_bar.h"
#include "player/core/window_rules.h"
#include "player/playback/playlist/playlist_pane.h"
#include "player/portal/portal_panels.h"
#include "player/portal/web_panel.h"
#include "player/ui/audio_list_popup.h"
#include "player/ui/audio_mode_bar.h"
#include "player/ui/control_bar.h"

namespace zt {

// ---- On top

void MainWindow::setTopMost(bool topMost) {
    // If the flag already matches, this returns before setWindowFlag, which would otherwise hide
    // the native window and show it again.
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == topMost) {
        return;
    }
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
    if (wasVisible) {
        show();  // a changed flag re-creates the native window hidden
    }
}

void MainWindow::applyTopMost() {
    // The window stays on top either always, or only while playing with the on-top-while-playing
    // choice. For example, with alwaysOnTop_ false, onTopWhilePlaying_ true and playing_ false,
    // the result is false.
    setTopMost(alwaysOnTop_ || (onTopWhilePlaying_ && playing_));
}

// The two on-top choices exclude each other: switching one on clears the other before the rule is
// applied.
void MainWindow::toggleAlwaysOnTop() {
    alwaysOnTop_ = !alwaysOnTop_;
    if (alwaysOnTop_) {
        onTopWhilePlaying_ = false;
    }
    applyTopMost();
}

void MainWindow::toggleOnTopWhilePlaying() {
    onTopWhilePlaying_ = !onTopWhilePlaying_;
    if (onTopWhilePlaying_) {
        alwaysOnTop_ = false;
    }
    applyTopMost();
}

// ---- Full screen

void MainWindow::toggleFullScreen() {
    if (fullScreen_.active()) {
        leaveFullScreen();
    } else {
        enterFullScreen();
    }
}

void MainWindow::enterFullScreen() {
    // Only with something to show (local or portal; the portal's game mode is later work) and
    // not from audio mode.
    if (fullScreen_.active() || audio_.active() || !playback_->isLoaded()) {
        return;
    }
    leaveTransparentMode();
    // If the window has no screen, the primary screen is used. With no screen at all, the
    // rectangle already held by fullScreen_ is used.
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    fullScreen_.enter(geometry(), s ? s->geometry() : fullScreen_.screen());
    // The play list is hidden here, but leaveFullScreen shows only the title bar and control bar
    // again, so the play list stays hidden afterwards.
    for (QWidget* chrome : {static_cast<QWidget*>(titleBar_), static_cast<QWidget*>(controlBar_),
                            static_cast<QWidget*>(playList_)}) {
        chrome->hide();
    }
    if (portal_) {
        portal_->modePanel().widget()->hide();
    }
    setGeometry(fullScreen_.screen());
    showFullScreen();
    layoutChildren();
}

void MainWindow::leaveFullScreen() {
    if (!fullScreen_.active()) {
        return;
    }
    const QRect normal = fullScreen_.leave();
    showNormal();
    titleBar_->show();
    controlBar_->show();
    setGeometry(normal);
    layoutChildren();
}

// ---- Audio mode

void MainWindow::toggleAudioMode() {
    if (audio_.active()) {
        leaveAudioMode();
    } else {
        enterAudioMode();
    }
}

// Full screen and transparent mode are closed first. audio_ keeps the normal rectangle and whether
// the right panel was shown, so leaveAudioMode can restore both.
void MainWindow::enterAudioMode() {
    if (audio_.active() || closing_) {
        return;
    }
    leaveFullScreen();
    leaveTransparentMode();
    const QRect compact = audio_.enter(geometry(), rightPanelShown_, availableArea());
    rightPanelShown_ = false;
    for (QWidget* child : {static_cast<QWidget*>(titleBar_), static_cast<QWidget*>(controlBar_),
                           static_cast<QWidget*>(playList_), pictureWidget()}) {
        child->hide();
    }
    if (portal_) {
        portal_->modePanel().widget()->hide();
    }
    audioBar_->show();
    setGeometry(compact);
    layoutChildren();
    refreshBars();
}

// The right panel's state comes back from audio_. choosePicture runs before layoutChildren so the
// layout places the chosen picture.
void MainWindow::leaveAudioMode() {
    if (!audio_.active()) {
        return;
    }
    const QRect normal = audio_.leave();
    audioBar_->hide();
    audioListPopup_->hide();
    rightPanelShown_ = audio_.rightPanelShownBefore();
    titleBar_->show();
    controlBar_->show();
    pictureWidget()->show();
    setGeometry(normal);
    choosePicture();
    layoutChildren();
}

// ---- Transparent mode

void MainWindow::toggleTransparentMode() {
    if (transparent_->active()) {
        leaveTransparentMode();
    } else {
        enterTransparentMode();
    }
}

void MainWindow::enterTransparentMode() {
    // Transparent mode cannot start from full screen. enterFullScreen, by contrast, leaves
    // transparent mode itself, so full screen wins either way.
    if (transparent_->active() || fullScreen_.active() || closing_) {
        return;
    }
    // The floating window shows the picture of the normal window, never the compact bar's.
    leaveAudioMode();
    transparent_->enter(*this, *pictureWidget());
}

void MainWindow::leaveTransparentMode() {
    if (!transparent_->active()) {
        return;
    }
    transparent_->leave(*this);
    layoutChildren();
}

}  // namespace zt
