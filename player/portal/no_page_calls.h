// The page calls of a player without web panels: every call is refused, the result stays
// empty. UI thread only.
#pragma once

#include "player/portal/page_calls.h"

namespace zt {

class NoPageCalls : public PageCalls {
  public:
    int callPageScript(ScriptCallId, QStringList) override { return 0; }
    const ScriptResult& scriptResult() const override { return empty_; }

    // The one instance of the program.
    static PageCalls& instance() {
        static NoPageCalls none;
        return none;
    }

  private:
    ScriptResult empty_;
};

}  // namespace zt
