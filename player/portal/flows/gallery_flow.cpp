/*
 * Starts one of the two gallery pages in playPanel for the gallery menu's pick. The item and its
 * page are each asked with the plain call first. The forcing call is made only when that answer is
 * empty. Only the item's answer decides whether the pick was forced, and a forced item skips the
 * reset and the same-item check.
 */
#include "player/portal/flows/gallery_flow.h"

#include "platform/timer_table.h"
#include "player/portal/bridge/timer_ids.h"
#include "player/portal/portal_playback.h"

namespace zt {

QString GalleryFlow::answerOrForced(ScriptCallId plain, ScriptCallId forcing, bool* forced) const {
    // Only the answer text is checked here, not whether the call was made.
    c_.call(plain);
    QString answer = c_.result().text;
    if (!answer.isEmpty()) {
        return answer;
    }
    c_.call(forcing);
    answer = c_.result().text;
    // This is set even when the forcing call also answers empty; pick then returns on the empty
    // item anyway.
    if (forced) {
        *forced = true;
    }
    return answer;
}

void GalleryFlow::pick() {
    c_.hideConnectingOnceRunning();
    bool forced = false;
    const QString item = answerOrForced(ScriptCallId::GetGalleryPlayFile,
                                        ScriptCallId::ForceGetGalleryPlayFile, &forced)
                             .left(kContentIdChars);
    if (item.isEmpty()) {
        return;
    }
    const QString page = answerOrForced(ScriptCallId::GetGalleryPlayPage,
                                        ScriptCallId::ForceGetGalleryPlayPage, nullptr);
    if (page.isEmpty()) {
        return;
    }
    if (!forced) {
        c_.call(ScriptCallId::ResetGalleryPlayFile);
        if (item == c_.item.contentId()) {
            return;
        }
    }
    // Killed before the page starts, so no further pick runs while the gallery page loads.
    c_.timers.kill(timer::kGalleryMenuPoll);
    c_.replaceItem(item);
    const PortalUrl url =
        page == QLatin1String("0") ? PortalUrl::GalleryPlay : PortalUrl::GalleryPlay2;
    c_.host.startPage(portalUrl(url, c_.settings().site, {item}), nullptr);
    c_.host.refreshLayout();
}

}  // namespace zt
