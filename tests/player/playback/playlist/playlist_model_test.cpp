/*
 * Checks the playlist model's list operations and the window sizing rule for the pane. Sorting,
 * shuffling and removal must keep the same current entry, long names are cut to a limit, and
 * helpers tell stream addresses and channel entries from file paths. windowForPane resizes the
 * main window when the pane is shown or hidden. Each test builds a small model with listOf and
 * compares display names, the current index or the resulting WindowBox.
 */
#include "player/playback/playlist/playlist_model.h"
#include "player/playback/playlist/pane_width_rule.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// Paths are /m/ plus the name, so two entries with the same name also share a path.
PlaylistModel listOf(std::initializer_list<const char*> names, int current) {
    PlaylistModel model;
    for (const char* name : names) {
        model.append({name, std::string("/m/") + name, true});
    }
    model.setCurrentIndex(current);
    return model;
}

std::vector<std::string> namesOf(const PlaylistModel& model) {
    std::vector<std::string> names;
    for (const auto& entry : model.entries()) {
        names.push_back(entry.displayName);
    }
    return names;
}

TEST(PlaylistModel, SortIsCaseInsensitiveAndKeepsTheCurrentEntry) {
    // "ab" before "a" in the list: a search by name prefix would find the wrong one.
    auto model = listOf({"b.avi", "Ab.avi", "a.avi", "나.mp3", "가.mp3"}, 2);
    model.sortByName();
    // The order ignores case (a, Ab, b), and Hangul sorts after Latin. The current entry, a.avi at
    // index 2 before the sort, is found again afterwards.
    EXPECT_EQ(namesOf(model),
              (std::vector<std::string>{"a.avi", "Ab.avi", "b.avi", "가.mp3", "나.mp3"}));
    EXPECT_EQ(model.current()->displayName, "a.avi");
}

TEST(PlaylistModel, ShuffleIsAPermutationAndKeepsTheCurrentEntry) {
    // The duplicate names a and a share one path, so the check compares the current entry's path
    // rather than its position.
    auto model = listOf({"a", "a", "ab", "b", "c", "d"}, 1);
    const PlaylistEntry* before = model.current();
    const std::string path = before->path;
    unsigned seed = 7;
    // A fixed linear congruential generator makes the shuffle repeatable; each call returns a
    // value below n.
    model.shuffle([&](size_t n) { return size_t((seed = seed * 1103515245 + 12345) >> 8) % n; });
    auto names = namesOf(model);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "a", "ab", "b", "c", "d"}));
    ASSERT_NE(model.current(), nullptr);
    EXPECT_EQ(model.current()->path, path);
}

TEST(PlaylistModel, RemoveKeepsTheCurrentEntryOrClearsIt) {
    struct Case {
        std::vector<size_t> remove;
        int current;
        int expected;
    };
    // In the last case, index 5 in five entries is past the end. Removing entry 0 moves it to 4,
    // which is still past the end.
    const Case cases[] = {
        {{0, 1}, 3, 1},                  // entries before the current one go: it moves up
        {{4}, 3, 3},                     // after it: unchanged
        {{3}, 3, -1},                    // the current entry itself
        {{2, 2, 9}, 3, 2},               // duplicates and indexes beyond the list are ignored
        {{0}, -1, -1},     {{0}, 5, 4},  // past the end stays past the end
    };
    for (const auto& c : cases) {
        auto model = listOf({"a", "b", "c", "d", "e"}, c.current);
        model.removeAt(c.remove);
        EXPECT_EQ(model.currentIndex(), c.expected) << "current " << c.current;
    }
}

TEST(PlaylistModel, LongNamesAreCutOnACharacterBoundary) {
    PlaylistModel model;
    std::string name;
    for (int i = 0; i < 900; ++i) {
        name += "가";
    }
    model.append({name, "/x", true});
    // Each 가 is three UTF-8 bytes, so the 900 of them are cut to kMaxNameChars whole characters,
    // and the byte size is exactly three times that.
    EXPECT_EQ(model.at(0).displayName.size(), PlaylistModel::kMaxNameChars * 3);
}

TEST(PlaylistModel, StreamAndChannelEntries) {
    EXPECT_TRUE(isStreamAddress("http://host/a.asf"));
    EXPECT_TRUE(isStreamAddress("mmst://host/a"));
    // Only a scheme at the start counts; a path segment named http does not.
    EXPECT_FALSE(isStreamAddress("/home/u/http/a.avi"));
    EXPECT_TRUE(isChannelEntry("CH12"));
    // CH12 is a channel entry, but /CH12 with a leading slash is not.
    EXPECT_FALSE(isChannelEntry("/CH12"));
    EXPECT_EQ(fileNameOf("/a/b/c.avi"), "c.avi");
    EXPECT_EQ(fileNameOf("c.avi"), "c.avi");
}

TEST(PaneWidthRule, HidingNarrowsShowingWidensAndStaysOnScreen) {
    const WindowBox screen{0, 0, 1920, 1080};
    struct Case {
        WindowBox window;
        bool show;
        WindowBox expected;
    };
    const Case cases[] = {
        {{100, 50, 890, 552}, false, {100, 50, 479, 552}},
        {{100, 50, 700, 552}, false, {100, 50, 380, 552}},  // not below 380
        {{100, 50, 479, 552}, true, {100, 50, 890, 552}},
        {{1500, 50, 479, 552}, true, {1030, 50, 890, 552}},  // moved left to fit
        {{10, 50, 1800, 552}, true, {0, 50, 2211, 552}},     // wider than the screen
    };
    for (const auto& c : cases) {
        EXPECT_EQ(windowForPane(c.window, 391, c.show, screen), c.expected)
            << c.window.x << "," << c.window.width << " show " << c.show;
    }
}

}  // namespace
}  // namespace zt
