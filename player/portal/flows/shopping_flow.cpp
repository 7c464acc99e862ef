/*
 * Polls the shopping menu. For each non-empty item it answers, the tick stops the poll timer,
 * replaces the item, opens the shopping page in playPanel and restarts the poll at kPeriodMs.
 */
#include "player/portal/flows/shopping_flow.h"

#include "platform/timer_table.h"
#include "player/playback/playback_operations.h"
#include "player/portal/bridge/timer_ids.h"

namespace zt {

void ShoppingFlow::pick() {
    c_.hideConnectingOnceRunning();
    c_.call(ScriptCallId::GetShoppingCall);
    const QString item = c_.result().text.left(kContentIdChars);
    if (item.isEmpty()) {
        return;
    }
    c_.timers.kill(timer::kShoppingMenuPoll);
    c_.replaceItem(item);
    c_.host.startPage(portalUrl(PortalUrl::ShoppingPlay, c_.settings().site, {item}), nullptr);
    c_.window.setTitleSuffix(QString());
    c_.timers.start(timer::kShoppingMenuPoll, kPeriodMs);
    c_.host.refreshLayout();
}

}  // namespace zt
