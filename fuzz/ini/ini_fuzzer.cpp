// Fuzzes the INI document: parsing, look-ups and one edit. Input: section, key and value as
// backslash-terminated strings (FuzzedDataProvider rules), then the INI text.
//
// Checked after every edit:
//  - the text re-parses to itself;
//  - setValue: the value reads back (trimmed, unquoted, cut at its first line break), also
//    from the re-parsed text; every other line stays byte-identical;
//  - removeKey: at most one line goes, every other line stays byte-identical.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini.h"

namespace {

std::string_view trim(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::string_view firstLine(std::string_view v) {
    const size_t cut = v.find_first_of(std::string_view("\r\n\0", 3));
    return cut == std::string_view::npos ? v : v.substr(0, cut);
}

std::string expectedReadBack(std::string_view value) {
    std::string_view v = trim(firstLine(value));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    return std::string(v);
}

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The pieces of a text made by IniDocument::text() between its line ends (raw lines hold no CR
// or LF). With `keepLast` a text that ends with a line end gives a last empty piece: a removal
// can leave an empty last line without a line end, which prints as nothing.
std::vector<std::string> linesOf(std::string_view text, bool keepLast = false) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    const bool crlf = text.find("\r\n") != std::string_view::npos;
    const std::string_view eol = crlf ? "\r\n" : "\n";
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t end = text.find(eol, pos);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(pos));
            break;
        }
        lines.emplace_back(text.substr(pos, end - pos));
        pos = end + eol.size();
    }
    if (keepLast && text.ends_with(eol)) {
        lines.emplace_back();
    }
    return lines;
}

// `after` equals `before` with one line replaced, inserted, or (for a new section) two
// appended; the new or replaced lines are `header` (when not empty) and `line`.
void checkOneLineEdit(const std::vector<std::string>& before, const std::vector<std::string>& after,
                      const std::string& line, const std::string& header) {
    if (after.size() == before.size()) {
        size_t differing = 0;
        for (size_t i = 0; i < after.size(); ++i) {
            if (after[i] != before[i]) {
                ++differing;
                check(after[i] == line);
            }
        }
        check(differing <= 1);
        return;
    }
    if (after.size() == before.size() + 1) {
        size_t i = 0;
        while (i < before.size() && before[i] == after[i]) {
            ++i;
        }
        check(after[i] == line);
        for (size_t k = i; k < before.size(); ++k) {
            check(before[k] == after[k + 1]);
        }
        return;
    }
    check(after.size() == before.size() + 2);
    for (size_t i = 0; i < before.size(); ++i) {
        check(before[i] == after[i]);
    }
    check(after[before.size()] == header);
    check(after[before.size() + 1] == line);
}

void checkRemoval(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    check(after.size() == before.size() || after.size() + 1 == before.size());
    size_t i = 0;
    while (i < after.size() && before[i] == after[i]) {
        ++i;
    }
    const size_t skip = before.size() - after.size();
    for (size_t k = i; k < after.size(); ++k) {
        check(after[k] == before[k + skip]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    const std::string section = provider.ConsumeRandomLengthString(64);
    const std::string key = provider.ConsumeRandomLengthString(64);
    const std::string value = provider.ConsumeRandomLengthString(128);
    const std::string text = provider.ConsumeRemainingBytesAsString();

    platform::IniDocument doc = platform::IniDocument::parse(text);
    const std::string before = doc.text();
    check(platform::IniDocument::parse(before).text() == before);

    (void)doc.value(section, key);
    for (const std::string& name : doc.sectionNames()) {
        for (const std::string& k : doc.keyNames(name)) {
            check(doc.value(name, k).has_value());
        }
    }

    platform::IniDocument edited = doc;
    if (!edited.setValue(section, key, value)) {
        check(edited.text() == before);
    } else {
        const std::string after = edited.text();
        check(platform::IniDocument::parse(after).text() == after);
        const std::string expected = expectedReadBack(value);
        check(edited.value(section, key) == expected);
        check(platform::IniDocument::parse(after).value(section, key) == expected);
        const std::string line = std::string(trim(key)) + "=" + std::string(firstLine(value));
        checkOneLineEdit(linesOf(before), linesOf(after), line,
                         "[" + std::string(trim(section)) + "]");
    }

    platform::IniDocument removed = doc;
    removed.removeKey(section, key);
    checkRemoval(linesOf(before, true), linesOf(removed.text(), true));
    return 0;
}
