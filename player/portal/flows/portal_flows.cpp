#include "player/portal/flows/portal_flows.h"

namespace zt {

PortalFlows::PortalFlows(PageCalls& calls, platform::TimerTable& timers, const PageKinds& kinds,
                         FlowHost host)
    : host_(std::move(host)),
      context_{calls, timers, kinds, host_, state_},
      film_(context_),
      tv_(context_),
      game_(context_),
      channel_(context_),
      gallery_(context_),
      shopping_(context_),
      mainPage_(context_),
      remote_(context_),
      localAudio_(context_) {}

}  // namespace zt
