// Starts a command handed to the player: a media path goes to the play list, a "remote:"
// command starts its film, TV programme, channel item, game or portal page (remote_command.h).
// UI thread only.
#pragma once

#include "player/portal/flows/flow_context.h"

namespace zt {

class RemoteStartFlow {
  public:
    explicit RemoteStartFlow(const FlowContext& context) : c_(context) {}

    // An empty command does nothing; any other first stops what plays.
    void start(const QString& command);

  private:
    FlowContext c_;
};

}  // namespace zt
