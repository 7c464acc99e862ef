/*
 * Holds the option table, which maps each SettingId to its file, section, key, kind, two defaults,
 * byte limit, load stage and PlayerSettings accessor. A compile-time check makes sure row i holds
 * the id whose value is i, so settingKey can index the array by the enum value instead of
 * searching. settingsField goes through a row's accessor to reach the live field of a given
 * PlayerSettings, so code that loads or stores options can work from kind and stage alone. Rows
 * with no accessor still describe file, section, key and defaults, but settingsField answers them
 * with monostate.
 */
#include "player/core/settings_keys.h"

#include <array>

namespace zt {

namespace {

// Length limits of the stored texts, in bytes.
constexpr uint16_t kHostBytes = kPortalHostBytes;
// Used by the play section and by the three font faces of NCAPTION, TCAPTION and MCAPTION; the
// Text rows with 0 here (Exe, the SERVER id and password, the VOIP keys) have no limit at all.
constexpr uint16_t kNameBytes = 63;  // play section, font faces
// Exactly the six digits of RRGGBB; every Colour row uses it, so any text after the sixth
// character is dropped, which parseColour would ignore anyway.
constexpr uint16_t kColourBytes = 6;
// Folders are not cut at 255 bytes: a cut path would name another folder.
constexpr uint16_t kFolderBytes = 4095;

// Each use is a captureless lambda, which converts to the plain function pointer SettingsFieldOf
// and keeps every row constexpr. The member's type picks the variant alternative: an int member
// gives int*, a std::string member gives std::string*. Nested members and array elements work too,
// as in captionStyle.font or picture[3].
#define ZT_FIELD(member) [](PlayerSettings& s) -> SettingsField { return &s.member; }

using enum SettingId;
using enum ValueKind;
using enum LoadStage;
// Only shortens the file column; the last two rows spell out IniFile::Server, and they are the
// only rows that belong to server.ini.
constexpr IniFile kSys = IniFile::System;

// clang-format off
constexpr std::array kKeys = {
    //         id                  file  section      key            kind    start     page  max  stage    field
    SettingKey{AllTop,             kSys, "COMMON",   "ALLTOP",       Flag,   "0",      "",   0, Network, ZT_FIELD(alwaysOnTop)},
    SettingKey{PlayTop,            kSys, "COMMON",   "PLAYTOP",      Flag,   "0",      "",   0, Player,  ZT_FIELD(onTopWhilePlaying)},
    SettingKey{ShowCaption,        kSys, "COMMON",   "SHOWCAPTION",  Flag,   "1",      "",   0, Player,  ZT_FIELD(showCaptions)},
    SettingKey{PlayFull,           kSys, "COMMON",   "PLAYFULL",     Flag,   "0",      "",   0, Player,  ZT_FIELD(fullScreenOnPlay)},
    SettingKey{MultiExec,          kSys, "COMMON",   "MULTIEXEC",    Flag,   "0",      "",   0, Player,  ZT_FIELD(multiInstance)},
    SettingKey{LoadTray,           kSys, "COMMON",   "LOADTRAY",     Flag,   "1",      "",   0, Player,  ZT_FIELD(showTrayIcon)},
    SettingKey{ShowTip,            kSys, "COMMON",   "SHOWTIP",      Flag,   "1",      "",   0, Player,  ZT_FIELD(showTips)},
    SettingKey{ListRepeat,         kSys, "COMMON",   "LISTREPEAT",   Flag,   "1",      "",   0, Player,  ZT_FIELD(listRepeat)},
    SettingKey{ListRandom,         kSys, "COMMON",   "LISTRANDOM",   Flag,   "0",      "",   0, Player,  ZT_FIELD(listRandom)},
    SettingKey{UpdateCheck,        kSys, "COMMON",   "UPDATECHK",    Flag,   "1",      "",   0, Player,  ZT_FIELD(updateCheck)},
    // Reserved: no behaviour depends on them.
    SettingKey{PlayStartPos,       kSys, "COMMON",   "PLAYSTARTPOS", Flag,   "0",      "",   0, None,    nullptr},
    SettingKey{SimilarAuto,        kSys, "COMMON",   "SIMILARAUTO",  Flag,   "0",      "",   0, None,    nullptr},
    // Hand-over slot of a second start (start-up and instance control).
    SettingKey{Exe,                kSys, "COMMON",   "EXE",          Text,   "",       "",   0, None,    nullptr},
    // Empty folders mean the default folder under the program folder (see loadPlayerSettings).
    SettingKey{Capture,            kSys, "COMMON",   "CAPTURE",      Text,   "",       "",   kFolderBytes, Player, ZT_FIELD(captureFolder)},
    SettingKey{CamCapture,         kSys, "COMMON",   "CAMCAPTURE",   Text,   "",       "",   kFolderBytes, Player, ZT_FIELD(camCaptureFolder)},
    SettingKey{CamChat,            kSys, "COMMON",   "CAMCHAT",      Text,   "",       "",   kFolderBytes, Player, ZT_FIELD(camChatFolder)},
    SettingKey{Equalizer,          kSys, "COMMON",   "EQ",           Flag,   "0",      "",   0, Player,  ZT_FIELD(equalizerOn)},
    SettingKey{PictureAdjust,      kSys, "COMMON",   "VIDEO",        Flag,   "0",      "",   0, Player,  ZT_FIELD(pictureAdjustOn)},

    SettingKey{CaptionFilter,      kSys, "NCAPTION", "FILTER",       Int,    "0",      "",   0, Player,  ZT_FIELD(captionStyle.filterMode)},
    SettingKey{CaptionFont,        kSys, "NCAPTION", "FONT",         Text,   "돋움체", "굴림체", kNameBytes, Player, ZT_FIELD(captionStyle.font)},
    SettingKey{CaptionSize,        kSys, "NCAPTION", "SIZE",         Int,    "16",     "14", 0, Player,  ZT_FIELD(captionStyle.size)},
    SettingKey{CaptionColor,       kSys, "NCAPTION", "COLOR",        Colour, "FFFFFF", "",   kColourBytes, Player, ZT_FIELD(captionStyle.color)},
    SettingKey{CaptionBold,        kSys, "NCAPTION", "BOLD",         Flag,   "1",      "",   0, Player,  ZT_FIELD(captionStyle.bold)},
    SettingKey{CaptionShadowColor, kSys, "NCAPTION", "SCOLOR",       Colour, "000000", "3D3D3D", kColourBytes, Player, ZT_FIELD(captionStyle.shadowColor)},
    SettingKey{CaptionShadowDepth, kSys, "NCAPTION", "SDEPTH",       Int,    "2",      "",   0, Player,  ZT_FIELD(captionStyle.shadowDepth)},
    SettingKey{CaptionOutlineColor,kSys, "NCAPTION", "OCOLOR",       Colour, "000000", "",   kColourBytes, Player, ZT_FIELD(captionStyle.outlineColor)},
    SettingKey{CaptionOutlineDepth,kSys, "NCAPTION", "ODEPTH",       Int,    "1",      "",   0, Player,  ZT_FIELD(captionStyle.outlineDepth)},
    SettingKey{CaptionLineGap,     kSys, "NCAPTION", "L_GAP",        Int,    "140",    "120", 0, Player, ZT_FIELD(captionStyle.lineGapPercent)},

    SettingKey{TitleFont,          kSys, "TCAPTION", "FONT",         Text,   "굴림",   "",   kNameBytes, Network, ZT_FIELD(titleFont)},
    SettingKey{TitleSize,          kSys, "TCAPTION", "SIZE",         Int,    "2",      "1",  0, Network, ZT_FIELD(titleSize)},
    SettingKey{TitleColor,         kSys, "TCAPTION", "COLOR",        Colour, "FFFFFF", "",   kColourBytes, Network, ZT_FIELD(titleColor)},
    SettingKey{TitleBold,          kSys, "TCAPTION", "BOLD",         Flag,   "1",      "0",  0, Network, ZT_FIELD(titleBold)},

    SettingKey{RemoteCaptionFont,  kSys, "MCAPTION", "FONT",         Text,   "굴림",   "",   kNameBytes, Network, ZT_FIELD(remoteCaptionFont)},
    SettingKey{RemoteCaptionSize,  kSys, "MCAPTION", "SIZE",         Int,    "10",     "15", 0, Network, ZT_FIELD(remoteCaptionSize)},
    SettingKey{RemoteCaptionColor, kSys, "MCAPTION", "COLOR",        Colour, "FFFFFF", "",   kColourBytes, Network, ZT_FIELD(remoteCaptionColor)},
    SettingKey{RemoteCaptionBold,  kSys, "MCAPTION", "BOLD",         Flag,   "1",      "",   0, Network, ZT_FIELD(remoteCaptionBold)},

    // Read by the main window's placement restore; the panel's rectangle is only written.
    SettingKey{MainLeft,           kSys, "POSITION", "M_SX",         Int,    "0",      "",   0, None,    nullptr},
    SettingKey{MainTop,            kSys, "POSITION", "M_SY",         Int,    "0",      "",   0, None,    nullptr},
    SettingKey{MainRight,          kSys, "POSITION", "M_EX",         Int,    "0",      "",   0, None,    nullptr},
    SettingKey{MainBottom,         kSys, "POSITION", "M_EY",         Int,    "0",      "",   0, None,    nullptr},
    SettingKey{PanelLeft,          kSys, "POSITION", "W_SX",         Int,    "0",      "",   0, None,    nullptr},
    SettingKey{PanelTop,           kSys, "POSITION", "W_SY",         Int,    "0",      "",   0, None,    nullptr},
    SettingKey{PanelRight,         kSys, "POSITION", "W_EX",         Int,    "0",      "",   0, None,    nullptr},
    SettingKey{PanelBottom,        kSys, "POSITION", "W_EY",         Int,    "0",      "",   0, None,    nullptr},

    SettingKey{TextWindowLeft,     kSys, "T_RECT",   "SX",           Int,    "0",      "",   0, Player,  ZT_FIELD(textWindowRect.left)},
    SettingKey{TextWindowTop,      kSys, "T_RECT",   "SY",           Int,    "0",      "",   0, Player,  ZT_FIELD(textWindowRect.top)},
    SettingKey{TextWindowRight,    kSys, "T_RECT",   "EX",           Int,    "430",    "",   0, Player,  ZT_FIELD(textWindowRect.right)},
    SettingKey{TextWindowBottom,   kSys, "T_RECT",   "EY",           Int,    "250",    "",   0, Player,  ZT_FIELD(textWindowRect.bottom)},

    SettingKey{Volume,             kSys, "LPLAYER",  "VOL",          Int,    "10000",  "",   0, Player,  ZT_FIELD(volume)},

    // The user id at run time is the portal page's answer, not this key.
    SettingKey{UserId,             kSys, "SERVER",   "ID",           Text,   "",       "",   0, None,    nullptr},
    SettingKey{Password,           kSys, "SERVER",   "PWD",          Text,   "",       "",   0, None,    nullptr},
    SettingKey{PasswordFlag,       kSys, "SERVER",   "PWDFLAG",      Flag,   "0",      "",   0, None,    nullptr},
    SettingKey{PlaySection,        kSys, "SERVER",   "PLAYSECTION",  Text,   "ZintarSection", "", kNameBytes, Network, ZT_FIELD(playSection)},
    SettingKey{Language,           kSys, "SERVER",   "LANG",         Flag,   "0",      "",   0, Network, ZT_FIELD(captionLanguage)},
    SettingKey{MovePos,            kSys, "SERVER",   "MOVEPOS",      Int,    "1",      "",   0, None,    nullptr},
    // A film's caption URL is its media URL with the video server's host replaced by this
    // default portal host (both the demo portal unless set).
    SettingKey{VideoServerHost,    kSys, "SERVER",   "VIDEOHOST",    Text,   "127.0.0.1:8350", "", kHostBytes, Network, ZT_FIELD(videoServerHost)},
    SettingKey{DefaultPortalHost,  kSys, "SERVER",   "DEFAULTHOST",  Text,   "127.0.0.1:8350", "", kHostBytes, Network, ZT_FIELD(defaultPortalHost)},

    SettingKey{ExtensionApply,     kSys, "EXTENSION","APPLY",        Flag,   "0",      "",   0, None,    nullptr},

    SettingKey{Picture1,           kSys, "VIDEO",    "I1",           Int,    "0",      "",   0, Player,  ZT_FIELD(picture[0])},
    SettingKey{Picture2,           kSys, "VIDEO",    "I2",           Int,    "128",    "",   0, Player,  ZT_FIELD(picture[1])},
    SettingKey{Picture3,           kSys, "VIDEO",    "I3",           Int,    "64",     "",   0, Player,  ZT_FIELD(picture[2])},
    SettingKey{Picture4,           kSys, "VIDEO",    "I4",           Int,    "100",    "",   0, Player,  ZT_FIELD(picture[3])},
    SettingKey{Picture5,           kSys, "VIDEO",    "I5",           Int,    "0",      "",   0, Player,  ZT_FIELD(picture[4])},
    SettingKey{Picture6,           kSys, "VIDEO",    "I6",           Int,    "0",      "",   0, Player,  ZT_FIELD(picture[5])},

    SettingKey{LastPath,           kSys, "PATH",     "LASTPATH",     Text,   "",       "",   kFolderBytes, None, nullptr},

    SettingKey{Taluvo,             kSys, "VOIP",     "TALUVO",       Text,   "",       "",   0, None,    nullptr},
    SettingKey{Taluvo070,          kSys, "VOIP",     "TALUVO070",    Text,   "",       "",   0, None,    nullptr},

    SettingKey{SitePosition,       IniFile::Server, "SITE", "SETPOS", Int,   "1",      "",   0, None,    nullptr},
    SettingKey{AgentServer,        IniFile::Server, "VOIP", "A_IP",   Text,  kDefaultAgentServer, "", kHostBytes, None, nullptr},
};
// clang-format on

#undef ZT_FIELD

// Evaluated only at compile time; it is false if the table has a row too many or too few, or if
// any row sits at a position other than its id's value.
consteval bool tableFollowsIds() {
    // Count is the last enumerator and the ids start at 0 with no gaps, so its value is the number
    // of options.
    if (kKeys.size() != size_t(SettingId::Count)) {
        return false;
    }
    for (size_t i = 0; i < kKeys.size(); ++i) {
        // A duplicated or swapped row fails here even when the size is right, since some position
        // then holds the wrong id.
        if (size_t(kKeys[i].id) != i) {
            return false;
        }
    }
    return true;
}
// Adding a SettingId without its row, or inserting a row out of enum order, stops the build here
// rather than making settingKey return the wrong option.
static_assert(tableFollowsIds(), "kKeys must list every SettingId once, in enum order");

}  // namespace

const SettingKey& settingKey(SettingId id) {
    // id must be below Count; the static_assert ensures that every such id finds its own row at
    // that index.
    return kKeys[size_t(id)];
}

std::span<const SettingKey> allSettingKeys() {
    // The array is a namespace-scope constant that lives for the whole run, so the span never
    // dangles, and its rows come in enum order.
    return kKeys;
}

SettingsField settingsField(PlayerSettings& settings, SettingId id) {
    const SettingKey& key = settingKey(id);
    // Example: ShowCaption gives an int* to settings.showCaptions, CaptionFont a std::string* to
    // settings.captionStyle.font, and Exe or the POSITION rows give monostate. A pointer is valid
    // only as long as the settings object it came from.
    return key.field ? key.field(settings) : SettingsField{};
}

std::string siteKey(int index) {
    // The decimal index is appended to the section name with no padding: siteKey(3) gives "SITE3"
    // and siteKey(10) gives "SITE10".
    return std::string(kSiteSection) + std::to_string(index);
}

}  // namespace zt
