// PageScriptCaller: callPageScript without the browser. It applies the refusal rules, clears the
// result, turns the call into script text, hands it to the browser side (an Evaluate function:
// the web panel's runJavaScript and its wait) and converts the answer. UI thread only.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "player/portal/bridge/script_calls.h"

namespace zt {

class PageScriptCaller {
  public:
    // Runs `source` in `panel`'s page and returns its value: invalid for undefined, null, a
    // missing function, a script error or a panel without a page.
    using Evaluate = std::function<QVariant(Panel panel, const QString& source)>;

    explicit PageScriptCaller(Evaluate evaluate);

    // 1 if the call was made, 0 if it was refused (without touching the page). The result is
    // cleared first in every case, so a refused or failed call leaves it empty or zero; a made
    // call empties `args`. 1 only says that the call was attempted: callers test the result.
    // A call asked for while another waits for its answer (from a timer run by that wait) is
    // refused; the polling caller tries again on its next tick.
    int call(Panel panel, const QString& name, QStringList& args, PageKindBits kindMask,
             ResultType type, const BridgeReadiness& readiness);
    // The named call of the table with its panel, mask and result type.
    int call(ScriptCallId id, QStringList args, const BridgeReadiness& readiness);
    // `source` as it stands in `panel`'s page, under the one-call-at-a-time rule only (for
    // checks and diagnosis); invalid when refused, as for any call that gets no answer.
    QVariant evaluate(Panel panel, const QString& source);

    const ScriptResult& result() const { return result_; }
    // Why the last call was refused (Refusal::None when it was made).
    Refusal lastRefusal() const { return lastRefusal_; }
    bool waiting() const { return waiting_; }

  private:
    Evaluate evaluate_;
    ScriptResult result_;
    Refusal lastRefusal_ = Refusal::None;
    bool waiting_ = false;  // a call is inside evaluate_
};

}  // namespace zt
