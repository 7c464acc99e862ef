/*
 * Builds every flow over one shared context; host_ is filled before context_ is built because
 * members start in declaration order and context_ refers to host_ and state_.
 */
#include "player/portal/flows/portal_flows.h"

namespace zt {

PortalFlows::PortalFlows(FlowParts parts, FlowHost host)
    : host_(std::move(host)),
      context_{parts.calls,  parts.timers, parts.kinds, parts.item, parts.router,
               parts.window, parts.lists,  host_,       state_},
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
