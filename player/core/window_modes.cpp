/*
 * Implements the three window modes and the on-top rules of the main window. On entry each mode
 * object records what it must give back (the normal rectangle, the right panel's state, the main
 * window's rectangle) and returns it on leave. WindowModes fixes the order of steps: entering a
 * mode first leaves the modes it excludes, then hides the chrome, sets the geometry and relays out
 * through the frame. On-top is held in three flags that applyTopMost() folds into the window's
 * stay-on-top flag after every change. Full screen hides the cursor through the application's
 * override cursor stack, pairing each push with one restore.
 */
#include "player/core/window_modes.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include "player/core/command_table.h"
#include "player/core/window_rules.h"

namespace zt {

// An override cursor still installed when the mode object goes is removed, keeping the
// application's override stack balanced.
FullScreenMode::~FullScreenMode() {
    showCursor();
}

void FullScreenMode::enter(const QRect& normal, const QRect& screen) {
    active_ = true;
    normal_ = normal;
    screen_ = screen;
    // Resets the remembered cursor, so the first tick compares against a fresh value rather than
    // one from an earlier session.
    lastCursor_ = QPoint(-1, -1);
}

QRect FullScreenMode::leave() {
    active_ = false;
    showCursor();
    return normal_;
}

void FullScreenMode::tick(const QPoint& cursor) {
    if (!active_) {
        return;
    }
    // shouldHideCursor weighs the position against the previous tick's within the screen
    // rectangle; cursorHidden_ makes sure the override is pushed once however many ticks ask to
    // hide.
    const bool hide = shouldHideCursor(cursor, lastCursor_, screen_);
    lastCursor_ = cursor;
    if (hide && !cursorHidden_) {
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
        cursorHidden_ = true;
    } else if (!hide) {
        showCursor();
    }
}

// Does nothing unless an override of ours is installed, so leave(), tick() and the destructor can
// all call it.
void FullScreenMode::showCursor() {
    if (cursorHidden_) {
        QGuiApplication::restoreOverrideCursor();
        cursorHidden_ = false;
    }
}

QRect AudioMode::enter(const QRect& normal, bool rightPanelShown, const QRect& area) {
    active_ = true;
    normal_ = normal;
    rightPanelShown_ = rightPanelShown;
    // The compact rectangle is kAudioModeWidth x kAudioModeHeight centred in area; the caller
    // applies it to the window.
    return centred(QSize(kAudioModeWidth, kAudioModeHeight), area);
}

QRect AudioMode::leave() {
    active_ = false;
    return normal_;
}

// The floating window is made once, with no parent, and stays hidden until the mode starts; the
// zero-margin vertical layout lets the moved picture fill it.
TransparentMode::TransparentMode(const QString& title) : floating_(new QWidget) {
    floating_->setObjectName(QStringLiteral("transparentWindow"));
    floating_->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    floating_->setWindowTitle(title);
    floating_->setAutoFillBackground(true);
    QPalette palette = floating_->palette();
    palette.setColor(QPalette::Window, QColor(0x1e, 0x1e, 0x21));
    floating_->setPalette(palette);
    auto* layout = new QVBoxLayout(floating_);
    layout->setContentsMargins(0, 0, 0, 0);
}

TransparentMode::~TransparentMode() {
    // The floating window has no Qt parent, so it is deleted here by hand; delete on a null
    // pointer does nothing.
    delete floating_.data();
}

void TransparentMode::enter(QWidget& window, QWidget& picture, const QRect& available) {
    // A second entry would overwrite restore_ with the shrunk window's rectangle, so it returns
    // early.
    if (active_) {
        return;
    }
    active_ = true;
    restore_ = window.geometry();
    // The 430 x 250 default applies when T_RECT is not a valid rectangle.
    QRect placed = textWindowRect_.isValid() ? textWindowRect_ : QRect(0, 0, 430, 250);
    // T_RECT may come from a larger screen or a hand-edited file: the floating window is all
    // that is seen of the player in this mode, so it opens where it can be seen and reached.
    if (!available.isEmpty()) {
        // The size is first bounded by the available area, then keptOnScreen moves the rectangle
        // inside it; e.g. a 2000 x 1200 T_RECT on a 1920 x 1040 area becomes 1920 x 1040.
        placed = keptOnScreen(QRect(placed.topLeft(), placed.size().boundedTo(available.size())),
                              available);
    }
    floating_->setGeometry(placed);
    // Reparenting hides a widget, hence the explicit show() once the picture has joined the
    // layout.
    picture.setParent(floating_);
    floating_->layout()->addWidget(&picture);
    picture.show();
    floating_->show();
    // The main window stays shown but is nearly transparent and shrunk to 1 x 1; its minimum size
    // is cleared first, or the resize would be clamped.
    window.setWindowOpacity(1.0 / 255.0);
    window.setMinimumSize(0, 0);
    window.resize(1, 1);
}

void TransparentMode::leave(QWidget& window) {
    if (!active_) {
        return;
    }
    active_ = false;
    window.setWindowOpacity(254.0 / 255.0);
    // T_RECT is taken from wherever the user left the floating window, so the next entry opens
    // there.
    textWindowRect_ = floating_->geometry();
    floating_->hide();
    // Every direct child goes back, not just the picture, and each is shown again because
    // reparenting hid it.
    for (QWidget* child : floating_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setParent(&window);
        child->show();
    }
    // restore_ was saved on entry, before the 1 x 1 shrink.
    window.setGeometry(restore_);
}

void TransparentMode::resizePicture(const QSize& size, const QRect& available) {
    if (!active_ || size.isEmpty()) {
        return;
    }
    // The floating window keeps its position and takes the new size, then is moved back inside the
    // area if it spills over.
    floating_->setGeometry(keptOnScreen(QRect(floating_->pos(), size), available));
}

// ---- WindowModes

WindowModes::WindowModes(ModeFrame frame, const QString& title)
    : f_(std::move(frame)), transparent_(title) {}

bool WindowModes::anyActive() const {
    return fullScreen_.active() || audio_.active() || transparent_.active();
}

void WindowModes::hideChrome(bool withPicture) {
    // Only hides; each leave function shows the bars again, and layout() sets the play list's
    // visibility itself.
    for (QWidget* chrome : {&f_.titleBar, &f_.controlBar, &f_.playList}) {
        chrome->hide();
    }
    // Full screen keeps the picture; audio mode hides it too.
    if (withPicture) {
        f_.picture()->hide();
    }
    // The mode panel exists only with web panels.
    if (QWidget* panel = f_.modePanel()) {
        panel->hide();
    }
}

// ---- On top

void WindowModes::setTopMost(bool topMost) {
    QWidget& w = f_.window;
    // An unchanged flag makes no call, since setting the flag re-creates the native window.
    if (bool(w.windowFlags() & Qt::WindowStaysOnTopHint) == topMost) {
        return;
    }
    const bool wasVisible = w.isVisible();
    w.setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
    if (wasVisible) {
        w.show();  // a changed flag re-creates the native window hidden
    }
}

void WindowModes::applyTopMost() {
    // On top when always is set, or when the while-playing rule is set and playback runs; e.g.
    // while-playing on with playing_ false gives a normal window.
    setTopMost(alwaysOnTop_ || (onTopWhilePlaying_ && playing_));
}

// Both flags are taken as given here; the single setters and toggles below turn one off when the
// other goes on.
void WindowModes::setOnTop(bool always, bool whilePlaying) {
    alwaysOnTop_ = always;
    onTopWhilePlaying_ = whilePlaying;
    applyTopMost();
}

void WindowModes::setAlwaysOnTop(bool on) {
    alwaysOnTop_ = on;
    if (on) {
        onTopWhilePlaying_ = false;
    }
    applyTopMost();
}

void WindowModes::setPlaying(bool playing) {
    playing_ = playing;
    applyTopMost();
}

void WindowModes::toggleAlwaysOnTop() {
    setAlwaysOnTop(!alwaysOnTop_);
}

void WindowModes::toggleOnTopWhilePlaying() {
    onTopWhilePlaying_ = !onTopWhilePlaying_;
    if (onTopWhilePlaying_) {
        alwaysOnTop_ = false;
    }
    applyTopMost();
}

// ---- Full screen

void WindowModes::toggleFullScreen() {
    fullScreen_.active() ? leaveFullScreen() : enterFullScreen();
}

void WindowModes::enterFullScreen() {
    // Only with something to show (local or portal; the portal's game mode is later work) and
    // not from audio mode.
    if (fullScreen_.active() || audio_.active() || !f_.loaded()) {
        return;
    }
    // Transparent mode is left first, so the picture is back in the main window and the saved
    // rectangle is the restored one, not 1 x 1.
    leaveTransparentMode();
    QWidget& w = f_.window;
    // With no screen at all, the screen rectangle stored earlier is reused.
    QScreen* s = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    fullScreen_.enter(w.geometry(), s ? s->geometry() : fullScreen_.screen());
    hideChrome(false);
    w.setGeometry(fullScreen_.screen());
    w.showFullScreen();
    f_.relayout();
}

void WindowModes::leaveFullScreen() {
    if (!fullScreen_.active()) {
        return;
    }
    const QRect normal = fullScreen_.leave();
    // Only the title and control bars are shown here; the play list and mode panel get their
    // visibility back from relayout.
    f_.window.showNormal();
    f_.titleBar.show();
    f_.controlBar.show();
    f_.window.setGeometry(normal);
    f_.relayout();
}

// ---- Audio mode

void WindowModes::toggleAudioMode() {
    audio_.active() ? leaveAudioMode() : enterAudioMode();
}

void WindowModes::enterAudioMode() {
    if (audio_.active() || f_.closing()) {
        return;
    }
    // Full screen and transparent mode are left first, so the rectangle audio_.enter saves is the
    // normal window's.
    leaveFullScreen();
    leaveTransparentMode();
    const QRect compact = audio_.enter(f_.window.geometry(), rightPanelShown_, f_.availableArea());
    // The panel state is kept in audio_ and cleared here, so layout gives the mode panel no width
    // until audio mode ends.
    rightPanelShown_ = false;
    hideChrome(true);
    f_.audioBar.show();
    f_.window.setGeometry(compact);
    f_.relayout();
}

void WindowModes::bringToFront() {
    // In transparent mode the main window is a nearly invisible 1 x 1, so the floating window is
    // the one brought forward.
    QWidget* shown = transparent_.active() ? transparent_.floatingWindow() : &f_.window;
    shown->showNormal();
    shown->raise();
    shown->activateWindow();
    // A box the player is showing stays above the window it belongs to, where it can be seen.
    if (QWidget* box = QApplication::activeModalWidget()) {
        box->raise();
        box->activateWindow();
    }
}

bool WindowModes::escape(bool extendedViewOpen) {
    switch (
        escAction(fullScreen_.active(), transparent_.active(), extendedViewOpen, audio_.active())) {
        case EscAction::LeaveFullScreen:
            leaveFullScreen();
            break;
        case EscAction::LeaveTransparentMode:
            leaveTransparentMode();
            break;
        case EscAction::CloseExtendedView:
            return true;
        case EscAction::LeaveAudioMode:
            leaveAudioMode();
            break;
        case EscAction::None:
            break;
    }
    return false;
}

void WindowModes::leaveAudioMode() {
    if (!audio_.active()) {
        return;
    }
    const QRect normal = audio_.leave();
    f_.audioBar.hide();
    f_.audioList.hide();
    // Restored before relayout, which sizes and shows the mode panel by this flag.
    rightPanelShown_ = audio_.rightPanelShownBefore();
    f_.titleBar.show();
    f_.controlBar.show();
    f_.picture()->show();
    f_.window.setGeometry(normal);
    // Runs after the picture is shown, to swap in the portal page when no local picture is loaded.
    f_.choosePicture();
    f_.relayout();
}

// ---- Transparent mode

void WindowModes::toggleTransparentMode() {
    transparent_.active() ? leaveTransparentMode() : enterTransparentMode();
}

void WindowModes::enterTransparentMode() {
    // Refused in full screen; audio mode is left instead of refusing.
    if (transparent_.active() || fullScreen_.active() || f_.closing()) {
        return;
    }
    // The floating window shows the picture of the normal window, never the compact bar's.
    leaveAudioMode();
    // picture() is read after leaving audio mode, because choosePicture there can change which
    // widget is in use.
    transparent_.enter(f_.window, *f_.picture(), f_.availableArea());
}

void WindowModes::leaveTransparentMode() {
    if (!transparent_.active()) {
        return;
    }
    // leave() restores the geometry; relayout then places the returned picture among the bars.
    transparent_.leave(f_.window);
    f_.relayout();
}

}  // namespace zt
