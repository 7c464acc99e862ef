// The one entry into the portal pages, as the portal-side classes see it: the named calls of
// the bridge's table and the result of the last call. The portal bridge implements it. UI
// thread only.
#pragma once

#include <QStringList>

#include "player/portal/bridge/script_calls.h"

namespace zt {

class PageCalls {
  public:
    virtual ~PageCalls() = default;
    // callPageScript of a named call: 1 if the call was made, 0 if it was refused. A made call
    // may still have no answer (empty results), so callers test the result.
    virtual int callPageScript(ScriptCallId id, QStringList args = {}) = 0;
    // The last call's result; cleared at the start of every call.
    virtual const ScriptResult& scriptResult() const = 0;
    // False when the last call was made but its page gave no answer in time (the page was
    // busy): its empty result is then no answer of the page. A refused call counts as answered.
    virtual bool lastCallAnswered() const { return true; }
};

}  // namespace zt
