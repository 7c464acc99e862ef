/*
 * Polls the TV menu through a flag handshake: only a raised flag leads to reading the item and
 * lowering the flag. Only an item other than the one playing, with a TV type, restarts the TV page
 * in playPanel and the poll timer.
 */
#include "player/portal/flows/tv_flow.h"

#include "platform/timer_table.h"
#include "player/playback/playback_operations.h"
#include "player/portal/bridge/timer_ids.h"
#include "player/portal/portal_playback.h"

namespace zt {

void TvFlow::pick() {
    c_.hideConnectingOnceRunning();
    if (!c_.call(ScriptCallId::GetTvCallFlag) || c_.result().intValue <= 0) {
        return;
    }
    c_.call(ScriptCallId::GetTvCall);
    const QString item = c_.result().text.left(kContentIdChars);
    if (item.isEmpty() || !c_.call(ScriptCallId::SetTvCallFlag, {QStringLiteral("0")})) {
        return;
    }
    // The flag is already lowered here, so a repeated request for the playing item is used up
    // without restarting it.
    if (item == c_.item.contentId() || !c_.call(ScriptCallId::GetTvType)) {
        return;
    }
    c_.state.tvType = c_.result().intValue;

    c_.timers.kill(timer::kTvMenuPoll);
    c_.replaceItem(item);
    const FlowSettings settings = c_.settings();
    UrlValues values = fontQueryValues(settings.remoteFont, settings.captionLanguage);
    values << item << c_.state.tvType;
    c_.host.startPage(portalUrl(PortalUrl::TvPlay, settings.site, values), nullptr);
    c_.showConnecting(false);
    c_.timers.start(timer::kTvMenuPoll, kPeriodAfterStartMs);
    c_.window.setTitleSuffix(QString());
    c_.host.refreshLayout();
}

}  // namespace zt
