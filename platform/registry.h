// Registry hives: the few registry values of the system that are not file associations (the
// installed player's "Ver" and "Path", the media preference DWORDs) kept in INI-format hive files,
// one per root key:
//     $XDG_CONFIG_HOME/zintaro/registry/HKCU.ini   (HKEY_CURRENT_USER)
//     $XDG_CONFIG_HOME/zintaro/registry/HKLM.ini   (HKEY_LOCAL_MACHINE)
// (XDG_CONFIG_HOME unset or relative: ~/.config). A section is a key path with '\' separators,
// e.g. [SOFTWARE\MORVA\진타로(ZINTARO)]; key paths and value names compare case-insensitively.
//
// Value lines:
//     Ver="1.0.6"              a string (written quoted so that blanks and quotes survive)
//     UseTCP=dword:00000001    a DWORD (hexadecimal, as in .reg files)
//     @="..."                  the key's default (unnamed) value
// An unquoted line that is not of the DWORD form reads as a string, so hand-edited files work.
//
// Like the INI calls, nothing is kept open: every call reads (and a write rewrites) the hive file.
// A write creates the hive's folder, file and key when missing. Reads of a missing hive, key or
// value, or of a value of the other type, give nullopt.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class RegistryHive {
    CurrentUser,   // HKCU.ini
    LocalMachine,  // HKLM.ini
};

// The folder that holds the hive files.
std::filesystem::path registryFolder();
// Replaces the hive folder (tests); an empty path restores the XDG location.
void setRegistryFolder(const std::filesystem::path& folder);
std::filesystem::path registryHivePath(RegistryHive hive);

// Key paths are normalised: '/' is kept (it is a valid key-name character), repeated, leading and
// trailing '\' are dropped. An empty value name is the default value.
std::optional<std::string> readRegistryString(RegistryHive hive, std::string_view keyPath,
                                              std::string_view name);
std::optional<uint32_t> readRegistryDword(RegistryHive hive, std::string_view keyPath,
                                          std::string_view name);

// Return false when nothing was stored: the hive could not be written, the key path or name
// cannot be stored as an INI section or key (empty path, ']' in the path, '=' in the name, a
// line break), or a string value holds a line break or has the exact form of a DWORD line
// ("dword:" and hex digits), which a read could not tell apart.
bool writeRegistryString(RegistryHive hive, std::string_view keyPath, std::string_view name,
                         std::string_view value);
bool writeRegistryDword(RegistryHive hive, std::string_view keyPath, std::string_view name,
                        uint32_t value);

// Deleting what is not there succeeds.
bool deleteRegistryValue(RegistryHive hive, std::string_view keyPath, std::string_view name);
// Deletes the key with every value and every sub-key below it.
bool deleteRegistryKey(RegistryHive hive, std::string_view keyPath);

}  // namespace platform
