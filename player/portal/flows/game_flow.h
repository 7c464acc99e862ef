// Games: the game menu of modePanel (kind 4, timer 103) starts a game page in playPanel and
// gives it the keyboard; the loaded game page (timer 109) names the game; timer 20 watches the
// page's end button and returns playPanel to the logo page. UI thread only.
#pragma once

#include "player/portal/flows/flow_context.h"

namespace zt {

class GameFlow {
  public:
    static constexpr int kEndPeriodMs = 1000;

    explicit GameFlow(const FlowContext& context) : c_(context) {}

    // Timer 103: "GetGameCallFlag", "GetGameCall", "SetGameCallFlag".
    void pick();
    // Timer 109, once after a game page (kind 4) loaded: "GetGameName", then timer 20.
    void pageLoaded();
    // Timer 20: "GetEndGameFlag" while the game page is shown.
    void pollEnd();

  private:
    FlowContext c_;
};

}  // namespace zt
