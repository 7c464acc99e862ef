/*
 * Checks followingParts. Starting from a path marked as part 1 by cd1 in its file name or in its
 * folder name, it builds the paths for parts 2, 3 and so on. It asks the given predicate whether
 * each one exists and stops at the first that does not, or at the limit.
 */
#include "player/playback/playlist/multi_part.h"

#include <gtest/gtest.h>

#include <set>

namespace zt {
namespace {

TEST(MultiPart, FollowsThePartsUntilTheFirstMissingOne) {
    struct Case {
        std::string path;
        std::set<std::string> files;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"/v/film_cd1.avi",
         {"/v/film_cd2.avi", "/v/film_cd3.avi"},
         {"/v/film_cd2.avi", "/v/film_cd3.avi"}},
        {"/v/film_cd1.avi", {"/v/film_cd3.avi"}, {}},                   // part 2 missing ends it
        {"/v/Film_CD1.AVI", {"/v/Film_CD2.AVI"}, {"/v/Film_CD2.AVI"}},  // case is kept
        {"/v/film_cd2.avi", {"/v/film_cd3.avi"}, {}},  // only part 1 starts a search
        {"/v/film_cd10.avi", {"/v/film_cd20.avi", "/v/film_cd2.avi"}, {}},
        {"/cd1/a_cd1.avi", {"/cd1/a_cd2.avi", "/cd2/a_cd1.avi"}, {"/cd1/a_cd2.avi"}},
        {"/discs/cd1/a.avi", {"/discs/cd2/a.avi"}, {"/discs/cd2/a.avi"}},
        {"/v/film.avi", {"/v/film_cd2.avi"}, {}},
    };
    for (const auto& c : cases) {
        const auto parts =
            followingParts(c.path, [&](const std::string& p) { return c.files.count(p) > 0; });
        EXPECT_EQ(parts, c.expected) << c.path;
    }
}

TEST(MultiPart, StopsAtTheLimit) {
    // Because the predicate is always true, only the limit of 5 ends the search, which gives cd2
    // through cd6.
    const auto parts = followingParts(
        "/v/x_cd1", [](const std::string&) { return true; }, 5);
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_EQ(parts.back(), "/v/x_cd6");
}

}  // namespace
}  // namespace zt
