// PageScriptBridge: the browser half of callPageScript for one web panel's page. It runs the
// call's script text with runJavaScript and waits for the answer in a local event loop that
// leaves user input queued, for at most a time limit, so a page that never answers cannot hang
// the window. The web engine stays out of this header. UI thread only.
//
// A web panel owns one bridge over its view's page; the main window's one PageScriptCaller
// reaches the panels through panelEvaluator(), so that its refusal rules and its
// one-call-at-a-time rule cover all three panels.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

#include "player/portal/bridge/page_script_caller.h"
#include "player/portal/bridge/script_calls.h"

class QWebEnginePage;

namespace zt {

struct PageScriptState;

class PageScriptBridge {
  public:
    // Long enough for a loaded machine to answer a call (a call normally takes well under
    // 10 ms), short enough that the window does not look dead while a page hangs.
    static constexpr int kDefaultTimeLimitMs = 2000;

    // `page` is not owned; the bridge notices when it goes away. It also lets calls start the
    // page's media (a call is no user gesture, and the page's player is steered only by calls).
    explicit PageScriptBridge(QWebEnginePage* page);
    ~PageScriptBridge();
    PageScriptBridge(const PageScriptBridge&) = delete;
    PageScriptBridge& operator=(const PageScriptBridge&) = delete;

    // `name(args...)` in the page, the answer converted to `type` (the slot of a value that
    // does not convert stays cleared). Empty, 0 and 0.0 for a missing function, a script
    // error, no answer within the time limit, a page without a document, a renderer that
    // ended, and a call made while another call waits (see evaluate()).
    ScriptResult callPageScript(const QString& name, QStringList args, ResultType type);

    // Runs `source` in the page's main world and returns its value as runJavaScript gives it;
    // invalid when there is no answer. Returns at once, invalid, when:
    //  - the page is gone, has not finished loading a document yet, or its renderer ended;
    //  - an earlier call of this page got no answer within the limit and its answer has not
    //    come yet (the renderer is busy; waiting again would only stall the window again);
    //  - any bridge is already waiting for an answer (calls are not nested: timers run during
    //    the wait, and a nested wait would hold the outer one).
    QVariant evaluate(const QString& source);

    // The PageScriptCaller's browser side for this bridge.
    PageScriptCaller::Evaluate evaluator();

    void setTimeLimit(int ms);
    int timeLimit() const;

    // A document has finished loading (successfully or not) and its renderer still runs.
    bool hasDocument() const;
    // The last call got its page's answer (an undefined one included); false when it got
    // none: refused here, past the time limit, or the page gone.
    bool lastCallAnswered() const;
    // Which finished load the page shows: another number after every load.
    quint64 documentSerial() const;
    // "JSCall Error:\n" and the reason of the last call that got no answer (empty until one
    // fails). For diagnosis only, never shown.
    const QString& lastError() const;

  private:
    std::shared_ptr<PageScriptState>
        state_;  // shared with answers that arrive after a call gave up
};

// The PageScriptCaller's browser side over the panels of a window: `bridgeOf` gives the bridge
// of a panel, or nullptr when the panel has none (the call then gives no answer).
PageScriptCaller::Evaluate panelEvaluator(std::function<PageScriptBridge*(Panel)> bridgeOf);

}  // namespace zt
