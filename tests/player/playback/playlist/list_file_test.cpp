/*
 * Checks how playlist files become entries and back again. It covers parsing text into name and
 * path pairs, decoding old legacy-encoded lists, limits on path length and entry count, round
 * trips through real files, refusing things that are not regular files, and keeping the old file
 * when a write fails. linesOf reduces entries to name and path, so the comparisons ignore each
 * entry's third field.
 */
#include "player/playback/playlist/list_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/text.h"

namespace zt {
namespace {

namespace fs = std::filesystem;

struct Line {
    std::string name;
    std::string path;
    bool operator==(const Line&) const = default;
};

std::vector<Line> linesOf(const std::vector<PlaylistEntry>& entries) {
    std::vector<Line> lines;
    for (const auto& e : entries) {
        lines.push_back({e.displayName, e.path});
    }
    return lines;
}

TEST(ListFile, ParsesLines) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<Line> expected;
    };
    // Taken together, the cases show that a line splits at its first comma. A line with an empty
    // path is dropped, but an empty name is kept. A quoted name uses doubled quotes to hold a
    // quote, a leading quote that is never closed stays as literal text, and a control character
    // drops only its own line.
    const Case cases[] = {
        {"plain",
         "a.avi,/m/a.avi\nb.mp3,/m/b.mp3\n",
         {{"a.avi", "/m/a.avi"}, {"b.mp3", "/m/b.mp3"}}},
        {"last line without line feed keeps its whole path", "a,/m/a.avi", {{"a", "/m/a.avi"}}},
        {"CR LF", "a,/m/a.avi\r\nb,/m/b\r\n", {{"a", "/m/a.avi"}, {"b", "/m/b"}}},
        {"a comma in the path stays", "a,/m/x,y.avi\n", {{"a", "/m/x,y.avi"}}},
        {"lines without a comma or path are skipped", "junk\n\na,\n,/m/n\n", {{"", "/m/n"}}},
        {"quoted name",
         "\"a, b\",/m/a.avi\n\"say \"\"hi\"\"\",/m/h\n",
         {{"a, b", "/m/a.avi"}, {"say \"hi\"", "/m/h"}}},
        {"an old line starting with a quote", "\"odd,/m/o\n", {{"\"odd", "/m/o"}}},
        {"UTF-8 mark",
         "\xEF\xBB\xBF"
         "가,/m/가.avi\n",
         {{"가", "/m/가.avi"}}},
        {"a control character in the path", "a,/m/\x01x\nb,/m/b\n", {{"b", "/m/b"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(linesOf(parseListText(c.text)), c.expected) << c.what;
    }
}

TEST(ListFile, ReadsLegacyCp949Lists) {
    const std::string utf8 = "영화 한편.avi,/m/영화 한편.avi\r\n";
    const std::string cp949 = platform::encodeCp949(utf8);
    // This makes sure the encoding really changed the bytes, so the parse below has to go through
    // legacy decoding and cannot pass as plain UTF-8.
    ASSERT_NE(cp949, utf8);
    EXPECT_EQ(linesOf(parseListText(cp949)),
              (std::vector<Line>{{"영화 한편.avi", "/m/영화 한편.avi"}}));
}

TEST(ListFile, OverlongPathsAndEntriesBeyondTheLimitAreSkipped) {
    // A path of 5001 characters is too long, so only its own line is dropped and the line after it
    // is still read.
    const std::string longPath = "/" + std::string(5000, 'x');
    const auto entries = parseListText("a," + longPath + "\nb,/m/b\n");
    EXPECT_EQ(linesOf(entries), (std::vector<Line>{{"b", "/m/b"}}));
    // With three lines and maxEntries set to 2, only the count of 2 is checked, not which entries
    // were kept.
    EXPECT_EQ(parseListText("a,/1\nb,/2\nc,/3\n", {.maxEntries = 2}).size(), 2u);
}

class ListFileOnDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder name joins the process id and the test name, so parallel runs and separate
        // tests never share a folder.
        dir_ = fs::temp_directory_path() /
               ("zt_list_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(ListFileOnDisk, CommasAndKoreanNamesRoundTrip) {
    const std::vector<PlaylistEntry> entries = {
        {"영화, 1부.avi", "/m/영화, 1부.avi", true},
        {"\"인용\".mp3", "/m/q.mp3", true},
        {"보통.ogg", "/m/보통.ogg", true},
        {"http stream", "http://host/a,b.asf", true},
    };
    const fs::path file = dir_ / "목록.els";
    ASSERT_TRUE(writeListFile(file, entries));
    const auto read = readListFile(file);
    ASSERT_EQ(read.status, ListReadStatus::Ok);
    EXPECT_EQ(linesOf(read.entries), linesOf(entries));
    // Plain entries stay in the old one-line form.
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The plain entry must appear exactly in the unquoted name,path form, while the entries with
    // commas or quotes only have to survive the round trip.
    EXPECT_NE(text.find("보통.ogg,/m/보통.ogg\n"), std::string::npos);
    EXPECT_TRUE(platform::isValidUtf8(text));
}

TEST_F(ListFileOnDisk, LinesThatCannotBeStoredAreLeftOut) {
    const std::vector<PlaylistEntry> entries = {
        {"two\nlines", "/m/a", true},
        {"b", "/m/with\nbreak", true},
        {"c", "", true},
    };
    // A line break inside a name becomes a space. An entry whose path contains a line break, or
    // whose path is empty, is dropped completely.
    EXPECT_EQ(formatListText(entries), "two lines,/m/a\n");
}

TEST_F(ListFileOnDisk, NonFilesAreRefused) {
    EXPECT_EQ(readListFile(dir_ / "none.els").status, ListReadStatus::Missing);
    EXPECT_EQ(readListFile(dir_).status, ListReadStatus::NotAFile);
    // A device such as /dev/zero counts as NotAFile, so reading it cannot go on forever.
    EXPECT_EQ(readListFile("/dev/zero").status, ListReadStatus::NotAFile);
    const fs::path big = dir_ / "big.els";
    std::ofstream(big) << std::string(2000, 'x');
    // The file is 2000 bytes against a 1000-byte limit.
    EXPECT_EQ(readListFile(big, {.maxFileBytes = 1000}).status, ListReadStatus::TooLarge);
    EXPECT_FALSE(isReadableFile(dir_.string()));
    EXPECT_FALSE(isReadableFile("/dev/null"));
    EXPECT_TRUE(isReadableFile(big.string()));
}

TEST_F(ListFileOnDisk, AFailedWriteKeepsTheOldList) {
    // The write fails because the parent folder does not exist.
    EXPECT_FALSE(writeListFile(dir_ / "no-folder" / "x.els", {{"a", "/m/a", true}}));
    const fs::path file = dir_ / "x.els";
    ASSERT_TRUE(writeListFile(file, {{"a", "/m/a", true}}));
    // Making the folder read-only stops the new file from replacing the old one.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    const bool written = writeListFile(file, {{"b", "/m/b", true}});
    // Permissions are restored before any check, so TearDown can still remove the folder even if
    // an expectation fails.
    fs::permissions(dir_, fs::perms::owner_all);
    if (::geteuid() != 0) {  // root writes anyway
        EXPECT_FALSE(written);
        EXPECT_EQ(linesOf(readListFile(file).entries), (std::vector<Line>{{"a", "/m/a"}}));
    }
}

}  // namespace
}  // namespace zt
