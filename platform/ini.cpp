/*
 * Keeps an INI text as its raw lines plus its layout (byte-order mark, line-end style, whether it
 * ended with a line end), answers lookups by rescanning those lines, and edits them in place so
 * text() gives back untouched lines byte for byte. Each profile call parses the file afresh;
 * writes go through editFile, which applies one edit, skips the write when the text is unchanged
 * and otherwise replaces the file through a temporary copy.
 */
#include "platform/ini.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "platform/text.h"

namespace platform {

namespace {

constexpr std::string_view kBlanks = " \t";

// Only spaces and tabs are stripped; an all-blank line becomes empty.
std::string_view trim(std::string_view s) {
    const size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

std::string_view trimRight(std::string_view s) {
    const size_t last = s.find_last_not_of(kBlanks);
    return last == std::string_view::npos ? std::string_view{} : s.substr(0, last + 1);
}

// ASCII-only folding: bytes of multibyte UTF-8 characters pass unchanged, so non-ASCII names must
// match exactly.
char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

bool isComment(std::string_view trimmed) {
    return !trimmed.empty() && (trimmed[0] == ';' || trimmed[0] == '#');
}

// "[ name ]" -> "name"; nullopt when the line is not a section header.
std::optional<std::string_view> sectionHeaderName(std::string_view raw) {
    // Text after the first ']' is ignored and a missing ']' is tolerated: "[ Net ] x" and "[Net"
    // both give "Net".
    std::string_view t = trim(raw);
    if (t.empty() || t[0] != '[') {
        return std::nullopt;
    }
    t.remove_prefix(1);
    const size_t close = t.find(']');
    return trim(close == std::string_view::npos ? t : t.substr(0, close));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> keyLine(std::string_view raw) {
    const std::string_view t = trim(raw);
    if (t.empty() || isComment(t) || t[0] == '[') {
        return std::nullopt;
    }
    // Splitting at the first '=' lets values contain '=': "a = b=c" gives key "a" and value "b=c".
    // A line without '=' stays in the file but is never a key.
    const size_t eq = t.find('=');
    if (eq == std::string_view::npos) {
        return std::nullopt;
    }
    return KeyLine{trim(t.substr(0, eq)), trim(t.substr(eq + 1))};
}

std::string unquote(std::string_view v) {
    // One pair is removed only when both ends match: "'x'" gives x, while "'x"" and a lone quote
    // stay as they are.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    return std::string(v);
}

std::string_view firstLine(std::string_view v) {
    // The explicit length 3 includes the NUL byte, which a plain literal would stop before;
    // "a\r\nb" gives "a".
    const size_t cut = v.find_first_of(std::string_view("\r\n\0", 3));
    return cut == std::string_view::npos ? v : v.substr(0, cut);
}

// Rejects names that would read back differently: ']' would cut a section name short, '=' would
// split a key elsewhere, and a key starting with '[', ';' or '#' would read as a header or
// comment.
bool storableName(std::string_view name, bool isSection) {
    if (name.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
        return false;
    }
    if (isSection) {
        return !trim(name).empty() && name.find(']') == std::string_view::npos;
    }
    const std::string_view t = trim(name);
    return !t.empty() && t.find('=') == std::string_view::npos && t[0] != '[' && !isComment(t);
}

std::optional<std::string> readFile(const std::filesystem::path& file) {
    // Binary mode keeps CR bytes so parse sees the real line ends; nullopt means the file could
    // not be opened.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes through a temporary file in the same folder and renames it over the old one, so that
// a crash or a full disk never leaves a half-written settings file behind.
bool writeFileAtomically(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (!std::filesystem::is_directory(folder, ec)) {
        return false;
    }
    std::filesystem::path temp = file;
    // The process id keeps two processes writing the same file from sharing one temporary.
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        out.write(text.data(), std::streamsize(text.size()));
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // Copies an existing file's permission bits to the replacement; for a new file status fails
    // and the temporary keeps its default mode.
    const auto perms = std::filesystem::status(file, ec).permissions();
    if (!ec) {
        std::filesystem::permissions(temp, perms, ec);
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

template <typename Edit>
bool editFile(const std::filesystem::path& file, Edit edit) {
    // An unreadable or missing file is edited as an empty document, which is how a write creates
    // the file.
    const std::optional<std::string> old = readFile(file);
    IniDocument doc = IniDocument::parse(old.value_or(std::string()));
    if (!edit(doc)) {
        return false;
    }
    const std::string text = doc.text();
    // Unchanged text leaves the file alone, e.g. removing a key that is not there.
    if (old && *old == text) {
        return true;
    }
    return writeFileAtomically(file, text);
}

}  // namespace

IniDocument IniDocument::parse(std::string_view text) {
    IniDocument doc;
    if (text.starts_with("\xEF\xBB\xBF")) {
        doc.bom_ = true;
        text.remove_prefix(3);
    }
    // The first break alone decides the style: CR LF there makes every written line end CR LF,
    // anything else writes LF.
    const size_t firstBreak = text.find_first_of("\r\n");
    if (firstBreak != std::string_view::npos && text[firstBreak] == '\r' &&
        firstBreak + 1 < text.size() && text[firstBreak + 1] == '\n') {
        doc.eol_ = "\r\n";
    }
    // Empty text counts as ending with a line end, so lines added to it are terminated.
    doc.finalEol_ = text.empty() || text.back() == '\n' || text.back() == '\r';
    size_t pos = 0;
    // A lone CR, a lone LF and CR LF each end one line: "a\r\n\nb" gives "a", "", "b". A trailing
    // line end adds no empty last line.
    while (pos < text.size()) {
        const size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            doc.lines_.push_back({std::string(text.substr(pos))});
            break;
        }
        doc.lines_.push_back({std::string(text.substr(pos, end - pos))});
        pos = end + 1;
        if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') {
            ++pos;
        }
    }
    return doc;
}

// Matches ignore case and surrounding blanks, so " net " finds "[NET]"; only the first such header
// is returned.
std::optional<size_t> IniDocument::findSection(std::string_view section) const {
    const std::string_view wanted = trim(section);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const auto name = sectionHeaderName(lines_[i].raw);
        if (name && equalNoCase(*name, wanted)) {
            return i;
        }
    }
    return std::nullopt;
}

// Runs to the next header of any name or to the end, so comments and blank lines below the header
// belong to the section.
size_t IniDocument::sectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < lines_.size() && !sectionHeaderName(lines_[i].raw)) {
        ++i;
    }
    return i;
}

std::optional<size_t> IniDocument::findKey(size_t header, std::string_view key) const {
    const std::string_view wanted = trim(key);
    const size_t end = sectionEnd(header);
    // Only this one section block is searched, and the first matching key wins.
    for (size_t i = header + 1; i < end; ++i) {
        const auto kl = keyLine(lines_[i].raw);
        if (kl && equalNoCase(kl->key, wanted)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
    // Duplicate sections: the first one that holds the key answers.
    const std::string_view wanted = trim(section);
    // Each header with the name is tried in turn: with "[a]" holding no x followed by "[a]"
    // holding x=1, value("a","x") gives "1".
    for (size_t i = 0; i < lines_.size(); ++i) {
        const auto name = sectionHeaderName(lines_[i].raw);
        if (!name || !equalNoCase(*name, wanted)) {
            continue;
        }
        if (const auto at = findKey(i, key)) {
            return unquote(keyLine(lines_[*at].raw)->value);
        }
    }
    return std::nullopt;
}

std::vector<std::string> IniDocument::sectionNames() const {
    std::vector<std::string> names;
    for (const Line& line : lines_) {
        if (const auto name = sectionHeaderName(line.raw)) {
            names.emplace_back(*name);
        }
    }
    return names;
}

// Lists only the first section of that name, so keys of a later duplicate are left out.
std::vector<std::string> IniDocument::keyNames(std::string_view section) const {
    std::vector<std::string> names;
    const auto header = findSection(section);
    if (!header) {
        return names;
    }
    const size_t end = sectionEnd(*header);
    for (size_t i = *header + 1; i < end; ++i) {
        if (const auto kl = keyLine(lines_[i].raw)) {
            names.emplace_back(kl->key);
        }
    }
    return names;
}

bool IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    if (!storableName(section, true) || !storableName(key, false)) {
        return false;
    }
    const std::string line = std::string(trim(key)) + "=" + std::string(firstLine(value));
    std::optional<size_t> header = findSection(section);
    if (!header) {
        // A missing section is appended at the end as the trimmed name in brackets, with the key
        // line right under it.
        lines_.push_back({"[" + std::string(trim(section)) + "]"});
        lines_.push_back({line});
        finalEol_ = true;
        return true;
    }
    // Duplicate sections: update the key where a read would find it.
    const std::string_view wanted = trim(section);
    // Scans the same headers in the same order as value(), so the line replaced is the one a read
    // returns.
    for (size_t i = *header; i < lines_.size(); ++i) {
        const auto name = sectionHeaderName(lines_[i].raw);
        if (name && equalNoCase(*name, wanted)) {
            if (const auto at = findKey(i, key)) {
                lines_[*at].raw = line;
                return true;
            }
        }
    }
    // New key: after the last key of the first section of that name (comments and blank
    // lines that lead into the next section stay where they are).
    const size_t end = sectionEnd(*header);
    size_t insertAt = *header + 1;
    for (size_t i = *header + 1; i < end; ++i) {
        if (keyLine(lines_[i].raw)) {
            insertAt = i + 1;
        }
    }
    // When the new line becomes the last one, the text is made to end with a line end.
    if (insertAt == lines_.size()) {
        finalEol_ = true;
    }
    lines_.insert(lines_.begin() + std::ptrdiff_t(insertAt), {line});
    return true;
}

void IniDocument::removeKey(std::string_view section, std::string_view key) {
    // Only the first match across same-named sections is erased; further duplicates of the key
    // stay.
    const std::string_view wanted = trim(section);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const auto name = sectionHeaderName(lines_[i].raw);
        if (name && equalNoCase(*name, wanted)) {
            if (const auto at = findKey(i, key)) {
                lines_.erase(lines_.begin() + std::ptrdiff_t(*at));
                return;
            }
        }
    }
}

void IniDocument::removeSection(std::string_view section) {
    // Repeats until no header matches, so every duplicate section goes, each with its lines up to
    // the next header.
    while (const auto header = findSection(section)) {
        lines_.erase(lines_.begin() + std::ptrdiff_t(*header),
                     lines_.begin() + std::ptrdiff_t(sectionEnd(*header)));
    }
}

std::string IniDocument::text() const {
    std::string out;
    if (bom_) {
        out = "\xEF\xBB\xBF";
    }
    for (size_t i = 0; i < lines_.size(); ++i) {
        out += lines_[i].raw;
        // The last line gets a line end only when finalEol_ is set, so a file that ended without
        // one is reproduced that way.
        if (i + 1 < lines_.size() || finalEol_) {
            out += eol_;
        }
    }
    return out;
}

// An optional sign, then leading digits only: "  -12x" gives -12, while "x12" and "+" give 0.
int parseProfileInt(std::string_view text) {
    std::string_view t = trim(text);
    bool negative = false;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    uint32_t value = 0;
    for (char c : t) {
        if (c < '0' || c > '9') {
            break;
        }
        // Unsigned arithmetic makes overflow wrap modulo 2^32 without undefined behaviour:
        // "4294967297" gives 1.
        value = value * 10u + uint32_t(c - '0');  // wraps at 32 bits like the original call
    }
    if (negative) {
        // Negating the unsigned value and converting to int32 makes "-2147483648" come out as the
        // smallest int.
        value = 0u - value;
    }
    return int32_t(value);
}

int getProfileInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
                  int defaultValue) {
    const auto text = readFile(file);
    if (!text) {
        return defaultValue;
    }
    // A key that is present but empty gives 0, not the default.
    const auto v = IniDocument::parse(*text).value(section, key);
    return v ? parseProfileInt(*v) : defaultValue;
}

