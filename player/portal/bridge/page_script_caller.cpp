/*
 * Runs page-script calls one at a time through the injected Evaluate function. The name-based
 * call() clears the result, applies the refusal rules, builds the script text and converts the
 * answer by the requested type. The table-driven call() looks up its entry and forwards to it.
 * evaluate() skips the refusal rules but honours the same waiting flag.
 */
#include "player/portal/bridge/page_script_caller.h"

#include <QLoggingCategory>

namespace zt {

Q_LOGGING_CATEGORY(lcScript, "zintaro.portal.script", QtWarningMsg)

PageScriptCaller::PageScriptCaller(Evaluate evaluate) : evaluate_(std::move(evaluate)) {}

int PageScriptCaller::call(Panel panel, const QString& name, QStringList& args,
                           PageKindBits kindMask, ResultType type,
                           const BridgeReadiness& readiness) {
    result_.clear();
    BridgeReadiness state = readiness;
    // Folds in this caller's own in-flight call, so a timer run by evaluate_'s wait that calls
    // back in here is refused as CallWaiting.
    state.callWaiting = state.callWaiting || waiting_;
    lastRefusal_ = refusalFor(panel, kindMask, state);
    if (lastRefusal_ != Refusal::None) {
        qCDebug(lcScript) << name << "refused:" << refusalText(lastRefusal_);
        return 0;
    }
    const QString source = scriptCallSource(name, args);
    args.clear();
    if (source.isEmpty()) {
        qCWarning(lcScript) << "not a script function name:" << name;
        return 1;
    }
    waiting_ = true;
    const QVariant value = evaluate_ ? evaluate_(panel, source) : QVariant();
    waiting_ = false;
    if (type != ResultType::None) {
        storeScriptResult(value, type, result_);
    }
    return 1;
}

QVariant PageScriptCaller::evaluate(Panel panel, const QString& source) {
    if (waiting_ || !evaluate_) {
        return {};
    }
    waiting_ = true;
    const QVariant value = evaluate_(panel, source);
    waiting_ = false;
    return value;
}

int PageScriptCaller::call(ScriptCallId id, QStringList args, const BridgeReadiness& readiness) {
    const NamedScriptCall& entry = namedScriptCall(id);
    // A count that differs from the table is only logged; the call still goes out with the given
    // arguments.
    if (args.size() != entry.argCount) {
        qCWarning(lcScript) << entry.name << "takes" << entry.argCount << "arguments, got"
                            << args.size();
    }
    return call(entry.panel, QString::fromLatin1(entry.name), args, entry.kindMask, entry.result,
                readiness);
}

}  // namespace zt
