/*
 * Runs a game in playPanel from start to end. pick takes a flagged game path from the menu page,
 * and pageLoaded shows the game's name and starts the end poll. pollEnd stops the game and returns
 * playPanel to the logo page once the page sets its end flag. The end poll kills itself when
 * playPanel no longer shows a game page.
 */
#include "player/portal/flows/game_flow.h"

#include "platform/timer_table.h"
#include "player/playback/playback_operations.h"
#include "player/portal/bridge/timer_ids.h"

namespace zt {

void GameFlow::pick() {
    // The flag must be answered and positive. A value of 0 or no answer means no game call waits.
    if (!c_.call(ScriptCallId::GetGameCallFlag) || c_.result().intValue <= 0) {
        return;
    }
    c_.call(ScriptCallId::GetGameCall);
    const QString path = c_.result().text.left(kContentIdChars);
    if (path.isEmpty()) {
        return;
    }
    // The flag is cleared in the page, so the same game call is not picked up again on the next
    // tick.
    c_.call(ScriptCallId::SetGameCallFlag, {QStringLiteral("0")});
    c_.replaceItem(path);
    // Uses navigatePlay rather than startPage, so localMode stays as it was.
    c_.host.navigatePlay(portalUrl(PortalUrl::GamePlay, c_.settings().site, {path}));
    c_.window.showStatusMessage(
        QStringLiteral("시스템"),
        QStringLiteral("서버에 접속 중입니다. 네트워크의 상태에 따라 시간이 걸릴 수 있습니다."));
    c_.window.setTitleSuffix(QString());
    c_.host.focusPlayPanel();
}

void GameFlow::pageLoaded() {
    c_.call(ScriptCallId::GetGameName);
    const QString name = c_.result().text.left(kContentIdChars);
    if (!name.isEmpty()) {
        c_.window.showStatusMessage(QStringLiteral("게임"), name);
        c_.window.setTitleSuffix(name);
    }
    c_.host.refreshLayout();
    // The end poll is started only once the game page has loaded.
    c_.timers.start(timer::kGameEndPoll, kEndPeriodMs);
}

void GameFlow::pollEnd() {
    // When the game page is left some other way, the poll just ends, without a stop.
    if (c_.kinds.playKind() != PageKind::GamePage) {
        c_.timers.kill(timer::kGameEndPoll);
        return;
    }
    // Only an answered end flag of exactly 1 ends the game.
    if (!c_.call(ScriptCallId::GetEndGameFlag) || c_.result().intValue != 1) {
        return;
    }
    c_.timers.kill(timer::kGameEndPoll);
    c_.stop();
    c_.host.returnToLogoPage();
    // After the stop, which clears the status line.
    c_.window.showStatusMessage(QStringLiteral("상태"),
                                QStringLiteral("게임을 종료합니다. 잠시만 기다려주세요."));
}

}  // namespace zt
