// Reading and writing the options of "system/system.ini" and "system/server.ini" under the program
// folder, key by key (no file is kept open, so a value written anywhere is seen by the next read),
// and the start-up loads and exit saves of PlayerSettings.
//
// Failures are silent, as the player's settings always were: a missing file, section or key gives
// the default of the table (settings_keys.h), a non-number reads as 0 ("12x" as 12), a write into
// a missing system folder does nothing (the write calls return false for callers that care).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "player/core/player_settings.h"
#include "player/core/settings_keys.h"

namespace zt {

class SettingsStore {
  public:
    explicit SettingsStore(std::filesystem::path programFolder);

    const std::filesystem::path& programFolder() const { return programFolder_; }
    const std::filesystem::path& systemIni() const { return systemIni_; }
    const std::filesystem::path& serverIni() const { return serverIni_; }
    const std::filesystem::path& iniFile(IniFile file) const;

    // With the start-up default of the table.
    int readInt(SettingId id) const;
    std::string readText(SettingId id) const;
    // With the default a configuration page shows for a missing key.
    int readShownInt(SettingId id) const;
    std::string readShownText(SettingId id) const;

    bool writeInt(SettingId id, int value) const;
    bool writeText(SettingId id, std::string_view value) const;

    // server.ini "SITE%d" (1..10): the stored host text, or `fallback` when the key is missing.
    std::string siteHost(int index, std::string_view fallback = {}) const;
    // The non-empty hosts of "SITE1" to "SITE10" with their indexes, in index order.
    struct Site {
        int index;
        std::string host;
    };
    std::vector<Site> sites() const;

  private:
    std::string readTextWithDefault(SettingId id, std::string_view fallback) const;

    std::filesystem::path programFolder_;
    std::filesystem::path systemIni_;
    std::filesystem::path serverIni_;
};

// What the window does after loadNetworkSettings (the store itself never touches a window).
struct NetworkLoadResult {
    bool alwaysOnTop = false;  // make the main window topmost, else not topmost
    bool startPortal = false;  // a portal host is set: request the first portal page
};

// server.ini SITE (SETPOS, then "SITE%d" of that index: a missing key gives the default portal
// host, an empty one no portal), then system.ini SERVER, TCAPTION, MCAPTION and COMMON/ALLTOP.
NetworkLoadResult loadNetworkSettings(const SettingsStore& store, PlayerSettings& settings);

// LPLAYER/VOL, NCAPTION, the three capture folders, the COMMON flags, T_RECT, VIDEO I1..I6 and
// the bands of the preset selected in "system/quarl.eq". An empty folder
// key means the default folder under the program folder ("capture", "camcapture",
// "camchatting"), which is created when missing and not written back to the file.
void loadPlayerSettings(const SettingsStore& store, PlayerSettings& settings);

// Stores `text` (as read from the file) into the PlayerSettings field of `id`; numbers follow
// the reading rule. Options not held in PlayerSettings are ignored.
void storeInSettings(PlayerSettings& settings, SettingId id, std::string_view text);

// Window placement at exit (the caller applies the clamping rules of the main window).
struct WindowPlacement {
    ScreenRect mainWindow;  // POSITION M_SX, M_SY, M_EX, M_EY
    ScreenRect webPanel;    // POSITION W_SX, W_SY, W_EX, W_EY
    ScreenRect textWindow;  // T_RECT SX, SY, EX, EY
};
void saveWindowPlacement(const SettingsStore& store, const WindowPlacement& placement);
void saveVolume(const SettingsStore& store, int volume);  // 0..10000

// "초기화" of the "일반" category: the COMMON options back to their defaults except LOADTRAY,
// and PLAYSTARTPOS 0.
void resetGeneralOptions(const SettingsStore& store);
// "초기화" of the "자막" category: MCAPTION, TCAPTION and NCAPTION back to the page defaults.
void resetCaptionOptions(const SettingsStore& store);

}  // namespace zt
