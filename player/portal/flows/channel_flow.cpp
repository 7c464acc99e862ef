/*
 * Turns a pick in the channel menu into a channel page in playPanel and, once that page has
 * loaded, gives it its media. pick asks the menu page for its picked item and falls back to a
 * forced item when the plain answer is empty. On a new item it kills the menu poll, replaces the
 * current item and navigates playPanel. pageLoaded acts only on a channel page; it picks the UCC
 * list or the film list and sends the play command.
 */
#include "player/portal/flows/channel_flow.h"

#include "platform/timer_table.h"
#include "player/playback/playback_operations.h"
#include "player/portal/bridge/timer_ids.h"
#include "player/portal/portal_playback.h"

namespace zt {

void ChannelFlow::pick() {
    c_.hideConnectingOnceRunning();
    // When this call could not be made, nothing changes and the menu poll keeps running.
    if (!c_.call(ScriptCallId::GetZtChannelPlayFile)) {
        return;
    }
    QString item = c_.result().text;
    // An empty plain answer means no ordinary pick waits. A forced item skips the reset and the
    // same-item check, so it starts again even while it plays.
    const bool forced = item.isEmpty();
    if (forced) {
        c_.call(ScriptCallId::ForceGetZtChannelPlayFile);
        item = c_.result().text;
        if (item.isEmpty()) {
            return;
        }
    }
    // The item is cut to contentId's length first, so the comparison with contentId below matches
    // what replaceItem stores.
    item = item.left(kContentIdChars);
    if (!forced) {
        c_.call(ScriptCallId::ResetZtChannelPlayFile);
        if (item == c_.item.contentId()) {
            return;
        }
    }
    // Killed before the page starts, so no further pick runs while the channel page loads.
    c_.timers.kill(timer::kChannelMenuPoll);
    c_.replaceItem(item);
    c_.host.startPage(portalUrl(PortalUrl::ChannelPlay, c_.settings().site, {item}), nullptr);
    c_.showConnecting(false);
    c_.window.setTitleSuffix(QString());
    c_.host.refreshLayout();
}

void ChannelFlow::pageLoaded() {
    if (c_.kinds.playKind() != PageKind::ChannelPage) {
        return;
    }
    // When this call gets no answer, the sub-page counts as 0. The UCC list is read when modePanel
    // shows the channel menu or the sub-page is 1; otherwise the film list is read.
    const int subPage = c_.call(ScriptCallId::GetWebSubPage0) ? c_.result().intValue : 0;
    const bool ucc = c_.kinds.modeKind() == PageKind::ChannelMenu || subPage == 1;
    const PortalUrl list = ucc ? PortalUrl::UccList : PortalUrl::MovieList;
    const FlowSettings settings = c_.settings();
    const QString media = c_.firstListCell(portalUrl(list, settings.site, {c_.item.contentId()}),
                                           QString::fromLatin1(portalUrlFormat(list).listTag));
    // The item counts as playing only when the list had a row and the play command was made.
    if (!media.isEmpty() &&
        c_.call(ScriptCallId::SetPlayAndSmiUcc, {media, QString(), QString()})) {
        c_.item.play();
    }
    if (settings.topMostWhilePlaying) {
        c_.host.makeTopMost();
    }
}

}  // namespace zt
