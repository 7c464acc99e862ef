// The channel (UCC): the channel menu of modePanel (kind 8, timer 104) starts a channel page in
// playPanel; an item the page forces starts again even while it plays. The loaded channel page
// (timer 110) gets its media from the UCC or the film list. UI thread only.
#pragma once

#include "player/portal/flows/flow_context.h"

namespace zt {

class ChannelFlow {
  public:
    explicit ChannelFlow(const FlowContext& context) : c_(context) {}

    // Timer 104: "GetZtChannelPlayFile", else the forced "ForceGetZtChannelPlayFile".
    void pick();
    // Timer 110, once after a channel page (kind 8) loaded: "GetWebSubPage0" and the list.
    void pageLoaded();

  private:
    FlowContext c_;
};

}  // namespace zt
