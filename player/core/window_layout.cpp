/*
 * Places the main window's children for its size and current mode, and picks which widget fills
 * the picture area. layout() depends on the modes and portal panels handed in after construction,
 * and does nothing until the modes exist. choosePicture() swaps the video pane and the portal's
 * play page, carrying the old picture area over to the new widget, then lays out again.
 * resizePicture() fits the window around a new picture size, or passes the request to transparent
 * mode's floating window. Every rectangle is bounded by availableArea().
 */
#include "player/core/window_layout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "player/core/playlist_placement.h"
#include "player/core/title_bar.h"
#include "player/core/window_modes.h"
#include "player/core/window_rules.h"
#include "player/playback/playlist/playlist_pane.h"
#include "player/playback/video_pane.h"
#include "player/portal/portal_panels.h"
#include "player/portal/web_panel.h"
#include "player/ui/audio_mode_bar.h"
#include "player/ui/control_bar.h"

namespace zt {

// Uses the window's own screen, else the primary screen; with neither, a fixed 1024 x 768
// rectangle at the origin, so callers always get a non-empty area.
QRect WindowLayout::availableArea() const {
    QScreen* s = p_.window.screen() ? p_.window.screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

void WindowLayout::keepOnScreen() {
    p_.window.setGeometry(keptOnScreen(p_.window.geometry(), availableArea()));
}

// The portal page counts as the picture only when a portal exists and the video pane is hidden;
// with no portal the video pane is returned even while hidden.
QWidget* WindowLayout::pictureWidget() const {
    if (portal_ && p_.videoPane.isHidden()) {
        return portal_->playPanel().widget();
    }
    return &p_.videoPane;
}

// Audio mode or no portal: only the video pane's visibility changes, and it is hidden exactly
// while audio mode is on.
void WindowLayout::choosePicture() {
    const bool audio = modes_->audioMode();
    if (!portal_ || audio) {
        p_.videoPane.setVisible(!audio);
        return;
    }
    // The portal's player page fills the picture area unless local media with a picture is
    // loaded.
    QWidget* page = portal_->playPanel().widget();
    const bool local = p_.localPicture();
    if (modes_->transparent().active() || modes_->fullScreen().active()) {
        return;  // the picture in use is not swapped under a mode
    }
    // The area is read from the outgoing widget before the swap, because pictureWidget() follows
    // the pane's hidden flag. It is then given to the incoming widget, so that widget appears in
    // the same place before layout() runs.
    const QRect area = pictureWidget()->geometry();
    p_.videoPane.setHidden(!local);
    page->setHidden(local);
    pictureWidget()->setGeometry(area);
    layout();
}

void WindowLayout::layout() {
    if (!modes_) {
        return;  // still being made
    }
    QWidget& window = p_.window;
    // Children sit inside a kBorder frame; e.g. an 800 x 600 window gives an inner rectangle at
    // (2,2) of 796 x 596.
    const QRect inner = window.rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
    QWidget* picture = pictureWidget();
    QWidget* mode = portal_ ? portal_->modePanel().widget() : nullptr;
    if (modes_->fullScreen().active()) {
        // The picture over the whole screen, a few pixels past each edge to hide its border.
        if (picture->parentWidget() == &window) {
            picture->setGeometry(-4, -4, window.width() + 8, window.height() + 8);
        }
        return;
    }
    if (modes_->audioMode()) {
        p_.audioBar.setGeometry(window.rect());  // the compact bar is the whole window
        return;
    }
    p_.titleBar.setGeometry(inner.left(), inner.top(), inner.width(), TitleBar::kHeight);
    const int top = inner.top() + TitleBar::kHeight;
    // QRect::bottom() is one less than top plus height, hence the +1: an inner rectangle from 2 of
    // height 596 has bottom() 597, so the control bar starts at 598 - ControlBar::kHeight.
    const int bottom = inner.bottom() + 1 - ControlBar::kHeight;
    p_.controlBar.setGeometry(inner.left(), bottom, inner.width(), ControlBar::kHeight);
    // right is an exclusive edge; panels are taken off it from the right, the mode panel first and
    // then the play list pane, and the picture gets the rest.
    int right = inner.right() + 1;
    if (mode) {
        // A hidden mode panel still gets a zero-width geometry, so it takes no space.
        const int w = modes_->rightPanelShown() ? kRightPanelWidth : 0;
        mode->setGeometry(right - w, top, w, bottom - top);
        mode->setVisible(modes_->rightPanelShown());
        right -= w;
    }
    const bool paneShown = p_.placement.playlistShown();
    if (paneShown) {
        constexpr int kPane = PlaylistPlacement::kPaneWidth;
        p_.playList.setGeometry(right - kPane, top, kPane, bottom - top);
        right -= kPane;
    }
    // Set on both branches, so a pane shown before is hidden here once placement says so.
    p_.playList.setVisible(paneShown);
    if (picture->parentWidget() == &window) {
        picture->setGeometry(inner.left(), top, right - inner.left(), bottom - top);
    }
}

void WindowLayout::resizePicture(QSize picture) {
    // Ignored in full screen and audio mode, where the window is not sized to the picture, and for
    // sizes with no width or height.
    if (modes_->fullScreen().active() || modes_->audioMode() || picture.width() <= 0 ||
        picture.height() <= 0) {
        return;
    }
    if (modes_->transparent().active()) {
        modes_->transparent().resizePicture(picture, availableArea());
        return;
    }
    // The helper gets the window's rectangle, the current picture area size, the wanted picture
    // size and the screen area, and returns the new window rectangle.
    p_.window.setGeometry(pictureSizedWindow(p_.window.geometry(), pictureWidget()->size(), picture,
                                             availableArea()));
}

}  // namespace zt
