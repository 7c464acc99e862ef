#include "player/portal/flows/shopping_flow.h"

#include "platform/timer_table.h"

namespace zt {

void ShoppingFlow::pick() {
    c_.hideConnectingOnceRunning();
    c_.call(ScriptCallId::GetShoppingCall);
    const QString item = c_.result().text.left(kContentIdChars);
    if (item.isEmpty()) {
        return;
    }
    c_.timers.kill(kTimer);
    c_.replaceItem(item);
    c_.host.startPage(portalUrl(PortalUrl::ShoppingPlay, c_.settings().site, {item}), nullptr);
    c_.host.showTitle(QString());
    c_.timers.start(kTimer, kPeriodMs);
    c_.host.refreshLayout();
}

}  // namespace zt
