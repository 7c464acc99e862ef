#include "player/portal/bridge/page_kinds.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

const std::vector<int> kModeKills{101, 102, 103, 104, 105, 106};

TEST(PageKinds, PlayPanelKillsItsTimersBeforeAsking) {
    const auto kills = PageKinds::timersKilledBeforeAsking(Panel::Play);
    EXPECT_EQ(std::vector<int>(kills.begin(), kills.end()),
              (std::vector<int>{20, 107, 108, 109, 110}));
    EXPECT_TRUE(PageKinds::timersKilledBeforeAsking(Panel::Mode).empty());
}

// playPanel: answer -> kind and the timer it starts.
TEST(PageKinds, PlayPanelAnswers) {
    struct Case {
        int previousAnswer;  // sets the kind first
        int answer;
        int kind;
        std::optional<TimerStart> timer;
    };
    const std::vector<Case> cases = {
        {5, 0, 0, TimerStart{107, 1000, false}},
        {0, 1, 1, std::nullopt},
        {0, 2, 2, TimerStart{108, 500, true}},
        {0, 3, 4, TimerStart{109, 500, true}},
        {0, 4, 8, TimerStart{110, 500, true}},
        {0, 5, 16, std::nullopt},
        {0, 7, 32, std::nullopt},
        // 6 and anything above 7 keep the kind and start its timer again.
        {2, 6, 2, TimerStart{108, 500, true}},
        {4, 8, 8, TimerStart{110, 500, true}},
        {0, 1000, 0, TimerStart{107, 1000, false}},
        {1, 6, 1, std::nullopt},
        // A negative answer changes nothing and starts nothing.
        {3, -1, 4, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.previousAnswer << " then " << c.answer);
        PageKinds kinds;
        kinds.playAnswer(c.previousAnswer);
        const PageKindStep step = kinds.playAnswer(c.answer);
        EXPECT_EQ(kinds.playKind(), c.kind);
        EXPECT_EQ(step.startTimer, c.timer);
        EXPECT_TRUE(step.calls.empty());
        EXPECT_TRUE(step.killTimers.empty());
        EXPECT_EQ(kinds.modeKind(), 0);
    }
}

// modePanel: answer -> kind, the timers killed and started, "ResetLogoPage".
TEST(PageKinds, ModePanelAnswers) {
    struct Case {
        int previousAnswer;
        int portalState;
        int answer;
        int kind;
        std::optional<TimerStart> timer;
        bool resetLogo;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 0, std::nullopt, false},
        {0, 0, 1, 1, TimerStart{101, 50, true}, false},
        {0, 0, 2, 2, TimerStart{102, 500, false}, false},
        {0, 0, 3, 4, TimerStart{103, 500, false}, false},
        {0, 0, 4, 8, TimerStart{104, 1000, false}, false},
        {0, 0, 5, 16, TimerStart{105, 1000, false}, false},
        {2, 0, 6, 32, std::nullopt, false},
        {0, 0, 7, 64, TimerStart{106, 1000, false}, false},
        // Above 7: the previous kind stays and its timer starts again.
        {4, 0, 9, 8, TimerStart{104, 1000, false}, false},
        // Leaving the gallery (page 7) while nothing plays resets playPanel's logo page; the
        // kind still follows modePanel's own answer.
        {7, 0, 2, 2, TimerStart{102, 500, false}, true},
        {7, 0, 0, 0, std::nullopt, true},
        {7, 0, 8, 64, TimerStart{106, 1000, false}, true},
        {7, 1, 2, 2, TimerStart{102, 500, false}, false},    // something plays
        {7, 2, 2, 2, TimerStart{102, 500, false}, false},    // paused
        {7, 0, 7, 64, TimerStart{106, 1000, false}, false},  // still the gallery
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.previousAnswer << " then " << c.answer << " state " << c.portalState);
        PageKinds kinds;
        kinds.modeAnswer(c.previousAnswer, 0);
        const PageKindStep step = kinds.modeAnswer(c.answer, c.portalState);
        EXPECT_EQ(kinds.modeKind(), c.kind);
        EXPECT_EQ(kinds.lastModePage(), c.answer);
        EXPECT_EQ(step.startTimer, c.timer);
        EXPECT_EQ(step.killTimers, kModeKills);
        EXPECT_EQ(step.calls, c.resetLogo ? std::vector<ScriptCallId>{ScriptCallId::ResetLogoPage}
                                          : std::vector<ScriptCallId>{});
        EXPECT_EQ(kinds.playKind(), 0);
    }
}

TEST(PageKinds, ModePanelNegativeAnswerChangesNothing) {
    PageKinds kinds;
    kinds.modeAnswer(7, 0);
    const PageKindStep step = kinds.modeAnswer(-3, 0);
    EXPECT_EQ(kinds.modeKind(), 64);
    EXPECT_EQ(kinds.lastModePage(), 7);
    EXPECT_TRUE(step.calls.empty());
    EXPECT_TRUE(step.killTimers.empty());
    EXPECT_FALSE(step.startTimer);
    // The gallery is still the page left behind by the next good answer.
    EXPECT_EQ(kinds.modeAnswer(1, 0).calls, std::vector<ScriptCallId>{ScriptCallId::ResetLogoPage});
}

TEST(PageKinds, RepeatingTimersRunOnlyWhileTheirKindHolds) {
    PageKinds kinds;
    kinds.playAnswer(3);     // game page
    kinds.modeAnswer(2, 0);  // TV menu
    EXPECT_TRUE(kinds.timerMatchesKind(20));
    EXPECT_TRUE(kinds.timerMatchesKind(109));
    EXPECT_TRUE(kinds.timerMatchesKind(102));
    EXPECT_FALSE(kinds.timerMatchesKind(107));
    EXPECT_FALSE(kinds.timerMatchesKind(104));
    EXPECT_FALSE(kinds.timerMatchesKind(900));  // not a polling timer

    kinds.playAnswer(0);
    kinds.resetModeKind();
    EXPECT_FALSE(kinds.timerMatchesKind(20));
    EXPECT_TRUE(kinds.timerMatchesKind(107));
    EXPECT_FALSE(kinds.timerMatchesKind(102));
    EXPECT_EQ(kinds.modeKind(), 0);
}

}  // namespace
}  // namespace zt
