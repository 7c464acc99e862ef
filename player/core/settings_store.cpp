/*
 * Maps each SettingId through settingKey to one file, section and key, then reads or writes that
 * single value with the platform profile calls. The store holds only three paths, fixed at
 * construction, and every method is const. The free functions build on it. loadStage walks
 * allSettingKeys and passes each text to storeInSettings, which parses numbers and clamps them
 * with kRanges. The reset tables and window rectangles are written key by key through writeText
 * and writeInt.
 */
#include "player/core/settings_store.h"

#include <algorithm>
#include <system_error>

#include "platform/ini.h"
#include "platform/paths.h"
#include "player/core/eq_preset_file.h"

namespace zt {

namespace {

// One key and the text it is reset to. The text goes through writeText unchanged, so numbers are
// given as decimal text.
struct ResetValue {
    SettingId id;
    std::string_view value;
};

// In the order they are written.
constexpr ResetValue kGeneralReset[] = {
    {SettingId::AllTop, "0"},      {SettingId::PlayTop, "0"},    {SettingId::ShowCaption, "1"},
    {SettingId::PlayFull, "0"},    {SettingId::MultiExec, "0"},  {SettingId::PlayStartPos, "0"},
    {SettingId::ShowTip, "1"},     {SettingId::ListRepeat, "1"}, {SettingId::ListRandom, "0"},
    {SettingId::UpdateCheck, "1"},
};

// Outline colour, outline depth and line gap are not part of the reset.
constexpr ResetValue kCaptionReset[] = {
    {SettingId::RemoteCaptionFont, "굴림"},
    {SettingId::RemoteCaptionSize, "15"},
    {SettingId::RemoteCaptionColor, "FFFFFF"},
    {SettingId::RemoteCaptionBold, "1"},
    {SettingId::TitleFont, "굴림"},
    {SettingId::TitleSize, "1"},
    {SettingId::TitleColor, "FFFFFF"},
    {SettingId::TitleBold, "0"},
    {SettingId::CaptionFont, "굴림체"},
    {SettingId::CaptionSize, "14"},
    {SettingId::CaptionShadowDepth, "2"},
    {SettingId::CaptionColor, "FFFFFF"},
    {SettingId::CaptionShadowColor, "3D3D3D"},
    {SettingId::CaptionBold, "1"},
    {SettingId::CaptionFilter, "0"},
};

// Numbers whose users rely on a range; a file edited by hand is clamped into it.
struct Range {
    SettingId id;
    int min, max;
};

// Searched in order by clampToRange. An id not listed is never clamped, and if an id were listed
// twice its first entry would win.
constexpr Range kRanges[] = {
    {SettingId::Volume, 0, 10000}, {SettingId::Picture1, -256, 256},
    {SettingId::Picture2, 0, 256}, {SettingId::Picture3, 0, 128},
    {SettingId::Picture4, 0, 400}, {SettingId::Picture5, -180, 180},
    {SettingId::Picture6, 0, 255},
};

// Returns the value unchanged for ids outside kRanges. Listed ids go through std::clamp: Picture3
// at 200 becomes 128, and Picture1 at -300 becomes -256.
int clampToRange(SettingId id, int value) {
    for (const Range& r : kRanges) {
        if (r.id == id) {
            return std::clamp(value, r.min, r.max);
        }
    }
    return value;
}

struct DefaultFolder {
    SettingId id;
    std::string_view name;  // under the program folder
};

// Each id here must name a std::string field of PlayerSettings, because loadPlayerSettings reads
// it with std::get, which throws std::bad_variant_access for any other alternative.
constexpr DefaultFolder kDefaultFolders[] = {
    {SettingId::Capture, "capture"},
    {SettingId::CamCapture, "camcapture"},
    {SettingId::CamChat, "camchatting"},
};

// Writes in table order and drops each bool result, so a failed write leaves that key as it was
// while the remaining keys are still written.
void writeAll(const SettingsStore& store, std::span<const ResetValue> values) {
    for (const ResetValue& v : values) {
        store.writeText(v.id, v.value);
    }
}

// Every option of `stage` with a PlayerSettings field, read with its start-up default.
void loadStage(const SettingsStore& store, PlayerSettings& settings, LoadStage stage) {
    // Skips keys of other stages and keys with no PlayerSettings field. readText supplies the
    // start-up default for a missing key, so every matching field is overwritten on each load.
    for (const SettingKey& key : allSettingKeys()) {
        if (key.stage == stage && key.field) {
            storeInSettings(settings, key.id, store.readText(key.id));
        }
    }
}

}  // namespace

// systemIni_ and serverIni_ are built from programFolder_ after the argument has been moved into
// it. This works only because programFolder_ is declared before them.
SettingsStore::SettingsStore(std::filesystem::path programFolder)
    : programFolder_(std::move(programFolder)),
      systemIni_(programFolder_ / "system" / "system.ini"),
      serverIni_(programFolder_ / "system" / "server.ini") {}

// Any IniFile value other than System maps to server.ini.
const std::filesystem::path& SettingsStore::iniFile(IniFile file) const {
    return file == IniFile::System ? systemIni_ : serverIni_;
}

// The table keeps its default as text, so it is parsed with parseProfileInt and passed as the
// number used for a missing key.
int SettingsStore::readInt(SettingId id) const {
    const SettingKey& key = settingKey(id);
    return platform::getProfileInt(iniFile(key.file), key.section, key.key,
                                   platform::parseProfileInt(key.startDefault));
}

std::string SettingsStore::readText(SettingId id) const {
    return readTextWithDefault(id, settingKey(id).startDefault);
}

// Like readInt, but the fallback is shownDefault() rather than startDefault.
int SettingsStore::readShownInt(SettingId id) const {
    const SettingKey& key = settingKey(id);
    return platform::getProfileInt(iniFile(key.file), key.section, key.key,
                                   platform::parseProfileInt(key.shownDefault()));
}

std::string SettingsStore::readShownText(SettingId id) const {
    return readTextWithDefault(id, settingKey(id).shownDefault());
}

// Both text readers end here. The key's maxBytes is passed as the size limit of the read.
std::string SettingsStore::readTextWithDefault(SettingId id, std::string_view fallback) const {
    const SettingKey& key = settingKey(id);
    return platform::getProfileString(iniFile(key.file), key.section, key.key, fallback,
                                      key.maxBytes);
}

bool SettingsStore::writeInt(SettingId id, int value) const {
    const SettingKey& key = settingKey(id);
    return platform::writeProfileInt(iniFile(key.file), key.section, key.key, value);
}

bool SettingsStore::writeText(SettingId id, std::string_view value) const {
    const SettingKey& key = settingKey(id);
    return platform::writeProfileString(iniFile(key.file), key.section, key.key, value);
}

// The index is not checked here. Any int is looked up through siteKey as given, and a missing key
// yields fallback.
std::string SettingsStore::siteHost(int index, std::string_view fallback) const {
    return platform::getProfileString(serverIni_, kSiteSection, siteKey(index), fallback,
                                      kPortalHostBytes);
}

// siteHost is called with an empty fallback, so a missing key and an empty one are both dropped.
// With only SITE2 and SITE5 set, the result holds indexes 2 and 5 in that order.
std::vector<SettingsStore::Site> SettingsStore::sites() const {
    std::vector<Site> result;
    for (int i = 1; i <= kSiteCount; ++i) {
        std::string host = siteHost(i);
        if (!host.empty()) {
            result.push_back({i, std::move(host)});
        }
    }
    return result;
}

// settingsField gives the field of id as an int* or std::string* alternative. Any other
// alternative leaves settings untouched. A hand-edited Volume of 20000 is parsed and then stored
// as 10000.
void storeInSettings(PlayerSettings& settings, SettingId id, std::string_view text) {
    const SettingsField field = settingsField(settings, id);
    if (int* const* number = std::get_if<int*>(&field)) {
        **number = clampToRange(id, platform::parseProfileInt(text));
    } else if (std::string* const* value = std::get_if<std::string*>(&field)) {
        **value = std::string(text);
    }
}

// portalHost is set before the Network stage runs. The default host is used only when the SITE key
// of that position is missing; an empty stored host leaves portalHost empty and startPortal false.
// alwaysOnTop is read after loadStage.
NetworkLoadResult loadNetworkSettings(const SettingsStore& store, PlayerSettings& settings) {
    const int position = store.readInt(SettingId::SitePosition);
    settings.portalHost = store.siteHost(position, kDefaultPortalHost);
    loadStage(store, settings, LoadStage::Network);
    return {settings.alwaysOnTop != 0, !settings.portalHost.empty()};
}

void loadPlayerSettings(const SettingsStore& store, PlayerSettings& settings) {
    loadStage(store, settings, LoadStage::Player);
    // Runs after the stage load, so only folders still empty after reading the file get the
    // default. The default path is kept in settings and never written to the file.
    for (const DefaultFolder& folder : kDefaultFolders) {
        const SettingsField field = settingsField(settings, folder.id);
        std::string& value = *std::get<std::string*>(field);
        if (!value.empty()) {
            continue;
        }
        const std::filesystem::path path = store.programFolder() / folder.name;
        std::error_code ec;  // an existing folder is no error; a failure leaves it missing
        // The path is stored whether or not the folder could be made.
        std::filesystem::create_directory(path, ec);
        value = platform::pathToUtf8(path);
    }
    // The bands come last and overwrite whatever equalizerBands held.
    settings.equalizerBands = EqPresetFile(store.programFolder()).selectedBands();
}

// Each rectangle becomes four int keys, written as given with no clamping. The write results are
// ignored.
void saveWindowPlacement(const SettingsStore& store, const WindowPlacement& placement) {
    struct RectKeys {
        const ScreenRect& rect;
        SettingId left, top, right, bottom;
    };
    const RectKeys rects[] = {
        {placement.mainWindow, SettingId::MainLeft, SettingId::MainTop, SettingId::MainRight,
         SettingId::MainBottom},
        {placement.webPanel, SettingId::PanelLeft, SettingId::PanelTop, SettingId::PanelRight,
         SettingId::PanelBottom},
        {placement.textWindow, SettingId::TextWindowLeft, SettingId::TextWindowTop,
         SettingId::TextWindowRight, SettingId::TextWindowBottom},
    };
    for (const RectKeys& r : rects) {
        store.writeInt(r.left, r.rect.left);
        store.writeInt(r.top, r.rect.top);
        store.writeInt(r.right, r.rect.right);
        store.writeInt(r.bottom, r.rect.bottom);
    }
}

// Uses the same Volume range that is applied on reading: -5 is saved as 0, and 12000 as 10000.
void saveVolume(const SettingsStore& store, int volume) {
    store.writeInt(SettingId::Volume, clampToRange(SettingId::Volume, volume));
}

// Only the keys in kGeneralReset are written, in table order; other keys of the same sections keep
// their values.
void resetGeneralOptions(const SettingsStore& store) {
    writeAll(store, kGeneralReset);
}

void resetCaptionOptions(const SettingsStore& store) {
    writeAll(store, kCaptionReset);
}

}  // namespace zt
