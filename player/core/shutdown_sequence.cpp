#include "player/core/shutdown_sequence.h"

#include <QWidget>

#include "platform/message_box.h"
#include "platform/timer_table.h"
#include "player/core/playlist_placement.h"
#include "player/core/settings_store.h"
#include "player/core/tray_icon.h"
#include "player/core/window_modes.h"
#include "player/core/window_rules.h"
#include "player/core/window_settings.h"
#include "player/playback/playback_router.h"
#include "player/playback/playlist/playlist_pane.h"
#include "player/portal/bridge/timer_ids.h"
#include "player/portal/portal_bridge.h"
#include "player/portal/portal_panels.h"
#include "player/portal/web_panel.h"

namespace zt {

void ShutdownSequence::start(bool ask) {
    if (closing_) {
        return;
    }
    // 1. The separate video-phone program ends with the player, if the user agrees.
    const bool taluvo = parts_.taluvoRunning();
    if (taluvo && ask) {
        const auto answer = platform::messageBox(
            &parts_.window,
            QStringLiteral("타루보(TALUVO)이 현재 실행중입니다. 진타로를 종료하시면 타루보도 "
                           "종료됩니다.\n\n진타로를 종료하시겠습니까?"),
            QStringLiteral("Question"), platform::MessageIcon::Question,
            platform::MessageButtons::OkCancel);
        if (answer != platform::MessageAnswer::Ok) {
            return;
        }
        parts_.closeTaluvo();
    }
    // 2. Placement, unless a mode has changed the rectangle.
    if (!parts_.extendedViewOpen() && !parts_.modes.anyActive()) {
        savePlacement();
    }
    // 3. From here on the window is going.
    closing_ = true;
    parts_.leaving();
    parts_.closeExtendedView();
    parts_.window.hide();
    // 4. Timers of playback, portal polling and the probe.
    platform::TimerTable& timers = parts_.timers;
    timers.kill(timer::kPlaybackTick);
    for (int id : timer::kPortalPolls) {
        timers.kill(id);
    }
    timers.kill(timer::kPortalProbe);
    // 5. Tray icon, exit log, volume.
    parts_.tray.remove();
    if (parts_.bridge) {
        parts_.bridge->sendExitLog();
    }
    saveVolume(parts_.store, parts_.router.volume());
    // 6. Playback and the play list.
    parts_.router.stopPlayback(StopReason::StopWithoutLogoPage);
    parts_.playList.saveDefaultList();
    // 7. The end comes with timer 999; the phone program is asked to close once more.
    timers.start(timer::kEndDialog, 500, [this] {
        finished_ = true;
        parts_.timers.killAll();
        parts_.window.close();
        parts_.finished();
    });
    if (taluvo) {
        parts_.closeTaluvo();
    }
}

void ShutdownSequence::finish() {
    if (!closing_) {
        parts_.leaving();
    }
    finished_ = true;
    parts_.finished();
}

void ShutdownSequence::savePlacement() {
    const QRect& screen = parts_.modes.fullScreen().screen();
    const QSize screenSize = screen.isValid() ? screen.size() : QSize(1024, 768);
    // Saved as the window is without the play list, which starts hidden: the next start must
    // not widen a window that already holds the pane's room.
    QRect placed = parts_.window.geometry();
    placed.setWidth(parts_.placement.widthWithoutPane(placed.width()));
    const SavedPlacement window = placementToSave(placed, screenSize);
    QRect webPanel;
    if (parts_.bridge) {
        const QRect client = parts_.bridge->panels().modePanel().widget()->geometry();
        webPanel = QRect(window.ex + client.left() + 14, window.sy + client.top(), client.width(),
                         client.height());
    }
    writeWindowPlacement(parts_.store, window, webPanel,
                         parts_.modes.transparent().textWindowRect());
}

}  // namespace zt
