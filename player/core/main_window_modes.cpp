// The window modes of the main window: full screen, audio mode, transparent mode and the
// on-top rules.
#include <QGuiApplication>
#include <QScreen>

#include "platform/timer_table.h"
#include "player/core/main_window.h"
#include "player/core/private_messages.h"
#include "player/core/title_bar.h"
#include "player/core/window_rules.h"
#include "player/portal/portal_panels.h"
#include "player/portal/web_panel.h"

namespace zt {

// ---- On top

void MainWindow::setTopMost(bool topMost) {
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
    setTopMost(alwaysOnTop_ || (onTopWhilePlaying_ && playing_));
}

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
    if (displayMode_ == 2) {
        leaveFullScreen();
    } else {
        enterFullScreen();
    }
}

void MainWindow::enterFullScreen() {
    // Only with something to show (local or portal; the portal's game mode is later work) and
    // not from audio mode.
    if (displayMode_ == 2 || audioMode_ || !playback_->isLoaded()) {
        return;
    }
    if (transparentMode_) {
        leaveTransparentMode();
    }
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    screenRect_ = s ? s->geometry() : screenRect_;
    normalRect_ = geometry();
    displayMode_ = 2;
    titleBar_->hide();
    controlBar_->hide();
    playList_->hide();
    if (portal_) {
        portal_->modePanel().widget()->hide();
    }
    lastCursorPos_ = QCursor::pos();
    setGeometry(screenRect_);
    showFullScreen();
    layoutChildren();
}

void MainWindow::leaveFullScreen() {
    if (displayMode_ != 2) {
        return;
    }
    displayMode_ = 0;
    if (cursorHidden_) {
        QGuiApplication::restoreOverrideCursor();
        cursorHidden_ = false;
    }
    showNormal();
    titleBar_->show();
    controlBar_->show();
    setGeometry(normalRect_);
    layoutChildren();
}

// ---- Audio mode

void MainWindow::toggleAudioMode() {
    if (audioMode_) {
        leaveAudioMode();
    } else {
        enterAudioMode();
    }
}

void MainWindow::enterAudioMode() {
    if (audioMode_ || closing_) {
        return;
    }
    leaveFullScreen();
    if (transparentMode_) {
        leaveTransparentMode();
    }
    normalRect_ = geometry();
    rightPanelShownBeforeAudio_ = rightPanelShown_;
    rightPanelShown_ = false;
    audioMode_ = true;
    for (QWidget* child :
         {static_cast<QWidget*>(titleBar_), controlBar_, playList_, pictureWidget()}) {
        child->hide();
    }
    if (portal_) {
        portal_->modePanel().widget()->hide();
    }
    audioBar_->show();
    setGeometry(centred(QSize(kAudioModeWidth, kAudioModeHeight), availableArea()));
    layoutChildren();
}

void MainWindow::leaveAudioMode() {
    if (!audioMode_) {
        return;
    }
    audioMode_ = false;
    audioBar_->hide();
    rightPanelShown_ = rightPanelShownBeforeAudio_;
    titleBar_->show();
    controlBar_->show();
    pictureWidget()->show();
    setGeometry(normalRect_);
    layoutChildren();
}

// ---- Transparent mode

void MainWindow::toggleTransparentMode() {
    if (transparentMode_) {
        leaveTransparentMode();
    } else {
        enterTransparentMode();
    }
}

void MainWindow::enterTransparentMode() {
    if (transparentMode_ || displayMode_ == 2 || closing_) {
        return;
    }
    QWidget* picture = pictureWidget();
    transparentRestoreRect_ = geometry();
    transparentMode_ = true;
    floating_->setGeometry(textWindowRect_.isValid() ? textWindowRect_ : QRect(0, 0, 430, 250));
    picture->setParent(floating_);
    picture->setGeometry(floating_->rect());
    picture->show();
    floating_->show();
    // Practically invisible: alpha 1 of 255 and the smallest size.
    setWindowOpacity(1.0 / 255.0);
    setMinimumSize(0, 0);
    resize(1, 1);
}

void MainWindow::leaveTransparentMode() {
    if (!transparentMode_) {
        return;
    }
    setWindowOpacity(254.0 / 255.0);
    transparentMode_ = false;
    textWindowRect_ = floating_->geometry();
    floating_->hide();
    for (QWidget* child : floating_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setParent(this);
        child->show();
    }
    setGeometry(transparentRestoreRect_);
    layoutChildren();
}

}  // namespace zt
