/*
 * Tests a registry kept in files: each hive (CurrentUser, LocalMachine) is a text file under a
 * registry folder, with one [key] section per key and name=value lines, where strings are quoted
 * and DWORDs are written as dword: and eight hex digits. The fixture points the folder at a fresh
 * temporary directory for each test via setRegistryFolder, and afterwards resets it and deletes
 * the directory. It reads and writes the raw hive file to check the exact stored text. The tests
 * cover finding the folder from XDG_CONFIG_HOME and HOME, absent reads, round trips,
 * case-insensitive lookup, hand-edited files, key path normalisation, refused writes and deleting
 * keys with their subkeys.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using platform::RegistryHive;

// The key path mixes non-ASCII characters and parentheses, so the tests also check that such names
// are stored unchanged in the section header.
constexpr std::string_view kPlayerKey = "SOFTWARE\\MORVA\\진타로(ZINTARO)";
constexpr std::string_view kPreferencesKey = "SOFTWARE\\Microsoft\\MediaPlayer\\Preferences";

class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The directory name joins the process id and the test name, so concurrent test processes
        // and different tests get separate folders.
        dir = fs::temp_directory_path() /
              ("zt-registry-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Anything left from an earlier run is removed, so each test starts with no hive file.
        fs::remove_all(dir);
        // Not created: the first write must create the folder.
        platform::setRegistryFolder(dir / "registry");
    }
    void TearDown() override {
        // An empty path drops the folder override, so tests outside this fixture, such as
        // RegistryFolder.FollowsXdgConfigHome, see the folder derived from the environment.
        platform::setRegistryFolder({});
        fs::remove_all(dir);
    }

    // Reads the whole hive file as raw bytes, keeping \r\n line ends, so expectations can compare
    // the exact stored text.
    std::string hiveText(RegistryHive hive) const {
        std::ifstream in(platform::registryHivePath(hive), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void writeHive(RegistryHive hive, const std::string& text) const {
        // The folder is created first, because SetUp leaves it uncreated and a file can't be
        // written into a missing directory.
        fs::create_directories(platform::registryFolder());
        std::ofstream(platform::registryHivePath(hive), std::ios::binary) << text;
    }

    fs::path dir;
};

// registryHivePath puts both hives under $XDG_CONFIG_HOME/zintaro/registry, as HKCU.ini and
// HKLM.ini. The variable is restored at the end because every test in the process shares the
// environment.
TEST(RegistryFolder, FollowsXdgConfigHome) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // The old value is copied into a string because the pointer getenv returns may not survive the
    // setenv calls that follow.
    const std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", "/xdg/config", 1);
    EXPECT_EQ(platform::registryHivePath(RegistryHive::CurrentUser),
              fs::path("/xdg/config/zintaro/registry/HKCU.ini"));
    EXPECT_EQ(platform::registryHivePath(RegistryHive::LocalMachine),
              fs::path("/xdg/config/zintaro/registry/HKLM.ini"));
    // A relative XDG_CONFIG_HOME is invalid and ignored.
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    ::setenv("HOME", "/home/someone", 1);
    // With the relative XDG_CONFIG_HOME rejected, the folder falls back to
    // $HOME/.config/zintaro/registry.
    EXPECT_EQ(platform::registryFolder(), fs::path("/home/someone/.config/zintaro/registry"));
    if (old) {
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
}

// Reads return an empty optional, not an error: for a missing hive file, for a missing value in an
// existing key, and for SOFTWARE, which holds no values of its own even though a subkey of it
// does.
TEST_F(RegistryTest, MissingHiveKeyOrValueReadsAsAbsent) {
    EXPECT_FALSE(platform::readRegistryString(RegistryHive::LocalMachine, kPlayerKey, "Ver"));
    EXPECT_FALSE(platform::readRegistryDword(RegistryHive::CurrentUser, kPreferencesKey, "UseTCP"));
    // This write creates both the hive file and the registry folder that SetUp left uncreated.
    ASSERT_TRUE(platform::writeRegistryString(RegistryHive::LocalMachine, kPlayerKey, "Ver", "1"));
    EXPECT_FALSE(platform::readRegistryString(RegistryHive::LocalMachine, kPlayerKey, "Path"));
    EXPECT_FALSE(platform::readRegistryString(RegistryHive::LocalMachine, "SOFTWARE", "Ver"));
    // The other hive is another file.
    EXPECT_FALSE(platform::readRegistryString(RegistryHive::CurrentUser, kPlayerKey, "Ver"));
}

TEST_F(RegistryTest, InstalledPlayerValuesRoundTrip) {
    ASSERT_TRUE(
        platform::writeRegistryString(RegistryHive::LocalMachine, kPlayerKey, "Ver", "1.0.6"));
    ASSERT_TRUE(platform::writeRegistryString(RegistryHive::LocalMachine, kPlayerKey, "Path",
                                              "/opt/진타로 ZINTARO/zintaro"));
    EXPECT_EQ(platform::readRegistryString(RegistryHive::LocalMachine, kPlayerKey, "Ver"), "1.0.6");
    // Key path and value name compare case-insensitively.
    EXPECT_EQ(platform::readRegistryString(RegistryHive::LocalMachine,
                                           "software\\morva\\진타로(ZINTARO)", "PATH"),
              "/opt/진타로 ZINTARO/zintaro");
    // A new file has one section per key with the path as first written, values in write order,
    // each string quoted, and \n line ends.
    EXPECT_EQ(hiveText(RegistryHive::LocalMachine),
              "[SOFTWARE\\MORVA\\진타로(ZINTARO)]\nVer=\"1.0.6\"\n"
              "Path=\"/opt/진타로 ZINTARO/zintaro\"\n");
}

// Quoting the stored value is what lets leading and trailing blanks, inner quotes, '=', ';' and an
// empty string read back unchanged. Every case overwrites the same value name, so this also checks
// that a value is replaced in place.
TEST_F(RegistryTest, StringsKeepBlanksQuotesAndEmptiness) {
    const std::string_view cases[] = {"", "  padded  ", "\"quoted\"", "'single'", "a=b;c", "@"};
    for (const auto value : cases) {
        ASSERT_TRUE(platform::writeRegistryString(RegistryHive::CurrentUser, "K", "v", value));
        EXPECT_EQ(platform::readRegistryString(RegistryHive::CurrentUser, "K", "v"), value);
    }
}

TEST_F(RegistryTest, DwordsRoundTripAndAreTyped) {
    // Boundary values: zero, the top of the signed 32-bit range and the largest unsigned value,
    // which must read back neither negative nor cut short.
    const uint32_t cases[] = {0u, 1u, 0x7fffffffu, 0xffffffffu};
    for (const uint32_t value : cases) {
        ASSERT_TRUE(platform::writeRegistryDword(RegistryHive::CurrentUser, kPreferencesKey,
                                                 "UseTCP", value));
        EXPECT_EQ(platform::readRegistryDword(RegistryHive::CurrentUser, kPreferencesKey, "UseTCP"),
                  value);
        // A DWORD is not a string, and the reverse.
        EXPECT_FALSE(
            platform::readRegistryString(RegistryHive::CurrentUser, kPreferencesKey, "UseTCP"));
    }
    // A string that holds only digits is still a string, so the typed DWORD read refuses it.
    ASSERT_TRUE(
        platform::writeRegistryString(RegistryHive::CurrentUser, kPreferencesKey, "UseUDP", "0"));
    EXPECT_FALSE(platform::readRegistryDword(RegistryHive::CurrentUser, kPreferencesKey, "UseUDP"));
    // DWORDs are written as lowercase hex padded to eight digits: 0xffffffff gives dword:ffffffff.
    EXPECT_NE(hiveText(RegistryHive::CurrentUser).find("UseTCP=dword:ffffffff\n"),
              std::string::npos);
}

TEST_F(RegistryTest, HandEditedLinesAreRead) {
    // A file edited by hand may have ; comments, CRLF line ends, blanks around '=', unquoted
    // values, an uppercase DWORD prefix and @ for the default value.
    writeHive(RegistryHive::CurrentUser,
              "; edited by hand\r\n[Software\\Zintaro]\r\nplain = some text \r\n"
              "Flag=DWORD:0000002A\r\nBad=dword:123456789\r\nNotHex=dword:xyz\r\n@=default\r\n");
    // An unquoted value is trimmed: " some text " reads as "some text".
    EXPECT_EQ(platform::readRegistryString(RegistryHive::CurrentUser, "Software\\Zintaro", "plain"),
              "some text");
    // DWORD:0000002A is read as hex, and 0x2A is 42.
    EXPECT_EQ(platform::readRegistryDword(RegistryHive::CurrentUser, "Software\\Zintaro", "Flag"),
              42u);
    // Nine digits or non-hex digits are no DWORD; such lines are strings.
    EXPECT_FALSE(
        platform::readRegistryDword(RegistryHive::CurrentUser, "Software\\Zintaro", "Bad"));
    EXPECT_EQ(
        platform::readRegistryString(RegistryHive::CurrentUser, "Software\\Zintaro", "NotHex"),
        "dword:xyz");
    // An empty value name reads the line named @.
    EXPECT_EQ(platform::readRegistryString(RegistryHive::CurrentUser, "Software\\Zintaro", ""),
              "default");
    // A write keeps the comment and the line ends of the file.
    ASSERT_TRUE(
        platform::writeRegistryDword(RegistryHive::CurrentUser, "Software\\Zintaro", "Flag", 7));
    // Only the Flag line is rewritten, with a lowercase prefix and 7 padded to 00000007; every
    // other line, including Bad and NotHex, stays byte for byte.
    EXPECT_EQ(hiveText(RegistryHive::CurrentUser),
              "; edited by hand\r\n[Software\\Zintaro]\r\nplain = some text \r\n"
              "Flag=dword:00000007\r\nBad=dword:123456789\r\nNotHex=dword:xyz\r\n@=default\r\n");
}

TEST_F(RegistryTest, KeyPathsAreNormalised) {
    ASSERT_TRUE(platform::writeRegistryString(RegistryHive::CurrentUser, "\\Software\\\\Zintaro\\",
                                              "x", "1"));
    EXPECT_EQ(platform::readRegistryString(RegistryHive::CurrentUser, "Software\\Zintaro", "x"),
              "1");
    EXPECT_EQ(hiveText(RegistryHive::CurrentUser), "[Software\\Zintaro]\nx=\"1\"\n");
    // '/' is an ordinary key-name character (MIME types are key names).
    ASSERT_TRUE(
        platform::writeRegistryString(RegistryHive::CurrentUser, "MIME\\video/mp4", "x", "2"));
    // Since '/' does not split a path, video/mp4 is a single key name, and MIME\video\mp4 is a
    // different key that doesn't exist.
    EXPECT_FALSE(platform::readRegistryString(RegistryHive::CurrentUser, "MIME\\video\\mp4", "x"));
}

// Writes are refused when the result could not be read back as given: an empty key or one made
// only of separators, a ']' that would end the section header, '=' or a line break in a name, a
// line break in a value, and a string that would read back as a DWORD.
TEST_F(RegistryTest, UnstorableWritesAreRefusedAndChangeNothing) {
    struct Case {
        std::string_view key, name, value;
    } cases[] = {
        {"", "x", "v"},           {"\\\\", "x", "v"},       {"A]B", "x", "v"},
        {"K", "a=b", "v"},        {"K", "x", "two\nlines"}, {"K", "x", "dword:00000001"},
        {"K", "line\nname", "v"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(
            platform::writeRegistryString(RegistryHive::CurrentUser, c.key, c.name, c.value))
            << c.key << " " << c.name << " " << c.value;
    }
    // None of the refused writes creates the hive file, so a failed write leaves the disk as it
    // was.
    EXPECT_FALSE(fs::exists(platform::registryHivePath(RegistryHive::CurrentUser)));
}

TEST_F(RegistryTest, DeletesValuesAndKeysWithTheirSubKeys) {
    // Deleting a value or a key that doesn't exist, even with no hive file yet, still reports
    // success.
    EXPECT_TRUE(platform::deleteRegistryValue(RegistryHive::CurrentUser, "A", "x"));
    EXPECT_TRUE(platform::deleteRegistryKey(RegistryHive::CurrentUser, "A"));
    for (const char* key : {"A", "A\\B", "A\\B\\C", "AB", "Z"}) {
        ASSERT_TRUE(platform::writeRegistryString(RegistryHive::CurrentUser, key, "x", key));
        ASSERT_TRUE(platform::writeRegistryDword(RegistryHive::CurrentUser, key, "y", 1));
    }
    ASSERT_TRUE(platform::deleteRegistryValue(RegistryHive::CurrentUser, "Z", "x"));
    EXPECT_FALSE(platform::readRegistryString(RegistryHive::CurrentUser, "Z", "x"));
    EXPECT_EQ(platform::readRegistryDword(RegistryHive::CurrentUser, "Z", "y"), 1u);

    // Key deletion ignores case and takes the subkeys with it: a\b removes A\B and A\B\C, while
    // the parent A keeps its values.
    ASSERT_TRUE(platform::deleteRegistryKey(RegistryHive::CurrentUser, "a\\b"));
    EXPECT_EQ(platform::readRegistryString(RegistryHive::CurrentUser, "A", "x"), "A");
    EXPECT_FALSE(platform::readRegistryString(RegistryHive::CurrentUser, "A\\B", "x"));
    EXPECT_FALSE(platform::readRegistryString(RegistryHive::CurrentUser, "A\\B\\C", "x"));
    ASSERT_TRUE(platform::deleteRegistryKey(RegistryHive::CurrentUser, "A"));
    EXPECT_FALSE(platform::readRegistryString(RegistryHive::CurrentUser, "A", "x"));
    // A sibling whose name only starts alike stays.
    EXPECT_EQ(platform::readRegistryString(RegistryHive::CurrentUser, "AB", "x"), "AB");
}

}  // namespace
