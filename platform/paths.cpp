/*
 * Resolves the program folder once and caches it in a function-local static; data paths are formed
 * from it. The start folder prefers ZINTARO_PROGRAM_FOLDER when it names an absolute, existing
 * directory, else the executable's folder read from /proc/self/exe. setProgramFolder overwrites
 * the cache, and setting it empty makes the next programFolder call resolve it again.
 */
#include "platform/paths.h"

#include <cstdlib>
#include <system_error>

namespace platform {

namespace {
std::filesystem::path& storedProgramFolder() {
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

std::filesystem::path executableFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, the current directory is used. ec is reused for that call.
    return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

std::filesystem::path startFolder() {
    const char* given = std::getenv("ZINTARO_PROGRAM_FOLDER");
    std::error_code ec;
    if (given && *given && std::filesystem::path(given).is_absolute() &&
        std::filesystem::is_directory(given, ec)) {
        return given;
    }
    return executableFolder();
}

const std::filesystem::path& programFolder() {
    auto& folder = storedProgramFolder();
    if (folder.empty()) {
        folder = startFolder();
    }
    return folder;
}

void setProgramFolder(const std::filesystem::path& folder) {
    storedProgramFolder() = folder;
}

std::filesystem::path programPath(std::string_view relative) {
    std::string rel(relative);
    for (char& c : rel) {
        if (c == '\\') {
            c = '/';
        }
    }
    // Backslashes are already slashes here, so ".\\data\\a.ini" has become "./data/a.ini" and ends
    // as "data/a.ini".
    while (rel.starts_with("./")) {
        rel.erase(0, 2);
    }
    while (!rel.empty() && rel.front() == '/') {
        rel.erase(0, 1);
    }
    // Leading slashes were removed so that operator/ appends instead of replacing the program
    // folder with an absolute path.
    return programFolder() / utf8ToPath(rel);
}

std::filesystem::path tempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    return (tmp && *tmp) ? std::filesystem::path(tmp) : std::filesystem::path("/tmp");
}

std::string pathToUtf8(const std::filesystem::path& path) {
    // u8string yields UTF-8 bytes regardless of the locale. They are copied char by char into
    // std::string.
    const std::u8string s = path.u8string();
    return std::string(s.begin(), s.end());
}

std::filesystem::path utf8ToPath(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace platform
