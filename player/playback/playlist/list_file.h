// List files (".els" and the default list "system/zintarolist.els"): one entry per line,
// display name, a comma, path. We write UTF-8 with a line feed after every line; we read UTF-8
// (with or without byte-order mark), UTF-16 with a mark, and lists of the legacy CP949 code page.
//
// A display name that contains a comma or starts with a double quote is written in double
// quotes with inner quotes doubled ("a, b",/x.avi), so that it reads back as the same entry;
// every other line is the plain name,path of older lists. Reading splits at the first comma
// unless the line is such a quoted name followed by a comma.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "player/playback/playlist/playlist_model.h"

namespace zt {

struct ListFileLimits {
    // A larger file is not a list: reading stops here (keeps memory bounded).
    size_t maxFileBytes = 64u << 20;
    // Lines whose path is longer are skipped (no usable path or address is this long).
    size_t maxPathBytes = 4096;
    // Entries after this many are not read (far beyond any list a person keeps).
    size_t maxEntries = 200000;
};

// Entries of the list text `bytes` (any encoding above). Lines without a comma, with an empty
// path, or with control characters in the path are skipped; CR LF counts as a line end.
std::vector<PlaylistEntry> parseListText(std::string_view bytes, const ListFileLimits& limits = {});

// The UTF-8 text of `entries`. Entries whose path cannot be stored on one line (a line feed or
// carriage return in it) are left out; line breaks in names become spaces.
std::string formatListText(const std::vector<PlaylistEntry>& entries);

enum class ListReadStatus { Ok, Missing, NotAFile, TooLarge, ReadError };

struct ListReadResult {
    ListReadStatus status = ListReadStatus::Ok;
    std::vector<PlaylistEntry> entries;
};

// Reads a list file. Only regular files are read (a folder or device is NotAFile).
ListReadResult readListFile(const std::filesystem::path& file, const ListFileLimits& limits = {});

// Writes the list through a temporary file that replaces `file` when complete, so a failed
// write never leaves a half list. False when it could not be written.
bool writeListFile(const std::filesystem::path& file, const std::vector<PlaylistEntry>& entries);

// A regular file that can be opened for reading (folders, devices and sockets are not media).
bool isReadableFile(const std::string& path);

}  // namespace zt
