#include "player/portal/bridge/page_script_caller.h"

#include <QLoggingCategory>

namespace zt {

Q_LOGGING_CATEGORY(lcScript, "zintaro.portal.script", QtWarningMsg)

PageScriptCaller::PageScriptCaller(Evaluate evaluate) : evaluate_(std::move(evaluate)) {}

int PageScriptCaller::call(Panel panel, const QString& name, QStringList& args, int kindMask,
                           ResultType type, const BridgeReadiness& readiness) {
    result_.clear();
    BridgeReadiness state = readiness;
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

int PageScriptCaller::call(ScriptCallId id, QStringList args, const BridgeReadiness& readiness) {
    const ScriptCallSpec& spec = scriptCallSpec(id);
    if (args.size() != spec.argCount) {
        qCWarning(lcScript) << spec.name << "takes" << spec.argCount << "arguments, got"
                            << args.size();
    }
    return call(spec.panel, QString::fromLatin1(spec.name), args, spec.kindMask, spec.result,
                readiness);
}

}  // namespace zt
