/*
 * Checks playRelative, which moves a PlaylistModel's current index by a PlayStep and opens the
 * chosen entry through a PlayTarget. A RecordingTarget stands in for the player: it answers file
 * checks from its missing set and logs every open and every missing-file report. Each test
 * compares the outcome, the final index and both logs. The cases cover first play, wrapping with
 * repeat, stepping from no entry or from past the end, runs of missing files, a list replaced
 * during a report, and a stream entry that is never checked.
 */
#include "player/playback/playlist/play_stepper.h"

#include <gtest/gtest.h>

#include <set>

namespace zt {
namespace {

// Records what the stepper opened and reported; files named in `missing` do not exist.
struct RecordingTarget : PlayTarget {
    // Paths listed here make fileExists false; every other path counts as existing.
    std::set<std::string> missing;
    std::vector<std::string> opened;
    std::vector<std::string> reported;

    bool fileExists(const std::string& path) override { return missing.count(path) == 0; }
    void open(const std::string& path, int) override { opened.push_back(path); }
    void reportMissing(const std::string& path) override { reported.push_back(path); }
};

// Entries are named by their index with path /m/<index> and true as the third field (the stream
// case below uses false); current -1 means none, and current equal to count means past the end.
PlaylistModel listOf(int count, int current) {
    PlaylistModel model;
    for (int i = 0; i < count; ++i) {
        model.append({std::to_string(i), "/m/" + std::to_string(i), true});
    }
    model.setCurrentIndex(current);
    return model;
}

TEST(PlayStepper, StepsThroughTheList) {
    struct Case {
        const char* what;
        int count;
        int current;
        PlayStep step;
        bool repeat;
        PlayOutcome outcome;
        int expectedCurrent;
        const char* opened;  // null: nothing opened
    };
    // Index 3 in a list of three is past the end. Next from none opens entry 0. Previous from
    // none, from 0 or from past the end lands on the last entry, 2, with or without repeat. Again
    // from none or from past the end opens entry 0. Next at the end leaves the index at 3 and
    // opens nothing unless repeat wraps to 0.
    const Case cases[] = {
        {"first play", 3, -1, PlayStep::Next, false, PlayOutcome::Opened, 0, "/m/0"},
        {"next", 3, 0, PlayStep::Next, false, PlayOutcome::Opened, 1, "/m/1"},
        {"end, repeat off", 3, 2, PlayStep::Next, false, PlayOutcome::EndOfList, 3, nullptr},
        {"end, repeat on", 3, 2, PlayStep::Next, true, PlayOutcome::Opened, 0, "/m/0"},
        {"already past the end", 3, 3, PlayStep::Next, true, PlayOutcome::Nothing, 3, nullptr},
        {"previous", 3, 2, PlayStep::Previous, false, PlayOutcome::Opened, 1, "/m/1"},
        {"previous from the first", 3, 0, PlayStep::Previous, false, PlayOutcome::Opened, 2,
         "/m/2"},
        {"previous from none", 3, -1, PlayStep::Previous, true, PlayOutcome::Opened, 2, "/m/2"},
        {"previous after the end", 3, 3, PlayStep::Previous, false, PlayOutcome::Opened, 2, "/m/2"},
        {"again", 3, 1, PlayStep::Again, false, PlayOutcome::Opened, 1, "/m/1"},
        {"again with none", 3, -1, PlayStep::Again, false, PlayOutcome::Opened, 0, "/m/0"},
        {"again after the end", 3, 3, PlayStep::Again, false, PlayOutcome::Opened, 0, "/m/0"},
        {"empty list", 0, -1, PlayStep::Next, true, PlayOutcome::Nothing, -1, nullptr},
    };
    // Each case gets a fresh model and target, so the logs hold only this one step.
    for (const auto& c : cases) {
        auto model = listOf(c.count, c.current);
        RecordingTarget target;
        EXPECT_EQ(playRelative(model, c.step, c.repeat, target), c.outcome) << c.what;
        EXPECT_EQ(model.currentIndex(), c.expectedCurrent) << c.what;
        EXPECT_EQ(target.opened,
                  c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{})
            << c.what;
    }
}

TEST(PlayStepper, TwelveMissingFilesReportTenThenStop) {
    auto model = listOf(14, -1);
    RecordingTarget target;
    for (int i = 0; i < 12; ++i) {
        target.missing.insert("/m/" + std::to_string(i));
    }
    // With repeat on and fourteen entries, ten reports end the step with EndOfList even though
    // /m/12 and /m/13 exist. The index stops at 10, one past the last path reported.
    EXPECT_EQ(playRelative(model, PlayStep::Next, true, target), PlayOutcome::EndOfList);
    ASSERT_EQ(target.reported.size(), 10u);
    EXPECT_EQ(target.reported.front(), "/m/0");
    EXPECT_EQ(target.reported.back(), "/m/9");
    EXPECT_TRUE(target.opened.empty());
    EXPECT_EQ(model.currentIndex(), 10);
}

TEST(PlayStepper, MissingFilesAreSkippedToTheNextThatExists) {
    auto model = listOf(5, 0);
    RecordingTarget target;
    // Skipping moves forward one entry per missing file: 1 and 2 are reported in order, and 3 is
    // opened and becomes current.
    target.missing = {"/m/1", "/m/2"};
    EXPECT_EQ(playRelative(model, PlayStep::Next, false, target), PlayOutcome::Opened);
    EXPECT_EQ(target.reported, (std::vector<std::string>{"/m/1", "/m/2"}));
    EXPECT_EQ(target.opened, (std::vector<std::string>{"/m/3"}));
    EXPECT_EQ(model.currentIndex(), 3);
}

TEST(PlayStepper, MissingFilesAtTheEndStopEvenWithRepeat) {
    auto model = listOf(3, 0);
    RecordingTarget target;
    target.missing = {"/m/1", "/m/2"};
    // The run of missing files reaches the end, and repeat does not wrap back to the existing
    // entry 0.
    EXPECT_EQ(playRelative(model, PlayStep::Next, true, target), PlayOutcome::EndOfList);
    EXPECT_EQ(target.reported.size(), 2u);
    EXPECT_TRUE(target.opened.empty());
}

// The missing-file box waits for the user while other work runs: a hand-over that replaced the
// list and started its own file meanwhile is the request that stands.
TEST(PlayStepper, AListReplacedWhileAMissingFileIsReportedEndsTheStep) {
    auto model = listOf(4, 0);
    // During each report it clears the model, appends one entry, makes it current and logs that
    // entry as opened, as a hand-over would.
    struct ReplacingTarget : RecordingTarget {
        PlaylistModel* model = nullptr;
        void reportMissing(const std::string& path) override {
            RecordingTarget::reportMissing(path);
            model->clear();
            model->append({"new", "/new", true});
            model->setCurrentIndex(0);
            opened.push_back("/new");
        }
    } replacing;
    replacing.missing = {"/m/1", "/m/2", "/m/3"};
    replacing.model = &model;
    // After reportMissing returns, the stepper must see the replaced list and stop with
    // Superseded. Only /m/1 is reported, and the new one-entry list keeps index 0.
    EXPECT_EQ(playRelative(model, PlayStep::Next, true, replacing), PlayOutcome::Superseded);
    EXPECT_EQ(replacing.reported, (std::vector<std::string>{"/m/1"}));
    EXPECT_EQ(replacing.opened, (std::vector<std::string>{"/new"}));
    EXPECT_EQ(model.size(), 1u);
    EXPECT_EQ(model.currentIndex(), 0);
}

TEST(PlayStepper, StreamsAreOpenedWithoutAFileCheck) {
    PlaylistModel model;
    model.append({"radio", "mms://host/live", false});
    RecordingTarget target;
    // The address is in the missing set, yet the entry, built with false in place of true, is
    // opened, so fileExists decides nothing for it.
    target.missing = {"mms://host/live"};
    EXPECT_EQ(playRelative(model, PlayStep::Next, false, target), PlayOutcome::Opened);
    EXPECT_EQ(target.opened, (std::vector<std::string>{"mms://host/live"}));
}

}  // namespace
}  // namespace zt
