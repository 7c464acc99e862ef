// The logo page in playPanel (kind 0, timer 107) may ask for a mode of the main page: modePanel
// is then sent to that mode of the portal's main page. UI thread only.
#pragma once

#include "player/portal/flows/flow_context.h"

namespace zt {

class MainPageFlow {
  public:
    explicit MainPageFlow(const FlowContext& context) : c_(context) {}

    // Timer 107: "GetMainCallPage" (refused while playPanel is not ready).
    void poll();

  private:
    FlowContext c_;
};

}  // namespace zt
