// The page script bridge in the real browser engine: calls into real pages, their answers, the
// calls that get no answer (missing or throwing functions, a busy page, a renderer that ends, a
// page that is gone) and the one-call-at-a-time rule.
#include "player/portal/engine/page_script_bridge.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <csignal>
#include <memory>

#include <gtest/gtest.h>

namespace zt {
namespace {

// The functions the calls below ask for; `calls` counts the calls that reached the page.
constexpr const char* kTestPage = R"(<!DOCTYPE html><html><head><title>bridge</title><script>
var calls = 0;
function Echo() { calls++; return arguments.length + ":" + Array.prototype.join.call(arguments, "|"); }
function Answer(kind) {
    calls++;
    switch (kind) {
        case "int": return 42;
        case "half": return 2.5;
        case "big": return 1e12;
        case "text7": return "7";
        case "word": return "zintaro";
        case "true": return true;
        case "null": return null;
        case "list": return [1, 2];
    }
}
function Throw() { calls++; throw new Error("page fault"); }
function Busy(ms) { calls++; var end = Date.now() + Number(ms); while (Date.now() < end) {} return "done"; }
</script></head><body></body></html>)";

// Spins a local event loop for `ms` milliseconds, so timers, page loads and script answers still
// get delivered while the test waits. A plain sleep would block them.
void pause(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Puts kTestPage into the page and blocks in a local loop until loadFinished reports, then returns
// its success flag. If no load result has come after 30 s, the loop quits and false is returned.
bool loadTestPage(QWebEnginePage& page) {
    QEventLoop loop;
    bool ok = false;
    QObject::connect(&page, &QWebEnginePage::loadFinished, &loop, [&](bool done) {
        ok = done;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    page.setHtml(QString::fromUtf8(kTestPage), QUrl(QStringLiteral("http://zintaro.test/")));
    loop.exec();
    return ok;
}

class PageScriptBridgeTest : public testing::Test {
  protected:
    // Each test gets a fresh page and bridge, so the page's `calls` counter starts at 0 and
    // nothing carries over from an earlier test. The bridge is built before the load, and the test
    // stops here if the load fails or the bridge sees no document.
    void SetUp() override {
        page = std::make_unique<QWebEnginePage>();
        bridge = std::make_unique<PageScriptBridge>(page.get());
        ASSERT_TRUE(loadTestPage(*page));
        ASSERT_TRUE(bridge->hasDocument());
    }

    // Reads the counter through evaluate rather than callPageScript, so the reading itself does
    // not count. The counter tells how many calls really got into the page's functions.
    int callsReachingThePage() { return bridge->evaluate(QStringLiteral("calls")).toInt(); }

    std::unique_ptr<QWebEnginePage> page;
    std::unique_ptr<PageScriptBridge> bridge;
};

// Empty argument lists, empty strings, quotes, backslashes, a newline, Korean text and "</script>"
// must all reach Echo unchanged. The last case tries to close a quoted argument and set the
// counter to -100. Had it run as script, the final count would not be 5, one per case.
TEST_F(PageScriptBridgeTest, ArgumentsArriveInOrderAsTheirExactTexts) {
    struct Case {
        QStringList args;
        const char* expected;
    } cases[] = {
        {{}, "0:"},
        {{"9", "0", "no login", "/zintaro.asp?subpage=0"}, "4:9|0|no login|/zintaro.asp?subpage=0"},
        {{"", "", ""}, "3:||"},
        {{"a\"b", "c\\d", "줄\n바꿈", "</script>"}, "4:a\"b|c\\d|줄\n바꿈|</script>"},
        {{"'); calls = -100; ('"}, "1:'); calls = -100; ('"},
    };
    for (const Case& c : cases) {
        const ScriptResult result =
            bridge->callPageScript(QStringLiteral("Echo"), c.args, ResultType::Text);
        EXPECT_EQ(result.text, QString::fromUtf8(c.expected)) << c.args.join(',').toStdString();
    }
    EXPECT_EQ(callsReachingThePage(), 5);
}

// Each case asks Answer for one kind and reads all three result fields, and the fields of the
// types not asked for must stay cleared. "none" matches no switch case, so Answer returns
// undefined. Worked numbers: 2.5 as Int gives 2, 1e12 as Text gives "1000000000000" rather than
// exponent form, and 1e12 as Int gives 0.
TEST_F(PageScriptBridgeTest, AnswersConvertToTheAskedType) {
    struct Case {
        const char* kind;
        ResultType type;
        QString text;
        int intValue;
        double real;
    } cases[] = {
        {"int", ResultType::Text, "42", 0, 0.0},  // a number asked as text: its decimal text
        {"half", ResultType::Text, "2.5", 0, 0.0},
        {"big", ResultType::Text, "1000000000000", 0, 0.0},
        {"true", ResultType::Text, "true", 0, 0.0},
        {"none", ResultType::Text, "", 0, 0.0},  // nothing: empty text
        {"null", ResultType::Text, "", 0, 0.0},
        {"int", ResultType::Int, "", 42, 0.0},
        {"text7", ResultType::Int, "", 7, 0.0},
        {"half", ResultType::Int, "", 2, 0.0},  // rounded half to even
        {"true", ResultType::Int, "", 1, 0.0},
        {"word", ResultType::Int, "", 0, 0.0},  // does not convert: stays cleared
        {"big", ResultType::Int, "", 0, 0.0},   // out of the 32-bit range
        {"list", ResultType::Int, "", 0, 0.0},
        {"half", ResultType::Real, "", 0, 2.5},
        {"text7", ResultType::Real, "", 0, 7.0},
        {"none", ResultType::Real, "", 0, 0.0},
        {"int", ResultType::None, "", 0, 0.0},
    };
    for (const Case& c : cases) {
        const ScriptResult result =
            bridge->callPageScript(QStringLiteral("Answer"), {QString::fromLatin1(c.kind)}, c.type);
        // The type is printed as its integer value, so a failing case names its kind and type.
        const std::string label = std::string(c.kind) + " as " + std::to_string(int(c.type));
        EXPECT_EQ(result.text, c.text) << label;
        EXPECT_EQ(result.intValue, c.intValue) << label;
        // An exact compare of doubles holds here because every expected value is exactly
        // representable.
        EXPECT_EQ(result.real, c.real) << label;
    }
}

// These are three different failures: a name that is not defined, a function that throws, and a
// name bound to a number rather than a function. Each must give empty text within a second instead
// of waiting out the time limit.
TEST_F(PageScriptBridgeTest, MissingOrThrowingFunctionsGiveEmptyResultsAtOnce) {
    for (const char* name : {"NoSuchFunction", "Throw", "calls"}) {
        QElapsedTimer clock;
        clock.start();
        const ScriptResult result =
            bridge->callPageScript(QString::fromLatin1(name), {}, ResultType::Text);
        EXPECT_LT(clock.elapsed(), 1000) << name;
        EXPECT_EQ(result.text, "") << name;
    }
    // A name that is not a plain identifier never becomes script.
    bridge->callPageScript(QStringLiteral("calls=-1;Echo"), {}, ResultType::Text);
    // Echo would also have counted had the name been run, and its injected assignment would first
    // have set the counter to -1.
    EXPECT_EQ(callsReachingThePage(), 1);  // only Throw ran
    // The page answers as before.
    EXPECT_EQ(bridge->callPageScript(QStringLiteral("Answer"), {"int"}, ResultType::Int).intValue,
              42);
}

// With a 500 ms limit, a 3 s busy loop must be given up within 1.5 s. The answer is empty text,
// and the error text carries the "JSCall Error:\n" prefix.
TEST_F(PageScriptBridgeTest, ABusyPageHoldsACallNoLongerThanTheLimit) {
    bridge->setTimeLimit(500);
    QElapsedTimer clock;
    clock.start();
    const ScriptResult busy =
        bridge->callPageScript(QStringLiteral("Busy"), {"3000"}, ResultType::Text);
    EXPECT_LT(clock.elapsed(), 1500);
    EXPECT_EQ(busy.text, "");
    EXPECT_TRUE(bridge->lastError().startsWith(QStringLiteral("JSCall Error:\n")));

    // While the page still runs that call, further calls do not wait again.
    clock.restart();
    // The page is still inside Busy, so the bridge answers 0 at once instead of queuing behind it.
    // 100 ms is far below any time limit.
    EXPECT_EQ(bridge->callPageScript(QStringLiteral("Answer"), {"int"}, ResultType::Int).intValue,
              0);
    EXPECT_LT(clock.elapsed(), 100);

    // Once the page is free again (the late answer has come), calls are answered.
    bridge->setTimeLimit(PageScriptBridge::kDefaultTimeLimitMs);
    // Restoring the default limit keeps the polling calls from being cut off at 500 ms. The loop
    // polls every 100 ms, up to 60 times (about 6 s), which covers the rest of the 3 s busy loop.
    int answer = 0;
    for (int i = 0; i < 60 && answer != 42; ++i) {
        pause(100);
        answer =
            bridge->callPageScript(QStringLiteral("Answer"), {"int"}, ResultType::Int).intValue;
    }
    EXPECT_EQ(answer, 42);
}

// The 50 ms timer fires while Busy(300) holds the call, so the bridge's wait must keep the Qt
// event loop running. The call itself still answers "done".
TEST_F(PageScriptBridgeTest, TimersRunWhileACallWaits) {
    bool timerRan = false;
    QTimer::singleShot(50, [&] { timerRan = true; });
    EXPECT_EQ(bridge->callPageScript(QStringLiteral("Busy"), {"300"}, ResultType::Text).text,
              "done");
    EXPECT_TRUE(timerRan);
}

// One caller stands in front of two bridges: Play goes to the fixture's bridge, any other panel to
// `other`. While the Play call waits on Busy(400), a timer at 100 ms tries a Mode call through the
// caller and a direct call on the other bridge. The caller returns 0 with Refusal::CallWaiting,
// the direct call gets empty text, and the other page's counter stays 0.
TEST_F(PageScriptBridgeTest, ACallMadeWhileAnotherWaitsIsRefused) {
    QWebEnginePage otherPage;
    PageScriptBridge other(&otherPage);
    ASSERT_TRUE(loadTestPage(otherPage));

    PageScriptCaller caller(
        panelEvaluator([&](Panel panel) { return panel == Panel::Play ? bridge.get() : &other; }));
    const BridgeReadiness ready{true, true, PageKind::TvMenu, false};
    int nestedMade = -1;
    Refusal nestedRefusal = Refusal::None;
    QString directAnswer = "<none>";
    QTimer::singleShot(100, [&] {
        QStringList none;
        nestedMade = caller.call(Panel::Mode, QStringLiteral("Echo"), none, PageKind::TvMenu,
                                 ResultType::Text, ready);
        nestedRefusal = caller.lastRefusal();
        // Around the caller, straight to another page's bridge: no nested wait either.
        directAnswer = other.callPageScript(QStringLiteral("Echo"), {}, ResultType::Text).text;
    });
    QStringList args{"400"};
    // The call returns 1 when it was made, and its answer is read afterwards through result().
    EXPECT_EQ(caller.call(Panel::Play, QStringLiteral("Busy"), args, PageKind::FilmPage,
                          ResultType::Text, ready),
              1);
    EXPECT_EQ(caller.result().text, "done");
    EXPECT_EQ(nestedMade, 0);
    EXPECT_EQ(nestedRefusal, Refusal::CallWaiting);
    EXPECT_EQ(directAnswer, "");
    EXPECT_EQ(other.evaluate(QStringLiteral("calls")).toInt(), 0);

    // The refusal rules in front of a real page: refused calls never reach it.
    QStringList none;
    // Both calls below return 0, and the final counts show that neither one reached a page.
    const BridgeReadiness notLoaded{false, false, PageKind::Main, false};
    EXPECT_EQ(caller.call(Panel::Play, QStringLiteral("Echo"), none, PageKind::FilmPage,
                          ResultType::Text, notLoaded),
              0);
    EXPECT_EQ(caller.call(Panel::Mode, QStringLiteral("Echo"), none, PageKind::Main,
                          ResultType::Text, {true, true, PageKind::Main, false}),
              0);
    EXPECT_EQ(callsReachingThePage(), 1);  // only Busy
    EXPECT_EQ(other.evaluate(QStringLiteral("calls")).toInt(), 0);
}

// Uses a page that never loaded anything. The call comes back empty at once with the "NULL
// pointer" error text. A bridge built with no page at all still answers, with 0 as an Int.
TEST(PageScriptBridgeEnds, APageWithoutDocumentAnswersNothing) {
    QWebEnginePage page;
    PageScriptBridge bridge(&page);
    EXPECT_FALSE(bridge.hasDocument());
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(bridge.callPageScript(QStringLiteral("GetWebPage0"), {}, ResultType::Text).text, "");
    EXPECT_LT(clock.elapsed(), 100);
    EXPECT_EQ(bridge.lastError(), QStringLiteral("JSCall Error:\nNULL pointer"));

    PageScriptBridge noPage(nullptr);
    EXPECT_FALSE(noPage.hasDocument());
    EXPECT_EQ(noPage.callPageScript(QStringLiteral("GetWebPage0"), {}, ResultType::Int).intValue,
              0);
}

// Kills the renderer with SIGKILL 300 ms into a 10 s busy call. The wait must end before the
// default limit and the bridge must then report no document. Later calls must fail within 100 ms,
// and only a fresh load brings answers back.
TEST(PageScriptBridgeEnds, ARendererThatEndsDuringACallEndsTheWait) {
    QWebEnginePage page;
    PageScriptBridge bridge(&page);
    ASSERT_TRUE(loadTestPage(page));
    const qint64 renderer = page.renderProcessPid();
    ASSERT_GT(renderer, 0);

    // renderProcessPid gives a qint64, which is narrowed to pid_t for the POSIX kill call.
    QTimer::singleShot(300, [&] { ::kill(pid_t(renderer), SIGKILL); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(bridge.callPageScript(QStringLiteral("Busy"), {"10000"}, ResultType::Text).text, "");
    EXPECT_LT(clock.elapsed(), PageScriptBridge::kDefaultTimeLimitMs);
    EXPECT_FALSE(bridge.hasDocument());

    clock.restart();
    EXPECT_EQ(bridge.callPageScript(QStringLiteral("Answer"), {"int"}, ResultType::Int).intValue,
              0);
    EXPECT_LT(clock.elapsed(), 100);

    // A new document brings the calls back.
    ASSERT_TRUE(loadTestPage(page));
    EXPECT_EQ(bridge.callPageScript(QStringLiteral("Answer"), {"int"}, ResultType::Int).intValue,
              42);
}

TEST(PageScriptBridgeEnds, APageDeletedDuringACallEndsTheWait) {
    auto page = std::make_unique<QWebEnginePage>();
    auto bridge = std::make_unique<PageScriptBridge>(page.get());
    ASSERT_TRUE(loadTestPage(*page));
    // The evaluator is taken while the bridge exists; the copy held here outlives the bridge.
    PageScriptCaller::Evaluate evaluate = bridge->evaluator();

    // A timer that runs during the wait deletes the page and its bridge.
    QTimer::singleShot(200, [&] {
        // The bridge is reset before the page it was built on.
        bridge.reset();
        page.reset();
    });
    QElapsedTimer clock;
    clock.start();
    // The evaluator takes raw script text rather than a function name; this Busy would take 5 s
    // without the deletion.
    EXPECT_FALSE(evaluate(Panel::Play, QStringLiteral("Busy(5000)")).isValid());
    EXPECT_LT(clock.elapsed(), PageScriptBridge::kDefaultTimeLimitMs);
    // The evaluator outlives its bridge and answers nothing.
    EXPECT_FALSE(evaluate(Panel::Play, QStringLiteral("1")).isValid());
}

}  // namespace
}  // namespace zt

// The web engine pages need a GUI application object, which must exist before any test runs.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
