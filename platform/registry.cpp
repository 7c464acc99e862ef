/*
 * Stores registry-style values in one INI file per hive (HKCU.ini, HKLM.ini) under a registry
 * folder. A key path becomes a section name, a value name becomes a key, and the empty name is
 * stored as "@". Strings are stored quoted and DWORDs as "dword:" plus eight hex digits; readers
 * tell the kinds apart by that prefix. Every read parses the whole hive file again. Writes and
 * deletions go through writeProfileString and deleteProfileSection. setRegistryFolder overrides
 * the location, and an empty folder restores the XDG default.
 */
#include "platform/registry.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/ini.h"
#include "platform/mime_apps.h"

namespace platform {

namespace {

constexpr std::string_view kDwordPrefix = "dword:";
constexpr std::string_view kDefaultValueName = "@";

std::filesystem::path& overriddenFolder() {
    static std::filesystem::path folder;
    return folder;
}

char lowerAscii(char c) {
    // ASCII only and independent of the locale. Key paths and the dword prefix are compared
    // without case.
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (lowerAscii(text[i]) != lowerAscii(prefix[i])) {
            return false;
        }
    }
    return true;
}

bool equalNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && startsWithNoCase(a, b);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = lowerAscii(c);
    return (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
}

// "dword:" followed by 1 to 8 hexadecimal digits.
std::optional<uint32_t> parseDwordLine(std::string_view value) {
    // The prefix is matched without case, so "DWORD:1A" gives 26.
    if (!startsWithNoCase(value, kDwordPrefix)) {
        return std::nullopt;
    }
    const std::string_view digits = value.substr(kDwordPrefix.size());
    // At most 8 digits, so result * 16 cannot overflow uint32_t. A bare "dword:" is rejected.
    if (digits.empty() || digits.size() > 8) {
        return std::nullopt;
    }
    uint32_t result = 0;
    for (char c : digits) {
        const int d = hexDigit(c);
        if (d < 0) {
            return std::nullopt;
        }
        result = result * 16u + uint32_t(d);
    }
    return result;
}

// "\\A\\\\B\\" -> "A\\B". Empty when nothing is left.
std::string normaliseKeyPath(std::string_view keyPath) {
    std::string out;
    for (char c : keyPath) {
        // Drops backslashes at the start and any that follow another; trailing ones go below.
        // "\\Software\\\\App\\" becomes "Software\\App".
        if (c == '\\' && (out.empty() || out.back() == '\\')) {
            continue;
        }
        out += c;
    }
    while (!out.empty() && out.back() == '\\') {
        out.pop_back();
    }
    return out;
}

std::string_view valueKeyName(std::string_view name) {
    // The empty name addresses the key's default value, stored under "@".
    return name.empty() ? kDefaultValueName : name;
}

std::optional<IniDocument> readHive(RegistryHive hive) {
    std::ifstream in(registryHivePath(hive), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return IniDocument::parse(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

std::optional<std::string> readRaw(RegistryHive hive, std::string_view keyPath,
                                   std::string_view name) {
    const std::string section = normaliseKeyPath(keyPath);
    if (section.empty()) {
        return std::nullopt;
    }
    const auto doc = readHive(hive);
    // A missing or unreadable hive gives nullopt, the same as a missing value.
    return doc ? doc->value(section, valueKeyName(name)) : std::nullopt;
}

bool writeRaw(RegistryHive hive, std::string_view keyPath, std::string_view name,
              std::string_view stored) {
    const std::string section = normaliseKeyPath(keyPath);
    if (section.empty()) {
        return false;
    }
    // The INI layer would refuse such a name too, but only after the folder was created.
    IniDocument probe;
    // A throwaway document checks that the section and name are accepted before any folder or file
    // is touched.
    if (!probe.setValue(section, valueKeyName(name), stored)) {
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(registryFolder(), ec);
    return writeProfileString(registryHivePath(hive), section, valueKeyName(name), stored);
}

}  // namespace

std::filesystem::path registryFolder() {
    const auto& folder = overriddenFolder();
    return folder.empty() ? xdgConfigHome() / "zintaro" / "registry" : folder;
}

void setRegistryFolder(const std::filesystem::path& folder) {
    overriddenFolder() = folder;
}

std::filesystem::path registryHivePath(RegistryHive hive) {
    return registryFolder() / (hive == RegistryHive::CurrentUser ? "HKCU.ini" : "HKLM.ini");
}

std::optional<std::string> readRegistryString(RegistryHive hive, std::string_view keyPath,
                                              std::string_view name) {
    auto value = readRaw(hive, keyPath, name);
    // A stored value in DWORD form is not a string, so it reads as absent here.
    if (!value || parseDwordLine(*value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<uint32_t> readRegistryDword(RegistryHive hive, std::string_view keyPath,
                                          std::string_view name) {
    const auto value = readRaw(hive, keyPath, name);
    return value ? parseDwordLine(*value) : std::nullopt;
}

bool writeRegistryString(RegistryHive hive, std::string_view keyPath, std::string_view name,
                         std::string_view value) {
    // Line breaks and NUL would split or cut the stored line. A value in DWORD form is refused so
    // the two kinds stay apart.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos ||
        parseDwordLine(value)) {
        return false;
    }
    return writeRaw(hive, keyPath, name, "\"" + std::string(value) + "\"");
}

bool writeRegistryDword(RegistryHive hive, std::string_view keyPath, std::string_view name,
                        uint32_t value) {
    char text[16];
    // %08x pads to eight lowercase digits, so 26 becomes "dword:0000001a". Those 14 characters
    // plus NUL fit the 16-byte buffer.
    std::snprintf(text, sizeof text, "dword:%08x", unsigned(value));
    return writeRaw(hive, keyPath, name, text);
}

bool deleteRegistryValue(RegistryHive hive, std::string_view keyPath, std::string_view name) {
    const std::string section = normaliseKeyPath(keyPath);
    if (section.empty()) {
        return false;
    }
    // With no hive file there is nothing to delete. This counts as success and creates no file.
    if (!std::filesystem::exists(registryHivePath(hive))) {
        return true;
    }
    return writeProfileString(registryHivePath(hive), section, valueKeyName(name), std::nullopt);
}

bool deleteRegistryKey(RegistryHive hive, std::string_view keyPath) {
    const std::string section = normaliseKeyPath(keyPath);
    if (section.empty()) {
        return false;
    }
    const auto doc = readHive(hive);
    if (!doc) {
        return true;
    }
    // Subkeys are sections starting with the key and a backslash. The separator keeps key "Soft"
    // from matching section "Software".
    const std::string subKeyPrefix = section + "\\";
    bool done = true;
    for (const std::string& name : doc->sectionNames()) {
        if (equalNoCase(name, section) || startsWithNoCase(name, subKeyPrefix)) {
            // The call comes before && so every matching section is tried. done stays false once
            // any deletion fails.
            done = deleteProfileSection(registryHivePath(hive), name) && done;
        }
    }
    return done;
}

}  // namespace platform
