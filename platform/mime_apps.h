// The desktop's file-type defaults (XDG): which application opens a MIME type, as the user's
// `mimeapps.list` says, and the databases that file managers read.
//
//     $XDG_CONFIG_HOME/mimeapps.list           [Default Applications]  type=app.desktop;...
//     $XDG_DATA_HOME/applications/              desktop entries (+ mimeinfo.cache)
//     $XDG_DATA_HOME/mime/packages/             MIME packages (+ the compiled database)
//
// (XDG_CONFIG_HOME unset or relative: ~/.config; XDG_DATA_HOME: ~/.local/share.) Nothing is kept
// open; an edit of mimeapps.list keeps every other line of the file. Only the user's own files
// are written: the system's defaults show through wherever the user's list says nothing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::filesystem::path xdgConfigHome();
std::filesystem::path xdgDataHome();

// The user's list: $XDG_CONFIG_HOME/mimeapps.list.
std::filesystem::path userMimeAppsList();

// The value of `mimeType` in [Default Applications] of the user's list, as stored (a
// ';'-separated list of desktop ids, most wanted first); nullopt when the list has no entry.
std::optional<std::string> userDefaultApplications(std::string_view mimeType);
// The first desktop id of that value ("" when none).
std::string userDefaultApplication(std::string_view mimeType);

// Sets the value of `mimeType` in [Default Applications] (creating the folder, file and group
// when missing); an empty value removes the entry, so that the system's default shows again.
// False when the file could not be written or the type cannot be a key.
bool setUserDefaultApplications(std::string_view mimeType, std::string_view desktopIds);

// Writes `content` to `file` (creating its folder) unless it already holds exactly that. True
// when the file was written; `ok` (if given) is false when writing failed.
bool writeFileIfChanged(const std::filesystem::path& file, std::string_view content,
                        bool* ok = nullptr);

// The desktop entry and MIME databases of the user's data folder, rebuilt after our entry or
// MIME package changed (update-desktop-database, update-mime-database). Returns false when a
// tool is missing or failed; waits at most a few seconds for each.
bool refreshUserDesktopDatabase();
bool refreshUserMimeDatabase();

}  // namespace platform
