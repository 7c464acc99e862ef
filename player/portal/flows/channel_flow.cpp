#include "player/portal/flows/channel_flow.h"

#include "platform/timer_table.h"
#include "player/portal/bridge/timer_ids.h"

namespace zt {

void ChannelFlow::pick() {
    c_.hideConnectingOnceRunning();
    if (!c_.call(ScriptCallId::GetZtChannelPlayFile)) {
        return;
    }
    QString item = c_.result().text;
    const bool forced = item.isEmpty();
    if (forced) {
        c_.call(ScriptCallId::ForceGetZtChannelPlayFile);
        item = c_.result().text;
        if (item.isEmpty()) {
            return;
        }
    }
    item = item.left(kContentIdChars);
    if (!forced) {
        c_.call(ScriptCallId::ResetZtChannelPlayFile);
        if (item == c_.host.contentId()) {
            return;
        }
    }
    c_.timers.kill(timer::kChannelMenuPoll);
    c_.replaceItem(item);
    c_.host.startPage(portalUrl(PortalUrl::ChannelPlay, c_.settings().site, {item}), nullptr);
    c_.showConnecting(false);
    c_.host.showTitle(QString());
    c_.host.refreshLayout();
}

void ChannelFlow::pageLoaded() {
    if (c_.kinds.playKind() != PageKind::ChannelPage) {
        return;
    }
    const int subPage = c_.call(ScriptCallId::GetWebSubPage0) ? c_.result().intValue : 0;
    const bool ucc = c_.kinds.modeKind() == PageKind::ChannelMenu || subPage == 1;
    const PortalUrl list = ucc ? PortalUrl::UccList : PortalUrl::MovieList;
    const FlowSettings settings = c_.settings();
    const QString media =
        c_.host.firstListCell(portalUrl(list, settings.site, {c_.host.contentId()}),
                              QString::fromLatin1(portalUrlFormat(list).listTag));
    if (!media.isEmpty() &&
        c_.call(ScriptCallId::SetPlayAndSmiUcc, {media, QString(), QString()})) {
        c_.host.play();
    }
    if (settings.topMostWhilePlaying) {
        c_.host.makeTopMost();
    }
}

}  // namespace zt
