/*
 * Checks PageScriptCaller against a fake page that answers script sources from a table. Made calls
 * return 1, clear the previous result, convert the answer to the asked type and empty the argument
 * list. Refused calls return 0 and leave the arguments in place. The tests also cover a missing
 * page function, a name that is not a plain call, a nested call during a wait, and the panel each
 * named call goes to.
 */
#include "player/portal/bridge/page_script_caller.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// Readiness that lets these calls through; with the second flag false, as in
// RefusedCallLeavesEverythingEmpty, modePanel calls are refused with ModeNotReady.
const BridgeReadiness kBothReady{true, true, PageKind::TvMenu, false};

// A page that answers from a table and records what it was asked.
class FakePages {
  public:
    QVariant evaluate(Panel panel, const QString& source) {
        asked.append({panel, source});
        // Lets a test act while the caller is still inside evaluate, as a page could during a
        // blocking call.
        if (during) {
            during();
        }
        return answers.value(source);
    }

    QList<std::pair<Panel, QString>> asked;
    QHash<QString, QVariant> answers;
    std::function<void()> during;  // runs while the call waits
};

class PageScriptCallerTest : public testing::Test {
  protected:
    FakePages pages;
    // Every source the caller builds passes through this callback, so pages.asked shows exactly
    // what reached the page.
    PageScriptCaller caller{[this](Panel p, const QString& s) { return pages.evaluate(p, s); }};
};

TEST_F(PageScriptCallerTest, MadeCallConvertsTheAnswerAndEmptiesTheArguments) {
    pages.answers["SetCurrentPosition(\"75\")"] = QVariant();
    pages.answers["GetTotalTime()"] = QVariant(5400.5);
    pages.answers["GetPlayStatus()"] = QVariant(3.0);

    QStringList args{"75"};
    EXPECT_EQ(caller.call(Panel::Play, "SetCurrentPosition", args, PageKind::FilmPage,
                          ResultType::None, kBothReady),
              1);
    EXPECT_TRUE(args.isEmpty());
    EXPECT_EQ(caller.call(ScriptCallId::GetTotalTime, {}, kBothReady), 1);
    EXPECT_EQ(caller.result().real, 5400.5);
    // A number asked as text gives its decimal text.
    QStringList none;
    EXPECT_EQ(caller.call(Panel::Play, "GetPlayStatus", none,
                          PageKind::FilmPage | PageKind::ChannelPage, ResultType::Text, kBothReady),
              1);
    EXPECT_EQ(caller.result().text, "3");
    // Each made call resets the whole result first, so the real from GetTotalTime does not carry
    // over into a text call.
    EXPECT_EQ(caller.result().real, 0.0);  // cleared by the call
    ASSERT_EQ(pages.asked.size(), 3);
    EXPECT_EQ(pages.asked[0].second, "SetCurrentPosition(\"75\")");
}

TEST_F(PageScriptCallerTest, RefusedCallLeavesEverythingEmpty) {
    pages.answers["GetTotalTime()"] = QVariant(10.0);
    ASSERT_EQ(caller.call(ScriptCallId::GetTotalTime, {}, kBothReady), 1);
    ASSERT_EQ(caller.result().real, 10.0);

    // modePanel before its page has loaded.
    QStringList args{"0"};
    const BridgeReadiness modeNotLoaded{true, false, PageKind::Main, false};
    EXPECT_EQ(caller.call(Panel::Mode, "SetTvCallFlag", args, PageKind::TvMenu, ResultType::Int,
                          modeNotLoaded),
              0);
    EXPECT_EQ(caller.lastRefusal(), Refusal::ModeNotReady);
    EXPECT_EQ(args, QStringList{"0"});  // not made: the arguments stay
    EXPECT_EQ(caller.result().real, 0.0);
    EXPECT_EQ(caller.result().intValue, 0);
    EXPECT_TRUE(caller.result().text.isEmpty());
    // Only the first GetTotalTime was evaluated; the refused call never reached the page.
    EXPECT_EQ(pages.asked.size(), 1);
}

TEST_F(PageScriptCallerTest, MissingFunctionIsAMadeCallWithoutResult) {
    // GetTipText has no entry in answers, so evaluate returns an empty QVariant and the text
    // result stays empty.
    EXPECT_EQ(caller.call(ScriptCallId::GetTipText, {}, kBothReady), 1);
    EXPECT_TRUE(caller.result().text.isEmpty());
    QStringList args{"x"};
    // "f();evil" is not a plain function name: the call still returns 1 yet is never evaluated.
    EXPECT_EQ(caller.call(Panel::Play, "f();evil", args, PageKindBits::fromInt(15), ResultType::Int,
                          kBothReady),
              1);
    EXPECT_EQ(pages.asked.size(), 1);  // a bad name never reaches the page
}

TEST_F(PageScriptCallerTest, OneCallAtATime) {
    pages.answers["GetEditMode()"] = QVariant(1.0);
    int nested = -1;
    pages.during = [&] {
        pages.during = nullptr;
        nested = caller.call(ScriptCallId::GetPlayStatus, {}, kBothReady);
    };
    EXPECT_EQ(caller.call(ScriptCallId::GetEditMode, {}, kBothReady), 1);
    // The nested call was refused while the outer one waited, so only GetEditMode was asked, and
    // its answer 1.0 became intValue 1.
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(caller.result().intValue, 1);
    EXPECT_FALSE(caller.waiting());
    EXPECT_EQ(pages.asked.size(), 1);
    // Once the wait is over calls go through again.
    EXPECT_EQ(caller.call(ScriptCallId::GetPlayStatus, {}, kBothReady), 1);
}

TEST_F(PageScriptCallerTest, NamedCallsGoToTheirPanel) {
    caller.call(ScriptCallId::GetWebPage0Mode, {}, kBothReady);
    caller.call(ScriptCallId::SetPlayAndSmiFilm,
                {"mms://h/a.wmv", "http://h/caption/a.smi", "Korea Captions"}, kBothReady);
    ASSERT_EQ(pages.asked.size(), 2);
    EXPECT_EQ(pages.asked[0].first, Panel::Mode);
    // GetWebPage0Mode goes to modePanel as GetWebPage0(); SetPlayAndSmiFilm goes to playPanel with
    // each argument quoted and joined by ", ".
    EXPECT_EQ(pages.asked[0].second, "GetWebPage0()");
    EXPECT_EQ(pages.asked[1].first, Panel::Play);
    EXPECT_EQ(pages.asked[1].second,
              "SetPlayAndSmi(\"mms://h/a.wmv\", \"http://h/caption/a.smi\", \"Korea Captions\")");
}

}  // namespace
}  // namespace zt
