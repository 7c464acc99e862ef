// Live TV: the TV menu of modePanel (kind 2) is polled by timer 102; a requested programme
// that is not the one playing starts the TV page in playPanel. UI thread only.
#pragma once

#include "player/portal/flows/flow_context.h"

namespace zt {

class TvFlow {
  public:
    static constexpr int kPeriodAfterStartMs = 1000;

    explicit TvFlow(const FlowContext& context) : c_(context) {}

    // Timer 102: "GetTvCallFlag", "GetTvCall", "SetTvCallFlag", "GetTvType".
    void pick();

  private:
    FlowContext c_;
};

}  // namespace zt
