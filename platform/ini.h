// Private-profile settings files: the key-by-key INI calls of the settings store.
//
// Rules (they match what the player's stored files rely on):
//  - No handle is kept open: every call reads (and a write rewrites) the file.
//  - Section and key names compare case-insensitively (ASCII); names and values are trimmed;
//    a value enclosed in one pair of matching quotes is returned without them.
//  - A missing file, section or key gives the caller's default (its trailing blanks removed).
//  - An integer read follows the leading digits ("42A" is 42, "B42" is 0) and wraps at 32 bits.
//  - A write keeps every other line, comment, blank line and the order of the file; it creates
//    the file or the section when missing. A value can never add a line or a section: it is cut
//    at its first line break. A write into a missing folder fails (returns false).
//  - Text is UTF-8; a UTF-8 byte-order mark is kept; the file's line ends (LF or CR LF) are kept.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One INI text in memory, line by line, so that edits keep everything else byte for byte.
class IniDocument {
  public:
    static IniDocument parse(std::string_view text);

    // The trimmed (and unquoted) value of the first `key` in the first section named `section`
    // that holds it; nullopt when absent.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keyNames(std::string_view section) const;

    // Sets `key` to `value` (cut at its first CR, LF or NUL). Returns false when the section or
    // key name cannot be stored as one line (empty section, '=' in a key, ']' in a section...).
    bool setValue(std::string_view section, std::string_view key, std::string_view value);
    void removeKey(std::string_view section, std::string_view key);
    void removeSection(std::string_view section);

    std::string text() const;

  private:
    struct Line {
        std::string raw;  // the line as stored, without its line end
    };
    std::optional<size_t> findSection(std::string_view section) const;
    // First line index after the section header `header` that belongs to the next section.
    size_t sectionEnd(size_t header) const;
    std::optional<size_t> findKey(size_t header, std::string_view key) const;

    std::vector<Line> lines_;
    std::string eol_ = "\n";
    bool bom_ = false;
    bool finalEol_ = true;  // the text ended with a line end
};

int getProfileInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
                  int defaultValue);

// `maxBytes` (0 = no limit) cuts the result at a UTF-8 character boundary, as the callers'
// fixed buffers did (e.g. 255 for a host name).
std::string getProfileString(const std::filesystem::path& file, std::string_view section,
                             std::string_view key, std::string_view defaultValue,
                             size_t maxBytes = 0);

// A null `value` deletes the key. Returns false when the file could not be written.
bool writeProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::optional<std::string_view> value);
bool writeProfileInt(const std::filesystem::path& file, std::string_view section,
                     std::string_view key, int value);
bool deleteProfileSection(const std::filesystem::path& file, std::string_view section);

// The integer rule of the reading call, exposed for the callers that parse texts themselves.
int parseProfileInt(std::string_view text);

}  // namespace platform
