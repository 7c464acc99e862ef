/*
 * Holds the helpers every flow builds on: a page call that reports whether it was made, settings
 * read at the moment a flow runs, the connecting notice, the stop command and the template-list
 * lookup. replaceItem stops playback before it changes contentId, so the old item is stopped while
 * it is still the current one.
 */
#include "player/portal/flows/flow_context.h"

#include "player/playback/playback_router.h"
#include "player/portal/bridge/xml_list_loader.h"
#include "player/portal/portal_playback.h"

namespace zt {

bool FlowContext::call(ScriptCallId id, QStringList args) const {
    // A nonzero return from callPageScript counts as made. The answer itself is then read through
    // result().
    return calls.callPageScript(id, std::move(args)) != 0;
}

FlowSettings FlowContext::settings() const {
    // Without a settings provider, the flows work with default-constructed settings.
    return host.settings ? host.settings() : FlowSettings{};
}

void FlowContext::hideConnectingOnceRunning() const {
    if (!item.connectingShown()) {
        return;
    }
    // The notice goes only when the call was made and the play status is nonzero. An unanswered
    // call keeps the notice up.
    if (call(ScriptCallId::GetPlayStatus) && result().intValue != 0) {
        item.hideConnecting();
    }
}

void FlowContext::showConnecting(bool film) const {
    const QString system = QStringLiteral("시스템");
    if (film) {
        window.showStatusMessage(system,
                                 QStringLiteral("서버에 접속 중입니다. 잠시만 기다려 주십시요."));
        item.showConnecting(QStringLiteral("동영상 서버에 접속중입니다."));
        return;
    }
    window.showStatusMessage(
        system,
        QStringLiteral("서버에 접속 중입니다. 네트워크의 상태에 따라 시간이 걸릴 수 있습니다."));
    item.showConnecting(
        QStringLiteral("서버에 접속중입니다. \n 네트워크의 사정에 따라 시간이 걸릴 수 있습니다. "
                       "\n 잠시만 기다려주십시요."));
}

void FlowContext::stop() const {
    if (router.portalActive()) {
        item.stopPlayback(StopReason::StopWithoutLogoPage);  // the caller navigates playPanel next
    } else {
        router.stopPlayback(StopReason::Stop);
    }
}

void FlowContext::replaceItem(const QString& picked) const {
    stop();
    // The cut is repeated here, so a caller passing a longer text still stores at most
    // kContentIdChars characters.
    item.setContentId(picked.left(kContentIdChars));
}

QString FlowContext::firstListCell(const QString& url, const QString& tag) const {
    // A list that fails to load gives empty text, which the flows treat the same as a list without
    // a row.
    return lists.load(url, tag) ? lists.cell(0, 0) : QString();
}

}  // namespace zt
