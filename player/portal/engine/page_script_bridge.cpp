#include "player/portal/engine/page_script_bridge.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>

namespace zt {

Q_LOGGING_CATEGORY(lcPageScript, "zintaro.portal.pagescript", QtWarningMsg)

namespace {

// Set while any bridge waits for an answer. UI thread only.
bool gWaiting = false;

// One call's answer slot, shared with the runJavaScript callback, which may run long after the
// call gave up (or never).
struct PendingAnswer {
    QEventLoop* wait = nullptr;  // set only while the call waits for this answer
    bool answered = false;
    QVariant value;
};

}  // namespace

// What a bridge knows of its page. UI thread only.
struct PageScriptState {
    QPointer<QWebEnginePage> page;
    std::unique_ptr<QObject> signalContext;  // receives the page's signals; gone with the bridge
    int timeLimitMs = PageScriptBridge::kDefaultTimeLimitMs;
    bool documentLoaded = false;  // a load finished (well or not) since the renderer last ended
    bool rendererEnded = false;
    // An earlier call got no answer in time and its script still runs; cleared by its late
    // answer or by the next finished load.
    bool stalled = false;
    quint64 loadSerial = 0;      // finished loads so far; tells a late answer's document
    QEventLoop* wait = nullptr;  // the call waiting now, if any
    bool lastAnswered = false;   // the last call got its page's answer
    QString lastError;

    // Why a call cannot be made now, or nullptr.
    const char* refusal() const {
        if (!page) {
            return "the page is gone";
        }
        if (rendererEnded) {
            return "the page's renderer ended";
        }
        if (!documentLoaded) {
            return kNoDocumentReason;
        }
        if (stalled) {
            return "the page has not answered an earlier call yet";
        }
        if (gWaiting) {
            return "another call is waiting for its answer";
        }
        return nullptr;
    }

    void fail(const QString& reason) {
        lastError = QString::fromLatin1(kScriptErrorPrefix) + reason;
        qCDebug(lcPageScript) << "no answer:" << reason;
    }

    void quitWait() {
        if (wait) {
            wait->quit();
        }
    }
};

namespace {

using StatePtr = std::shared_ptr<PageScriptState>;

void watchPage(const StatePtr& state) {
    QWebEnginePage* page = state->page;
    QObject* context = state->signalContext.get();
    std::weak_ptr<PageScriptState> weak = state;
    QObject::connect(page, &QWebEnginePage::loadFinished, context, [weak](bool) {
        if (auto s = weak.lock()) {
            s->documentLoaded = true;
            s->rendererEnded = false;
            s->stalled = false;
            ++s->loadSerial;
        }
    });
    QObject::connect(page, &QWebEnginePage::renderProcessTerminated, context, [weak] {
        if (auto s = weak.lock()) {
            s->rendererEnded = true;
            s->documentLoaded = false;
            s->quitWait();
        }
    });
    QObject::connect(page, &QObject::destroyed, context, [weak] {
        if (auto s = weak.lock()) {
            s->quitWait();
        }
    });
}

// Waits for `pending` in a local loop that leaves user input queued, at most the time limit.
// Returns with the answer, the limit, the page's end or its renderer's end.
void waitForAnswer(PageScriptState& s, PendingAnswer& pending) {
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    pending.wait = &loop;
    s.wait = &loop;
    gWaiting = true;
    limit.start(s.timeLimitMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    gWaiting = false;
    s.wait = nullptr;
    pending.wait = nullptr;
}

// `state` is held by value: a timer that runs during the wait may delete the bridge.
QVariant evaluateIn(StatePtr state, const QString& source) {
    PageScriptState& s = *state;
    s.lastAnswered = false;
    if (const char* reason = s.refusal()) {
        s.fail(QString::fromLatin1(reason));
        return {};
    }
    auto pending = std::make_shared<PendingAnswer>();
    std::weak_ptr<PageScriptState> weak = state;
    const quint64 serial = s.loadSerial;
    s.page->runJavaScript(source, QWebEngineScript::MainWorld,
                          [pending, weak, serial](const QVariant& value) {
                              if (pending->wait) {
                                  pending->answered = true;
                                  pending->value = value;
                                  pending->wait->quit();
                                  return;
                              }
                              // The answer of a call that gave up: the renderer is free again.
                              if (auto s = weak.lock(); s && s->loadSerial == serial) {
                                  s->stalled = false;
                              }
                          });
    if (!pending->answered) {  // the engine may answer at once, e.g. without a renderer
        waitForAnswer(s, *pending);
    }
    if (pending->answered) {
        s.lastAnswered = true;
        return pending->value;
    }
    if (!s.page || s.rendererEnded) {
        s.fail(QString::fromLatin1(s.refusal()));
        return {};
    }
    s.stalled = true;
    s.fail(QStringLiteral("no answer within %1 ms").arg(s.timeLimitMs));
    qCWarning(lcPageScript) << "page script gave no answer within" << s.timeLimitMs
                            << "ms:" << source.left(80);
    return {};
}

}  // namespace

PageScriptBridge::PageScriptBridge(QWebEnginePage* page)
    : state_(std::make_shared<PageScriptState>()) {
    state_->page = page;
    state_->signalContext = std::make_unique<QObject>();
    if (!page) {
        return;
    }
    // A page created before the bridge may already show a document.
    state_->documentLoaded = !page->url().isEmpty();
    // The page's player is started by a call, never by a click in the page.
    page->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    watchPage(state_);
}

PageScriptBridge::~PageScriptBridge() {
    // A call of this bridge may be waiting further up the stack (the bridge deleted by a timer
    // that ran during the wait): let it return; it holds its own reference to the state.
    state_->quitWait();
    state_->signalContext.reset();
}

ScriptResult PageScriptBridge::callPageScript(const QString& name, QStringList args,
                                              ResultType type) {
    ScriptResult result;
    const QString source = scriptCallSource(name, args);
    if (source.isEmpty()) {
        state_->fail(QStringLiteral("not a script function name: ") + name);
        return result;
    }
    const QVariant value = evaluateIn(state_, source);
    if (type != ResultType::None) {
        storeScriptResult(value, type, result);
    }
    return result;
}

QVariant PageScriptBridge::evaluate(const QString& source) {
    return evaluateIn(state_, source);
}

PageScriptCaller::Evaluate PageScriptBridge::evaluator() {
    std::weak_ptr<PageScriptState> weak = state_;
    return [weak](Panel, const QString& source) -> QVariant {
        const StatePtr state = weak.lock();
        return state ? evaluateIn(state, source) : QVariant();
    };
}

void PageScriptBridge::setTimeLimit(int ms) {
    state_->timeLimitMs = std::max(ms, 1);
}

int PageScriptBridge::timeLimit() const {
    return state_->timeLimitMs;
}

bool PageScriptBridge::hasDocument() const {
    return state_->page && state_->documentLoaded && !state_->rendererEnded;
}

bool PageScriptBridge::lastCallAnswered() const {
    return state_->lastAnswered;
}

quint64 PageScriptBridge::documentSerial() const {
    return state_->loadSerial;
}

const QString& PageScriptBridge::lastError() const {
    return state_->lastError;
}

PageScriptCaller::Evaluate panelEvaluator(std::function<PageScriptBridge*(Panel)> bridgeOf) {
    return [bridgeOf = std::move(bridgeOf)](Panel panel, const QString& source) -> QVariant {
        PageScriptBridge* bridge = bridgeOf ? bridgeOf(panel) : nullptr;
        return bridge ? bridge->evaluate(source) : QVariant();
    };
}

}  // namespace zt
