// Shopping: the shopping menu of modePanel (kind 16, timer 105) starts the shopping page in
// playPanel for every non-empty answer (the page answers an item once). UI thread only.
#pragma once

#include "player/portal/flows/flow_context.h"

namespace zt {

class ShoppingFlow {
  public:
    static constexpr int kPeriodMs = 1000;

    explicit ShoppingFlow(const FlowContext& context) : c_(context) {}

    // Timer 105: "GetShoppingCall".
    void pick();

  private:
    FlowContext c_;
};

}  // namespace zt
