// The program folder and other fixed places.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The folder of the running executable (from /proc/self/exe).
std::filesystem::path executableFolder();

// The folder a program of ours runs from: the executable's folder, or the folder named by
// ZINTARO_PROGRAM_FOLDER (an absolute path of an existing folder) that the launcher of an
// installed player gives each user (links to the installed files and a writable system/).
std::filesystem::path startFolder();

// The program folder of this run: set once at start (the executable's folder, also made the
// current directory); every data path of the program is formed from it.
const std::filesystem::path& programFolder();
void setProgramFolder(const std::filesystem::path& folder);

// programFolder() / relative ('/'-separated, a leading '\' or '/' ignored; '\' read as '/').
std::filesystem::path programPath(std::string_view relative);

// The system temp location (TMPDIR or /tmp).
std::filesystem::path tempFolder();

// Path <-> UTF-8 text without locale surprises.
std::string pathToUtf8(const std::filesystem::path& path);
std::filesystem::path utf8ToPath(std::string_view text);

}  // namespace platform
