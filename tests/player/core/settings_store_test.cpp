/*
 * Tests the settings layer: the key table, colour parsing and formatting, loading with defaults,
 * limits and malformed files, and the save and reset helpers. Each fixture test works in its own
 * program folder, writes system.ini or server.ini text directly, then loads through loadAll.
 * loadAll runs the network load before the player load into one PlayerSettings. Checks read stored
 * text back through the fixture, so they see what is in the files and not only what the loaders
 * return.
 */
#include <set>
#include <tuple>

#include "player/core/settings_store.h"
#include "settings_fixture.h"

namespace zt {
namespace {

namespace fs = std::filesystem;
using testing::ProgramFolderTest;

struct Loaded {
    PlayerSettings settings;
    NetworkLoadResult network;
};

// The network load runs first and fills the portal host into the same settings object that the
// player load then completes.
Loaded loadAll(const SettingsStore& store) {
    Loaded l;
    l.network = loadNetworkSettings(store, l.settings);
    loadPlayerSettings(store, l.settings);
    return l;
}

TEST(SettingKeys, TableNamesEveryOptionOnce) {
    // Each (file, section, key) may appear once; emplace returns false for a duplicate, which the
    // message names. Every key loaded at some stage must also point to a field.
    std::set<std::tuple<IniFile, std::string, std::string>> seen;
    for (const SettingKey& key : allSettingKeys()) {
        EXPECT_TRUE(seen.emplace(key.file, key.section, key.key).second)
            << key.section << "/" << key.key;
        if (key.stage != LoadStage::None) {
            EXPECT_NE(key.field, nullptr) << key.key;
        }
    }
}

TEST(Colours, ParseInEitherCaseAndShortValues) {
    // Hex pairs are read left to right into red, green and blue; a missing component is 0. "FFFFF"
    // gives FF, FF and a lone F read as 0x0F. Parsing stops at the first non-hex character, so
    // "#FFFFFF" gives all zero.
    struct Case {
        std::string_view text;
        Rgb rgb;
    } cases[] = {
        {"FF0000", {0xFF, 0, 0}},
        {"ff0000", {0xFF, 0, 0}},
        {"0a0B0c", {0x0A, 0x0B, 0x0C}},
        {"3D3D3D", {0x3D, 0x3D, 0x3D}},
        {"", {0, 0, 0}},
        {"F", {0x0F, 0, 0}},
        {"FFFF", {0xFF, 0xFF, 0}},
        {"FFFFF", {0xFF, 0xFF, 0x0F}},
        {"FFFFFF99", {0xFF, 0xFF, 0xFF}},  // only three components
        {"12G456", {0x12, 0, 0}},          // stops at a character that is no digit
        {"#FFFFFF", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseColour(c.text), c.rgb) << c.text;
    }
    EXPECT_EQ(colourValue("FF0000"), 0x0000FFu);  // red + green * 256 + blue * 65536
    EXPECT_EQ(colourValue("0000ff"), 0xFF0000u);
    EXPECT_EQ(colourValue("123456"), 0x563412u);
    // Components are written as two uppercase hex digits each, with leading zeros kept.
    EXPECT_EQ(formatColour({0x0A, 0xBC, 0x03}), "0ABC03");
}

TEST_F(ProgramFolderTest, FirstStartWithoutSettingsFilesUsesTheDefaults) {
    const Loaded l = loadAll(store());
    const PlayerSettings& s = l.settings;

    // With no server.ini the portal host is the built-in default, and the portal is started.
    EXPECT_EQ(s.portalHost, std::string(kDefaultPortalHost));
    EXPECT_TRUE(l.network.startPortal);
    EXPECT_FALSE(l.network.alwaysOnTop);
    EXPECT_EQ(s.playSection, "ZintarSection");
    EXPECT_EQ(s.captionLanguage, 0);
    // A film's caption URL: the video server's host becomes the default portal host.
    EXPECT_EQ(std::tie(s.videoServerHost, s.defaultPortalHost),
              std::make_tuple(std::string(kDefaultPortalHost), std::string(kDefaultPortalHost)));
    EXPECT_EQ(std::tie(s.titleFont, s.titleSize, s.titleColor, s.titleBold),
              std::make_tuple(std::string("굴림"), 2, std::string("FFFFFF"), 1));
    EXPECT_EQ(std::tie(s.remoteCaptionFont, s.remoteCaptionSize, s.remoteCaptionColor,
                       s.remoteCaptionBold),
              std::make_tuple(std::string("굴림"), 10, std::string("FFFFFF"), 1));

    const StoredCaptionOptions& c = s.captionStyle;
    EXPECT_EQ(c.filterMode, 0);
    EXPECT_EQ(c.font, "돋움체");
    EXPECT_EQ(std::tie(c.size, c.bold, c.shadowDepth, c.outlineDepth, c.lineGapPercent),
              std::make_tuple(16, 1, 2, 1, 140));
    EXPECT_EQ(std::tie(c.color, c.shadowColor, c.outlineColor),
              std::make_tuple(std::string("FFFFFF"), std::string("000000"), std::string("000000")));

    EXPECT_EQ(
        std::vector<int>({s.alwaysOnTop, s.onTopWhilePlaying, s.showCaptions, s.fullScreenOnPlay,
                          s.multiInstance, s.showTrayIcon, s.showTips, s.listRepeat, s.listRandom,
                          s.updateCheck, s.equalizerOn, s.pictureAdjustOn}),
        std::vector<int>({0, 0, 1, 0, 0, 1, 1, 1, 0, 1, 0, 0}));
    EXPECT_EQ(s.volume, 10000);
    EXPECT_EQ(s.textWindowRect, (ScreenRect{0, 0, 430, 250}));

    // The three capture folders default to subfolders of the program folder, and loading creates
    // them even though it writes no settings file.
    EXPECT_EQ(s.captureFolder, (folder / "capture").string());
    EXPECT_EQ(s.camCaptureFolder, (folder / "camcapture").string());
    EXPECT_EQ(s.camChatFolder, (folder / "camchatting").string());
    for (const char* name : {"capture", "camcapture", "camchatting"}) {
        EXPECT_TRUE(fs::is_directory(folder / name)) << name;
    }
    // Loading writes nothing: the defaults are not written back.
    EXPECT_FALSE(fs::exists(systemIni()));
    EXPECT_FALSE(fs::exists(serverIni()));
}

TEST_F(ProgramFolderTest, ConfiguredFoldersAreUsedAsTheyStand) {
    const fs::path existing = folder / "shots";
    fs::create_directory(existing);
    // A 300-character folder name is longer than 255 bytes, so the check shows no length limit on
    // folder paths.
    const std::string longFolder = "/media/" + std::string(300, 'x');
    // CAPTURE names an existing folder and CAMCHAT is empty, so only CAMCHAT falls back to its
    // default folder.
    writeFile(systemIni(), "[COMMON]\nCAPTURE=" + existing.string() + "\nCAMCAPTURE=" + longFolder +
                               "\nCAMCHAT=\n");
    fs::create_directory(folder / "camchatting");  // an existing default folder is no error

    const Loaded l = loadAll(store());
    EXPECT_EQ(l.settings.captureFolder, existing.string());
    // Not cut at 255 bytes: a cut path would name another folder.
    EXPECT_EQ(l.settings.camCaptureFolder, longFolder);
    EXPECT_EQ(l.settings.camChatFolder, (folder / "camchatting").string());
    // A configured folder replaces the default, so the default capture folder is not created.
    EXPECT_FALSE(fs::exists(folder / "capture"));
    // The empty CAMCHAT stays empty in the file; the default is not written back.
    EXPECT_EQ(systemValue("COMMON", "CAMCHAT"), "");
}

TEST_F(ProgramFolderTest, PortalHostFollowsSetpos) {
    // SETPOS picks which SITEn key holds the portal host. An empty key means no portal, a missing
    // key means the default host, and a SETPOS that is no number reads as 0.
    struct Case {
        const char* name;
        const char* serverIni;
        std::string host;
    } cases[] = {
        {"first site", "[SITE]\nSETPOS=1\nSITE1=portal.example:8080\n", "portal.example:8080"},
        {"no SETPOS means 1", "[SITE]\nSITE1=one\nSITE2=two\n", "one"},
        {"second site", "[SITE]\nSETPOS=2\nSITE1=one\nSITE2=two\n", "two"},
        {"empty key: no portal", "[SITE]\nSETPOS=2\nSITE1=one\nSITE2=\n", ""},
        {"missing key: default host", "[SITE]\nSETPOS=3\nSITE1=one\n",
         std::string(kDefaultPortalHost)},
        {"non-number SETPOS reads 0", "[SITE]\nSETPOS=abc\nSITE1=one\n",
         std::string(kDefaultPortalHost)},
    };
    for (const auto& c : cases) {
        writeFile(serverIni(), c.serverIni);
        PlayerSettings settings;
        const NetworkLoadResult r = loadNetworkSettings(store(), settings);
        EXPECT_EQ(settings.portalHost, c.host) << c.name;
        // The portal starts exactly when the chosen host is not empty.
        EXPECT_EQ(r.startPortal, !c.host.empty()) << c.name;
    }
}

TEST_F(ProgramFolderTest, TextsAreCutAtTheirLimitsOnCharacterBoundaries) {
    // 100 copies of a 3-byte character make 300 bytes. The 255-byte limit keeps 85 whole
    // characters, and the 63-byte limit keeps 21.
    std::string korean;
    for (int i = 0; i < 100; ++i) {
        korean += "가";  // 3 bytes
    }
    writeFile(serverIni(), "[SITE]\nSITE1=" + korean + "\n");
    writeFile(systemIni(), "[SERVER]\nPLAYSECTION=" + korean + "\n[NCAPTION]\nFONT=" + korean +
                               "\nCOLOR=ff00ff00ff\n[MCAPTION]\nFONT=" + korean + "\n");
    const Loaded l = loadAll(store());
    EXPECT_EQ(l.settings.portalHost, korean.substr(0, 255));  // 85 characters
    EXPECT_EQ(l.settings.playSection, korean.substr(0, 63));  // 21 characters
    EXPECT_EQ(l.settings.captionStyle.font, korean.substr(0, 63));
    EXPECT_EQ(l.settings.remoteCaptionFont, korean.substr(0, 63));
    // A colour is cut to its first six characters.
    EXPECT_EQ(l.settings.captionStyle.color, "ff00ff");

    // 62 bytes of 'a' plus one 3-byte character make 65 bytes. The 63-byte limit falls inside the
    // character, so the whole character is dropped and 62 bytes remain.
    writeFile(systemIni(), "[SERVER]\nPLAYSECTION=" + std::string(62, 'a') + "가\n");
    EXPECT_EQ(loadAll(store()).settings.playSection, std::string(62, 'a'));
}

TEST_F(ProgramFolderTest, GarbageFilesLoadWithDefaults) {
    std::string junk;
    // 4096 bytes from a fixed formula give files that are no valid ini text, and the same content
    // on every run.
    for (int i = 0; i < 4096; ++i) {
        junk += char((i * 37 + 11) % 256);
    }
    writeFile(systemIni(), junk);
    writeFile(serverIni(), junk);
    const Loaded fromJunk = loadAll(store());
    // The defaults are taken from a load with both files removed, so the comparison needs no
    // literal values.
    const PlayerSettings defaults = [&] {
        fs::remove(systemIni());
        fs::remove(serverIni());
        return loadAll(store()).settings;
    }();
    EXPECT_EQ(fromJunk.settings.portalHost, defaults.portalHost);
    EXPECT_EQ(fromJunk.settings.captionStyle.font, defaults.captionStyle.font);
    EXPECT_EQ(fromJunk.settings.volume, defaults.volume);
    EXPECT_EQ(fromJunk.settings.textWindowRect, defaults.textWindowRect);

    // Values that are no numbers read as 0, as the integer call does; the volume keeps its range.
    writeFile(
        systemIni(),
        "[COMMON]\nSHOWTIP=yes\nLOADTRAY=12abc\n[NCAPTION]\nSIZE=big\n[LPLAYER]\nVOL=99999\n");
    PlayerSettings s = loadAll(store()).settings;
    EXPECT_EQ(s.showTips, 0);
    // Leading digits are read as the number: "12abc" gives 12 and "yes" gives 0.
    EXPECT_EQ(s.showTrayIcon, 12);
    EXPECT_EQ(s.captionStyle.size, 0);
    // VOL is clamped to the range 0 to 10000: 99999 reads as 10000 and -5 as 0.
    EXPECT_EQ(s.volume, 10000);
    writeFile(systemIni(), "[LPLAYER]\nVOL=-5\n");
    EXPECT_EQ(loadAll(store()).settings.volume, 0);
}

TEST_F(ProgramFolderTest, StoredValuesReachTheirFields) {
    writeFile(serverIni(), "[SITE]\nSETPOS=1\nSITE1=10.0.0.1\n");
    writeFile(systemIni(),
              "[COMMON]\nALLTOP=1\nPLAYTOP=1\nLISTRANDOM=1\nEQ=1\nVIDEO=1\n"
              "[NCAPTION]\nFILTER=1\nFONT=나눔고딕\nSIZE=20\nSCOLOR=3d3d3d\nL_GAP=120\n"
              "[TCAPTION]\nSIZE=1\nBOLD=0\n[MCAPTION]\nCOLOR=00FF00\n"
              "[SERVER]\nLANG=1\nPLAYSECTION=Other\nID=someone\nVIDEOHOST=vod.example\n"
              "DEFAULTHOST=www.example:8080\n"
              "[LPLAYER]\nVOL=2500\n[T_RECT]\nSX=10\nSY=20\nEX=30\nEY=40\n");
    const Loaded l = loadAll(store());
    const PlayerSettings& s = l.settings;
    EXPECT_TRUE(l.network.alwaysOnTop);
    EXPECT_EQ(s.portalHost, "10.0.0.1");
    EXPECT_EQ(std::tie(s.onTopWhilePlaying, s.listRandom, s.equalizerOn, s.pictureAdjustOn),
              std::make_tuple(1, 1, 1, 1));
    EXPECT_EQ(
        std::tie(s.captionStyle.filterMode, s.captionStyle.size, s.captionStyle.lineGapPercent),
        std::make_tuple(1, 20, 120));
    EXPECT_EQ(s.captionStyle.font, "나눔고딕");
    EXPECT_EQ(s.captionStyle.shadowColor, "3d3d3d");
    EXPECT_EQ(std::tie(s.titleSize, s.titleBold), std::make_tuple(1, 0));
    EXPECT_EQ(s.remoteCaptionColor, "00FF00");
    EXPECT_EQ(s.captionLanguage, 1);
    EXPECT_EQ(s.playSection, "Other");
    EXPECT_EQ(std::tie(s.videoServerHost, s.defaultPortalHost),
              std::make_tuple(std::string("vod.example"), std::string("www.example:8080")));
    EXPECT_EQ(s.userId, "");  // the portal page tells the user id, not the file
    EXPECT_EQ(s.volume, 2500);
    EXPECT_EQ(s.textWindowRect, (ScreenRect{10, 20, 30, 40}));
}

TEST_F(ProgramFolderTest, PlacementAndVolumeAreSaved) {
    // Three rectangles are saved: the main window under M_ keys, a second one under W_ keys, and
    // the text window under T_RECT. Each is stored exactly as given.
    saveWindowPlacement(store(), {{1, 2, 891, 554}, {905, 30, 1205, 530}, {5, 6, 435, 256}});
    saveVolume(store(), 7300);
    const std::pair<const char*, const char*> expected[] = {
        {"POSITION", "M_SX=1"},    {"POSITION", "M_SY=2"},   {"POSITION", "M_EX=891"},
        {"POSITION", "M_EY=554"},  {"POSITION", "W_SX=905"}, {"POSITION", "W_SY=30"},
        {"POSITION", "W_EX=1205"}, {"POSITION", "W_EY=530"}, {"T_RECT", "SX=5"},
        {"T_RECT", "SY=6"},        {"T_RECT", "EX=435"},     {"T_RECT", "EY=256"},
        {"LPLAYER", "VOL=7300"},
    };
    // Each expected entry is "KEY=value"; it is split at '=' into the key to read and the text it
    // should hold.
    for (const auto& [section, line] : expected) {
        const std::string_view l(line);
        const size_t eq = l.find('=');
        EXPECT_EQ(systemValue(section, l.substr(0, eq)), l.substr(eq + 1)) << line;
    }
    EXPECT_EQ(loadAll(store()).settings.textWindowRect, (ScreenRect{5, 6, 435, 256}));

    // Saving also clamps the volume: 12000 is stored as 10000.
    saveVolume(store(), 12000);
    EXPECT_EQ(systemValue("LPLAYER", "VOL"), "10000");
}

TEST_F(ProgramFolderTest, WritesIntoAMissingSystemFolderFailSilently) {
    fs::remove_all(folder / "system");
    // With the system folder gone, writes report failure and do not create the folder again.
    EXPECT_FALSE(store().writeInt(SettingId::AllTop, 1));
    saveVolume(store(), 100);
    EXPECT_FALSE(fs::exists(folder / "system"));
}

TEST_F(ProgramFolderTest, GeneralResetLeavesTheTrayIconSwitch) {
    // Every option is stored with a value other than its default, so the reset must visibly change
    // each one it handles.
    writeFile(systemIni(),
              "[COMMON]\nALLTOP=1\nPLAYTOP=1\nSHOWCAPTION=0\nPLAYFULL=1\nMULTIEXEC=1\n"
              "LOADTRAY=0\nSHOWTIP=0\nLISTREPEAT=0\nLISTRANDOM=1\nUPDATECHK=0\nPLAYSTARTPOS=1\n"
              "EQ=1\n");
    resetGeneralOptions(store());
    const std::pair<const char*, const char*> expected[] = {
        {"ALLTOP", "0"},     {"PLAYTOP", "0"},      {"SHOWCAPTION", "1"}, {"PLAYFULL", "0"},
        {"MULTIEXEC", "0"},  {"PLAYSTARTPOS", "0"}, {"SHOWTIP", "1"},     {"LISTREPEAT", "1"},
        {"LISTRANDOM", "0"}, {"UPDATECHK", "1"},    {"LOADTRAY", "0"},    {"EQ", "1"},
    };
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(systemValue("COMMON", key), value) << key;
    }
}

TEST_F(ProgramFolderTest, CaptionResetWritesTheListedValues) {
    // The outline colour, outline depth and line gap are stored with non-default values; after the
    // reset they must still hold them.
    writeFile(systemIni(), "[NCAPTION]\nFONT=Arial\nOCOLOR=123456\nODEPTH=4\nL_GAP=180\n");
    resetCaptionOptions(store());
    const std::tuple<const char*, const char*, const char*> expected[] = {
        {"MCAPTION", "FONT", "굴림"},
        {"MCAPTION", "SIZE", "15"},
        {"MCAPTION", "COLOR", "FFFFFF"},
        {"MCAPTION", "BOLD", "1"},
        {"TCAPTION", "FONT", "굴림"},
        {"TCAPTION", "SIZE", "1"},
        {"TCAPTION", "COLOR", "FFFFFF"},
        {"TCAPTION", "BOLD", "0"},
        {"NCAPTION", "FONT", "굴림체"},
        {"NCAPTION", "SIZE", "14"},
        {"NCAPTION", "SDEPTH", "2"},
        {"NCAPTION", "COLOR", "FFFFFF"},
        {"NCAPTION", "SCOLOR", "3D3D3D"},
        {"NCAPTION", "BOLD", "1"},
        {"NCAPTION", "FILTER", "0"},
        // Not part of the reset.
        {"NCAPTION", "OCOLOR", "123456"},
        {"NCAPTION", "ODEPTH", "4"},
        {"NCAPTION", "L_GAP", "180"},
    };
    for (const auto& [section, key, value] : expected) {
        EXPECT_EQ(systemValue(section, key), value) << section << "/" << key;
    }
}

}  // namespace
}  // namespace zt
