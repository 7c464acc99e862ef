/*
 * Tests the INI functions against files written and read byte for byte. Integers are parsed from
 * their leading digits and wrap, and missing files, sections or keys give the default. Names are
 * case-insensitive, and values are trimmed and unquoted. Writes keep every other line, comment,
 * line ending and the order of the file. Names or values that would open new lines or sections are
 * refused or cut, duplicate sections and deletions are handled, and malformed or BOM-led files
 * still load.
 */
#include "platform/ini.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class IniFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The random seed and the test's name keep each test's folder apart; removing it first
        // clears anything an earlier run left.
        dir = fs::temp_directory_path() /
              ("zt-ini-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "system.ini";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Binary mode, so "\r\n" reaches the file unchanged and readRaw sees exactly what the writer
    // produced.
    void writeRaw(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::string readRaw() const {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    fs::path dir;
    fs::path file;
};

TEST(ParseProfileInt, FollowsTheReadingCall) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"-1", -1},          {"+1", 1},           {"4294967296", 0},  {"4294967297", 1},
        {"-4294967297", -1}, {"42A94967297", 42}, {"B4294967297", 0}, {"", 0},
        {"  17  ", 17},      {"0x10", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::parseProfileInt(c.text), c.expected) << c.text;
    }
}

TEST_F(IniFileTest, MissingFileSectionOrKeyGiveTheDefault) {
    EXPECT_EQ(platform::getProfileInt(file, "COMMON", "ALLTOP", 7), 7);
    // Even the default is trimmed: "default  " comes back as "default".
    EXPECT_EQ(platform::getProfileString(file, "COMMON", "EXE", "default  "), "default");
    writeRaw("[COMMON]\nALLTOP=1\n");
    EXPECT_EQ(platform::getProfileInt(file, "OTHER", "ALLTOP", 7), 7);
    EXPECT_EQ(platform::getProfileInt(file, "COMMON", "PLAYTOP", 7), 7);
    EXPECT_EQ(platform::getProfileString(file, "COMMON", "X", ""), "");
}

TEST_F(IniFileTest, NamesAreCaseInsensitiveAndValuesTrimmedAndUnquoted) {
    // "name3" has no '=', so it is not a key and its lookup gives the default "d".
    writeRaw("[ Common ]\r\n  alltop =  1  \r\nFONT = \"굴림체\"\r\nname2=\r\nname3\r\n");
    EXPECT_EQ(platform::getProfileInt(file, "COMMON", "ALLTOP", 0), 1);
    EXPECT_EQ(platform::getProfileString(file, "common", "font", ""), "굴림체");
    EXPECT_EQ(platform::getProfileString(file, "COMMON", "NAME2", "d"), "");
    EXPECT_EQ(platform::getProfileString(file, "COMMON", "name3", "d"), "d");
}

TEST_F(IniFileTest, NonNumberReadsAsZeroNotDefault) {
    writeRaw("[A]\nk=abc\n");
    // The key exists, so its text is parsed; "abc" has no digits and gives 0 instead of the
    // default 5.
    EXPECT_EQ(platform::getProfileInt(file, "A", "k", 5), 0);
}

TEST_F(IniFileTest, WriteKeepsOtherLinesCommentsAndOrder) {
    const std::string before =
        "; settings\r\n[COMMON]\r\nALLTOP=0\r\n\r\n; keep me\r\n[SERVER]\r\nID=kim\r\n";
    writeRaw(before);
    ASSERT_TRUE(platform::writeProfileString(file, "common", "ALLTOP", "1"));
    ASSERT_TRUE(platform::writeProfileString(file, "COMMON", "PLAYTOP", "1"));
    ASSERT_TRUE(platform::writeProfileString(file, "NEW", "K", "v"));
    // PLAYTOP goes right after the section's last key, before the blank line, and the new section
    // goes at the end. Both take the file's "\r\n" endings.
    EXPECT_EQ(readRaw(),
              "; settings\r\n[COMMON]\r\nALLTOP=1\r\nPLAYTOP=1\r\n\r\n; keep me\r\n[SERVER]\r\n"
              "ID=kim\r\n[NEW]\r\nK=v\r\n");
}

