/*
 * Tests the pure helpers behind script calls: the refusal rules that decide whether a call to a
 * panel may go out given the bridge's readiness, and the table of named calls with their panel,
 * result type and page-kind mask. It also covers how call source is built from a name and quoted
 * arguments, how a returned script value converts to int, real or text, and how that value is
 * stored into a ScriptResult slot. Most tests are tables of cases, so a new rule is usually one
 * more row.
 */
#include "player/portal/bridge/script_calls.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zt {
namespace {

// In these rows a Play call depends only on playReady, and a Mode call first needs modeReady. A
// ready Mode call is then refused as ModeNoKind when mask 0 meets kind Main, but passes with mask
// 0 and TvMenu or with mask 127 and Main. Probe is refused even when everything is ready, and a
// waiting call refuses a Play call that is otherwise ready.
TEST(ScriptCalls, RefusalRules) {
    struct Case {
        Panel panel;
        int mask;
        BridgeReadiness state;  // playReady, modeReady, modeKind, callWaiting
        Refusal expected;
    };
    const std::vector<Case> cases = {
        {Panel::Play, 15, {true, false, PageKind::Main, false}, Refusal::None},
        {Panel::Play, 15, {false, true, PageKind::TvMenu, false}, Refusal::PlayNotReady},
        {Panel::Play,
         0,
         {true, false, PageKind::Main, false},
         Refusal::None},  // mask means nothing here
        {Panel::Mode, 127, {false, true, PageKind::Main, false}, Refusal::None},
        {Panel::Mode, 0, {false, true, PageKind::TvMenu, false}, Refusal::None},
        {Panel::Mode, 0, {false, true, PageKind::Main, false}, Refusal::ModeNoKind},
        {Panel::Mode, 1, {true, false, PageKind::FilmMenu, false}, Refusal::ModeNotReady},
        // A call to modePanel before its page has loaded.
        {Panel::Mode, 127, {true, false, PageKind::Main, false}, Refusal::ModeNotReady},
        {Panel::Probe, 127, {true, true, PageKind::FilmMenu, false}, Refusal::ProbePanel},
        {Panel::Play, 15, {true, true, PageKind::FilmMenu, true}, Refusal::CallWaiting},
    };
    for (const Case& c : cases) {
        // The rows look alike in failure output, so each one is labelled with the panel's numeric
        // value and its mask.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.panel) << " mask " << c.mask);
        EXPECT_EQ(refusalFor(c.panel, PageKindBits::fromInt(c.mask), c.state), c.expected);
    }
    // Only the ModeNotReady message is pinned, and it names the panel the way scripts know it.
    EXPECT_STREQ(refusalText(Refusal::ModeNotReady), "modePanel not ready");
}

// One name can stand behind two ids (GetWebPage0 for Play and for Mode), and an id can carry
// another name (SetPlayAndSmiUcc calls SetPlayAndSmi). Lookups must therefore go by id, and names
// are kept exactly as the page spells them.
TEST(ScriptCalls, TableOfNamedCalls) {
    struct Case {
        ScriptCallId id;
        const char* name;
        Panel panel;
        ResultType result;
        int mask;
    };
    const std::vector<Case> cases = {
        {ScriptCallId::GetWebPage0Play, "GetWebPage0", Panel::Play, ResultType::Int, 15},
        {ScriptCallId::GetWebPage0Mode, "GetWebPage0", Panel::Mode, ResultType::Int, 127},
        {ScriptCallId::GetTotalTime, "GetTotalTime", Panel::Play, ResultType::Real, 10},
        {ScriptCallId::GetPlayFile, "GetPlayFile", Panel::Mode, ResultType::Text, 1},
        {ScriptCallId::SetPlayAndSmiUcc, "SetPlayAndSmi", Panel::Play, ResultType::None, 8},
        {ScriptCallId::GetCaptionSurpport, "GetCaptionSurpport", Panel::Play, ResultType::Int, 2},
        {ScriptCallId::GetEditMode, "GetEditMode", Panel::Mode, ResultType::Int, 127},
    };
    for (const Case& c : cases) {
        const NamedScriptCall& entry = namedScriptCall(c.id);
        EXPECT_STREQ(entry.name, c.name);
        EXPECT_EQ(entry.panel, c.panel) << c.name;
        EXPECT_EQ(entry.result, c.result) << c.name;
        EXPECT_EQ(entry.kindMask, c.mask) << c.name;
    }
    // Every name in the table must pass the name check in scriptCallSource; otherwise that call
    // could never be built.
    for (const NamedScriptCall& entry : namedScriptCalls()) {
        EXPECT_FALSE(scriptCallSource(entry.name, {}).isEmpty()) << entry.name;
    }
    // The table's argument count for GotoGetMethodPage has to match helpPageArguments, so the two
    // cannot drift apart.
    EXPECT_EQ(namedScriptCall(ScriptCallId::GotoGetMethodPage).argCount,
              helpPageArguments().size());
}

TEST(ScriptCalls, SourceKeepsArgumentsInOrder) {
    // With no arguments the call has empty parentheses. Arguments become quoted literals joined by
    // ", " in the given order, and an empty argument still appears as "".
    EXPECT_EQ(scriptCallSource("PlayStart", {}), "PlayStart()");
    EXPECT_EQ(scriptCallSource("GotoGetMethodPage", helpPageArguments()),
              "GotoGetMethodPage(\"9\", \"0\", \"no login\", \"/zintaro.asp?subpage=0\")");
    EXPECT_EQ(scriptCallSource("SetPlayAndSmi", {"mms://h/a.wmv", "", ""}),
              "SetPlayAndSmi(\"mms://h/a.wmv\", \"\", \"\")");
}

// Only identifier-like names pass: letters, digits, _ and $ with no leading digit. Anything else,
// including a dot, a blank, a newline, parentheses or a semicolon, yields empty source, so nothing
// is run.
TEST(ScriptCalls, NamesCannotCarryScript) {
    for (const char* name : {"", "alert(1);f", "a.b", "f g", "1f", "f\n", "f()"}) {
        EXPECT_TRUE(scriptCallSource(name, {"x"}).isEmpty()) << name;
    }
    EXPECT_EQ(scriptCallSource("$_f1", {}), "$_f1()");
}

TEST(ScriptCalls, StringLiteralsEscapeWhatWouldEndThem) {
    struct Case {
        QString text;
        const char* literal;
    };
    const std::vector<Case> cases = {
        {"plain 굴림", "\"plain 굴림\""},
        {"a\"b", "\"a\\\"b\""},
        {"a\\b", "\"a\\\\b\""},
        {"\");alert(1);(\"", "\"\\\");alert(1);(\\\"\""},
        {"1\n2\r3", "\"1\\n2\\r3\""},
        {QString("t\tx") + QChar(0), "\"t\\u0009x\\u0000\""},
        {QString(QChar(0x2028)) + QChar(0x2029), "\"\\u2028\\u2029\""},
        {QString(QChar(0xD800)) + "x", "\"\\ud800x\""},        // lone surrogate
        {QString::fromUcs4(U"\U0001F600"), "\"\U0001F600\""},  // a pair stays
        {"'single' </script>", "\"'single' </script>\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jsStringLiteral(c.text).toUtf8(), QByteArray(c.literal));
    }
}

// Int conversion rounds half to even (2.5 gives 2, 3.5 gives 4) and fails outside the int range,
// so 4294967296 converts only as a real. Numeric strings are trimmed, but the text form keeps the
// blanks. NaN, "inf", "", "12abc", undefined and null fail numerically, while undefined and null
// give an empty text. Lists and maps fail all three conversions.
TEST(ScriptCalls, ResultConversions) {
    const QVariant undefined;
    struct Case {
        QVariant value;
        std::optional<int> asInt;
        std::optional<double> asReal;
        std::optional<QString> asText;
    };
    const std::vector<Case> cases = {
        {undefined, std::nullopt, std::nullopt, QString()},
        {QVariant::fromValue(nullptr), std::nullopt, std::nullopt, QString()},
        {QVariant(7.0), 7, 7.0, "7"},
        {QVariant(2.5), 2, 2.5, "2.5"},  // half to even
        {QVariant(3.5), 4, 3.5, "3.5"},
        {QVariant(-1.0), -1, -1.0, "-1"},
        {QVariant(0.1), 0, 0.1, "0.1"},
        {QVariant(42), 42, 42.0, "42"},
        {QVariant(1e20), std::nullopt, 1e20, "1e+20"},
        {QVariant(std::nan("")), std::nullopt, std::nullopt, "NaN"},
        {QVariant(true), 1, 1.0, "true"},
        {QVariant(false), 0, 0.0, "false"},
        {QVariant("12"), 12, 12.0, "12"},
        {QVariant(" 12 "), 12, 12.0, " 12 "},
        {QVariant("3.75"), 4, 3.75, "3.75"},
        {QVariant("-5"), -5, -5.0, "-5"},
        {QVariant("abc"), std::nullopt, std::nullopt, "abc"},
        {QVariant("12abc"), std::nullopt, std::nullopt, "12abc"},
        {QVariant(""), std::nullopt, std::nullopt, ""},
        {QVariant("inf"), std::nullopt, std::nullopt, "inf"},
        {QVariant("4294967296"), std::nullopt, 4294967296.0, "4294967296"},
        {QVariant(QVariantList{1, 2}), std::nullopt, std::nullopt, std::nullopt},
        {QVariant(QVariantMap{{"a", 1}}), std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(scriptValueToInt(c.value), c.asInt);
        EXPECT_EQ(scriptValueToReal(c.value), c.asReal);
        EXPECT_EQ(scriptValueToText(c.value), c.asText);
    }
}

// storeScriptResult converts the value to the requested type, writes only that slot, and returns
// false when the conversion fails or no result is wanted.
TEST(ScriptCalls, StoreFillsOnlyTheAskedSlot) {
    ScriptResult result;
    // A real 5.0 requested as Text lands as "5", and the int and real slots keep their cleared
    // zeros.
    EXPECT_TRUE(storeScriptResult(QVariant(5.0), ResultType::Text, result));
    EXPECT_EQ(result.text, "5");
    EXPECT_EQ(result.intValue, 0);
    EXPECT_EQ(result.real, 0.0);

    result.clear();
    EXPECT_TRUE(storeScriptResult(QVariant("17"), ResultType::Int, result));
    EXPECT_EQ(result.intValue, 17);
    EXPECT_TRUE(result.text.isEmpty());

    result.clear();
    EXPECT_TRUE(storeScriptResult(QVariant(12.75), ResultType::Real, result));
    EXPECT_EQ(result.real, 12.75);

    // What does not convert leaves the cleared slot; no result wanted stores nothing.
    result.clear();
    EXPECT_FALSE(storeScriptResult(QVariant("x"), ResultType::Int, result));
    EXPECT_FALSE(storeScriptResult(QVariant(3), ResultType::None, result));
    EXPECT_EQ(result.intValue, 0);
    EXPECT_TRUE(result.text.isEmpty());
    EXPECT_EQ(result.real, 0.0);

    // Aggregate order is text, intValue, real; clear must reset all three.
    result = {"old", 9, 9.5};
    result.clear();
    EXPECT_TRUE(result.text.isEmpty());
    EXPECT_EQ(result.intValue, 0);
    EXPECT_EQ(result.real, 0.0);
}

// Two known error-page titles match and an ordinary title does not; an empty title never counts as
// an error page.
TEST(ScriptCalls, BrowserErrorPages) {
    EXPECT_TRUE(isBrowserErrorPageTitle(QStringLiteral("서버를 찾지 못하였습니다.")));
    EXPECT_TRUE(isBrowserErrorPageTitle(QStringLiteral("표시할 페이지 없음")));
    EXPECT_FALSE(isBrowserErrorPageTitle(QStringLiteral("진타로")));
    EXPECT_FALSE(isBrowserErrorPageTitle(QString()));
}

}  // namespace
}  // namespace zt
