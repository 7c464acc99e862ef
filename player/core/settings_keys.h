// Every option of "system.ini" and "server.ini": one declarative table of file, section, key,
// kind, defaults, length limit and the PlayerSettings field that holds it at run time.
// Readers and writers of the settings name an option by its SettingId, never by section and key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "player/core/player_settings.h"

namespace zt {

enum class SettingId : uint8_t {
    // system.ini COMMON
    AllTop,
    PlayTop,
    ShowCaption,
    PlayFull,
    MultiExec,
    LoadTray,
    ShowTip,
    ListRepeat,
    ListRandom,
    UpdateCheck,
    PlayStartPos,
    SimilarAuto,
    Exe,
    Capture,
    CamCapture,
    CamChat,
    Equalizer,
    PictureAdjust,
    // NCAPTION
    CaptionFilter,
    CaptionFont,
    CaptionSize,
    CaptionColor,
    CaptionBold,
    CaptionShadowColor,
    CaptionShadowDepth,
    CaptionOutlineColor,
    CaptionOutlineDepth,
    CaptionLineGap,
    // TCAPTION
    TitleFont,
    TitleSize,
    TitleColor,
    TitleBold,
    // MCAPTION
    RemoteCaptionFont,
    RemoteCaptionSize,
    RemoteCaptionColor,
    RemoteCaptionBold,
    // POSITION: main window, right-hand web panel
    MainLeft,
    MainTop,
    MainRight,
    MainBottom,
    PanelLeft,
    PanelTop,
    PanelRight,
    PanelBottom,
    // T_RECT
    TextWindowLeft,
    TextWindowTop,
    TextWindowRight,
    TextWindowBottom,
    // LPLAYER
    Volume,
    // SERVER
    UserId,
    Password,
    PasswordFlag,
    PlaySection,
    Language,
    MovePos,
    VideoServerHost,
    DefaultPortalHost,
    // EXTENSION (the per-extension keys are the file-type table's)
    ExtensionApply,
    // VIDEO
    Picture1,
    Picture2,
    Picture3,
    Picture4,
    Picture5,
    Picture6,
    // PATH
    LastPath,
    // VOIP
    Taluvo,
    Taluvo070,
    // server.ini (the "SITE%d" keys are formed from an index, see siteKey)
    SitePosition,
    AgentServer,
    Count
};

enum class IniFile : uint8_t { System, Server };

enum class ValueKind : uint8_t {
    Flag,    // "%d" of 0 or 1
    Int,     // "%d"
    Text,    // stored as it stands
    Colour,  // RRGGBB
};

// Which start-up load fills the PlayerSettings field.
enum class LoadStage : uint8_t { None, Network, Player };

using SettingsField = std::variant<std::monostate, int*, std::string*>;
using SettingsFieldOf = SettingsField (*)(PlayerSettings&);

struct SettingKey {
    SettingId id;
    IniFile file;
    std::string_view section;
    std::string_view key;
    ValueKind kind;
    std::string_view startDefault;  // used when the key is missing at start ("%d" for numbers)
    std::string_view pageDefault;   // shown by a configuration page for a missing key; "" = same
    uint16_t maxBytes;  // texts: longest value kept, cut at a UTF-8 boundary; 0 = no limit
    LoadStage stage;
    SettingsFieldOf field;  // nullptr: not held in PlayerSettings

    std::string_view shownDefault() const {
        return pageDefault.empty() ? startDefault : pageDefault;
    }
};

const SettingKey& settingKey(SettingId id);
std::span<const SettingKey> allSettingKeys();

// The PlayerSettings field of `id` (monostate when the option is not held there).
SettingsField settingsField(PlayerSettings& settings, SettingId id);

// server.ini: "SITE%d" for the portal hosts 1 to 10; the section of the host keys.
inline constexpr std::string_view kSiteSection = "SITE";
inline constexpr int kSiteCount = 10;
inline constexpr size_t kPortalHostBytes = 255;
std::string siteKey(int index);

// Used when server.ini lacks the key: the demo portal and agent server on this machine.
inline constexpr std::string_view kDefaultPortalHost = "127.0.0.1:8350";
inline constexpr std::string_view kDefaultAgentServer = "127.0.0.1";

}  // namespace zt