TEST_F(IniFileTest, WriteCreatesFileAndEmptyValue) {
    ASSERT_TRUE(platform::writeProfileString(file, "App", "key", ""));
    // A new file is written with "\n" endings.
    EXPECT_EQ(readRaw(), "[App]\nkey=\n");
}

TEST_F(IniFileTest, WriteIntoMissingFolderFails) {
    EXPECT_FALSE(platform::writeProfileString(dir / "nope" / "x.ini", "A", "k", "v"));
}

TEST_F(IniFileTest, ValueCannotInjectLinesOrSections) {
    // The value is cut at its first line break, so only "v" is stored and no [EVIL] section
    // appears.
    ASSERT_TRUE(platform::writeProfileString(file, "A", "k", "v\r\n[EVIL]\nX=1"));
    EXPECT_EQ(readRaw(), "[A]\nk=v\n");
    // Section names with ']' or a newline, and key names with '=' or a leading '[', are refused;
    // the file stays as it was.
    EXPECT_FALSE(platform::writeProfileString(file, "A]\n[B", "k", "v"));
    EXPECT_FALSE(platform::writeProfileString(file, "A", "k=x", "v"));
    EXPECT_FALSE(platform::writeProfileString(file, "A", "[k", "v"));
    EXPECT_EQ(readRaw(), "[A]\nk=v\n");
}

TEST_F(IniFileTest, NoFinalNewlineDuplicatesAndDeletion) {
    // Two [A] sections and no final newline. Reads take k from the first section; j, found only in
    // the second, reads as 3.
    writeRaw("[A]\nk=1\n[A]\nk=2\nj=3");
    EXPECT_EQ(platform::getProfileInt(file, "A", "k", 0), 1);
    EXPECT_EQ(platform::getProfileInt(file, "A", "j", 0), 3);
    ASSERT_TRUE(platform::writeProfileString(file, "A", "j", "4"));
    EXPECT_EQ(readRaw(), "[A]\nk=1\n[A]\nk=2\nj=4");
    // std::nullopt deletes the key line; the write of j kept the missing final newline.
    ASSERT_TRUE(platform::writeProfileString(file, "A", "k", std::nullopt));
    EXPECT_EQ(readRaw(), "[A]\n[A]\nk=2\nj=4");
    // Appending a section first ends the last line with "\n".
    ASSERT_TRUE(platform::writeProfileString(file, "B", "x", "y"));
    EXPECT_EQ(readRaw(), "[A]\n[A]\nk=2\nj=4\n[B]\nx=y\n");
    // The lowercase "a" removes both [A] sections together with their keys.
    ASSERT_TRUE(platform::deleteProfileSection(file, "a"));
    EXPECT_EQ(readRaw(), "[B]\nx=y\n");
}

TEST_F(IniFileTest, GarbageAndBomLoadWithDefaultsAndSurviveWrites) {
    std::string garbage = "\xEF\xBB\xBF[COMMON]\nALLTOP=1\n";
    garbage += std::string("\x00\x01\xff binary=\x02", 14) + "\n" + std::string(100000, 'x') +
               "\n[\n=lonely\n";
    writeRaw(garbage);
    EXPECT_EQ(platform::getProfileInt(file, "COMMON", "ALLTOP", 0), 1);
    ASSERT_TRUE(platform::writeProfileString(file, "COMMON", "PLAYTOP", "1"));
    // The binary line holds a '=': it counts as the section's last key.
    std::string expected = garbage;
    // The offset skips the BOM, the section line, ALLTOP=1 and the 15 bytes of the binary line and
    // its newline. PLAYTOP=1 lands right after that line, before the long run of 'x'.
    expected.insert(std::string("\xEF\xBB\xBF[COMMON]\nALLTOP=1\n").size() + 15, "PLAYTOP=1\n");
    EXPECT_EQ(readRaw(), expected);
}

TEST_F(IniFileTest, MaxBytesCutsAtCharacterBoundary) {
    writeRaw("[A]\nk=가나다\n");
    // Each of these syllables is three bytes in UTF-8, so a 7-byte limit keeps two whole ones (6
    // bytes) instead of splitting the third.
    EXPECT_EQ(platform::getProfileString(file, "A", "k", "", 7), "가나");
}

}  // namespace
