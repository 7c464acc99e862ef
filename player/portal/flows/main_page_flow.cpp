/*
 * Polls the logo page for a main-page mode and, when one is named, sends modePanel there.
 */
#include "player/portal/flows/main_page_flow.h"

namespace zt {

void MainPageFlow::poll() {
    if (!c_.call(ScriptCallId::GetMainCallPage)) {
        return;
    }
    const QString mode = c_.result().text;
    if (mode.isEmpty()) {
        return;
    }
    c_.host.navigateMode(portalUrl(PortalUrl::MainWithMode, c_.settings().site, {mode}));
    c_.host.refreshLayout();
}

}  // namespace zt
