// The ordered shutdown of the main window.
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "platform/message_box.h"
#include "platform/timer_table.h"
#include "player/core/main_window.h"
#include "player/core/private_messages.h"
#include "player/core/settings_store.h"
#include "player/core/tray_icon.h"
#include "player/core/window_rules.h"
#include "player/playback/playlist/pane_width_rule.h"
#include "player/playback/playlist/playlist_pane.h"
#include "player/portal/portal_bridge.h"
#include "player/portal/portal_panels.h"
#include "player/portal/web_panel.h"

namespace zt {

void MainWindow::requestShutdown() {
    shutdown(true);
}

void MainWindow::shutdown(bool askAboutTaluvo) {
    if (closing_) {
        return;
    }
    // 1. The separate video-phone program ends with the player, if the user agrees.
    const bool taluvo = taluvoRunning && taluvoRunning();
    if (taluvo && askAboutTaluvo) {
        const auto answer = platform::messageBox(
            this,
            QStringLiteral("타루보(TALUVO)이 현재 실행중입니다. 진타로를 종료하시면 타루보도 "
                           "종료됩니다.\n\n진타로를 종료하시겠습니까?"),
            QStringLiteral("Question"), platform::MessageIcon::Question,
            platform::MessageButtons::OkCancel);
        if (answer != platform::MessageAnswer::Ok) {
            return;
        }
        closeTaluvo();
    }
    // 2. Placement, unless a mode has changed the rectangle.
    if (!extendedViewOpen_ && !modes_->anyActive()) {
        savePlacement();
    }
    // 3. From here on the window is going.
    closing_ = true;
    closeExtendedView();
    hide();
    // 4. Timers of playback, portal polling and the probe.
    timers_->kill(timer::kPlaybackTick);
    for (int id : timer::kPortalPolls) {
        timers_->kill(id);
    }
    timers_->kill(timer::kPortalProbe);
    // 5. Tray icon, exit log, volume.
    tray_->remove();
    if (bridge_) {
        bridge_->sendExitLog();
    }
    saveVolume(*store_, playback_->volume());
    // 6. Playback and the play list.
    playback_->stopPlayback(StopReason::StopWithoutLogoPage);
    playList_->saveDefaultList();
    // 7. The end comes with timer 999; the phone program is asked to close once more.
    timers_->start(timer::kEndDialog, 500, [this] { finishShutdown(); });
    if (taluvo) {
        closeTaluvo();
    }
}

void MainWindow::savePlacement() {
    const QRect& screen = modes_->fullScreen().screen();
    const QSize screenSize = screen.isValid() ? screen.size() : QSize(1024, 768);
    // Saved as the window is without the play list, which starts hidden: the next start must
    // not widen a window that already holds the pane's room.
    QRect placed = geometry();
    placed.setWidth(placement_->widthWithoutPane(placed.width()));
    const SavedPlacement window = placementToSave(placed, screenSize);
    QRect webPanel;
    if (portal_) {
        const QRect client = portal_->modePanel().widget()->geometry();
        webPanel = QRect(window.ex + client.left() + 14, window.sy + client.top(), client.width(),
                         client.height());
    }
    writeWindowPlacement(*store_, window, webPanel, modes_->transparent().textWindowRect());
}

void MainWindow::finishShutdown() {
    finished_ = true;
    timers_->killAll();
    close();
    onFinished();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (finished_) {
        event->accept();
        return;
    }
    // The system's close is the player's close command.
    event->ignore();
    raise();
    requestShutdown();
}

}  // namespace zt
