/*
 * Reads and writes list text made of name,path lines. readListFile checks and reads the whole file
 * with POSIX calls, then parseListText decodes the bytes through platform::decodeText and passes
 * each line to parseLine. writeListFile builds the text with formatListText and cleanName, then
 * replaces the target through a temporary file.
 */
#include "player/playback/playlist/list_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/text.h"

namespace zt {

namespace {

// Any byte below 0x20 counts. UTF-8 multibyte characters never count, because all their bytes are
// 0x80 or above.
bool hasControlChar(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// A plain name that starts with a quote would read back as a quoted name, so such a name is quoted
// too.
bool needsQuotes(std::string_view name) {
    return name.find(',') != std::string_view::npos || name.starts_with('"');
}

// A quoted name at the start of `line` followed by a comma: the name and where the path starts.
bool parseQuotedName(std::string_view line, std::string& name, size_t& pathStart) {
    // For example, `"a ""b""",/x` gives the name `a "b"` and a path start just after the comma.
    if (!line.starts_with('"')) {
        return false;
    }
    std::string text;
    for (size_t i = 1; i < line.size(); ++i) {
        if (line[i] != '"') {
            text.push_back(line[i]);
            continue;
        }
        if (i + 1 < line.size() && line[i + 1] == '"') {
            text.push_back('"');
            ++i;
            continue;
        }
        if (i + 1 < line.size() && line[i + 1] == ',') {
            name = std::move(text);
            pathStart = i + 2;
            return true;
        }
        // A closing quote followed by anything else makes parseLine fall back to splitting at the
        // first comma.
        return false;
    }
    return false;
}

void parseLine(std::string_view line, const ListFileLimits& limits,
               std::vector<PlaylistEntry>& out) {
    std::string name;
    size_t pathStart = 0;
    // An unclosed `"a,b` splits at its first comma, which gives the name `"a`.
    if (!parseQuotedName(line, name, pathStart)) {
        const size_t comma = line.find(',');
        if (comma == std::string_view::npos) {
            return;
        }
        name = std::string(line.substr(0, comma));
        pathStart = comma + 1;
    }
    // A byte-order mark inside the text is not part of a name (it would vanish on the next read).
    while (name.starts_with("\xEF\xBB\xBF")) {
        name.erase(0, 3);
    }
    const std::string_view path = line.substr(pathStart);
    if (path.empty() || path.size() > limits.maxPathBytes || hasControlChar(path)) {
        return;
    }
    // The model keeps at most kMaxNameChars characters; do not carry more than that around.
    name.resize(platform::truncateUtf8(name, PlaylistModel::kMaxNameChars * 4).size());
    // Control characters become spaces so that the name stays on one line when it is written
    // again.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    out.push_back(PlaylistEntry{std::move(name), std::string(path), false});
}

std::string cleanName(std::string_view name) {
    std::string text(name);
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    if (!needsQuotes(text)) {
        return text;
    }
    std::string quoted = "\"";
    // Inner quotes are doubled, so `say "hi", ok` is written as `"say ""hi"", ok"`.
    for (char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

}  // namespace

std::vector<PlaylistEntry> parseListText(std::string_view bytes, const ListFileLimits& limits) {
    const std::string text = platform::decodeText(bytes);
    std::vector<PlaylistEntry> entries;
    std::string_view rest(text);
    // Only lines that gave an entry count toward maxEntries; skipped lines do not.
    while (!rest.empty() && entries.size() < limits.maxEntries) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A last line without a line feed is still parsed.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        parseLine(line, limits, entries);
    }
    return entries;
}

std::string formatListText(const std::vector<PlaylistEntry>& entries) {
    std::string text;
    for (const auto& entry : entries) {
        // A path with a line break would read back as two lines, so such an entry is left out.
        if (entry.path.empty() || entry.path.find_first_of("\r\n") != std::string::npos) {
            continue;
        }
        text += cleanName(entry.displayName);
        text += ',';
        text += entry.path;
        text += '\n';
    }
    return text;
}

ListReadResult readListFile(const std::filesystem::path& file, const ListFileLimits& limits) {
    ListReadResult result;
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below anyway.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.status = ListReadStatus::Missing;
        return result;
    }
    struct stat info {};
    // fstat on the open descriptor checks the same file that is then read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.status = ListReadStatus::NotAFile;
        return result;
    }
    if (size_t(info.st_size) > limits.maxFileBytes) {
        ::close(fd);
        result.status = ListReadStatus::TooLarge;
        return result;
    }
    std::string bytes(size_t(info.st_size), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            ::close(fd);
            result.status = ListReadStatus::ReadError;
            return result;
        }
        if (n == 0) {
            break;  // the file shrank while we read it
        }
        done += size_t(n);
    }
    ::close(fd);
    // This drops the zero bytes that are left when the read ended early.
    bytes.resize(done);
    result.entries = parseListText(bytes, limits);
    return result;
}

bool writeListFile(const std::filesystem::path& file, const std::vector<PlaylistEntry>& entries) {
    const std::string text = formatListText(entries);
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        out.write(text.data(), std::streamsize(text.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, file, error);
    if (error) {
        // Removing the temporary file reuses `error`, and the outcome of the removal is not
        // checked.
        std::filesystem::remove(temp, error);
        return false;
    }
    return true;
}

// stat follows symbolic links, so a link to a regular file passes.
bool isReadableFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), R_OK) == 0;
}

}  // namespace zt