std::string getProfileString(const std::filesystem::path& file, std::string_view section,
                             std::string_view key, std::string_view defaultValue, size_t maxBytes) {
    std::string result;
    const auto text = readFile(file);
    std::optional<std::string> v;
    if (text) {
        v = IniDocument::parse(*text).value(section, key);
    }
    // The default, with trailing blanks cut, is used only when the file or key is missing; a
    // stored value is returned as read.
    result = v ? *v : std::string(trimRight(defaultValue));
    if (maxBytes > 0) {
        result = std::string(truncateUtf8(result, maxBytes));
    }
    return result;
}

bool writeProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::optional<std::string_view> value) {
    return editFile(file, [&](IniDocument& doc) {
        // Removing counts as success; the file is rewritten only if the key was there.
        if (!value) {
            doc.removeKey(section, key);
            return true;
        }
        return doc.setValue(section, key, *value);
    });
}

bool writeProfileInt(const std::filesystem::path& file, std::string_view section,
                     std::string_view key, int value) {
    return writeProfileString(file, section, key, std::to_string(value));
}

bool deleteProfileSection(const std::filesystem::path& file, std::string_view section) {
    return editFile(file, [&](IniDocument& doc) {
        doc.removeSection(section);
        return true;
    });
}

}  // namespace platform
