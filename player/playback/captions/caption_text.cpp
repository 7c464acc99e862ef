#include "player/playback/captions/caption_text.h"

#include <cstdint>
#include <cstring>

namespace zt::captions {

namespace {

constexpr size_t kDisplayChars = 259;

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool isContinuation(char c) {
    return (uint8_t(c) & 0xC0) == 0x80;
}

// A <br> tag in any case, with optional spaces and a closing slash: "<br>", "<BR/>", "<br />".
// Returns the length of the tag at `at`, or 0.
size_t brTagLength(std::string_view s, size_t at) {
    if (at + 3 >= s.size() || lowerAscii(s[at + 1]) != 'b' || lowerAscii(s[at + 2]) != 'r') {
        return 0;
    }
    size_t i = at + 3;
    while (i < s.size() && (s[i] == ' ' || s[i] == '/')) {
        ++i;
    }
    return (i < s.size() && s[i] == '>') ? i + 1 - at : 0;
}

struct Entity {
    std::string_view name;
    std::string_view text;
};
// A stray "& " of the file is dropped; "&nbsp;" first, then the bare "nbsp;" left by a doubly
// escaped "&amp;nbsp;". Decoded ampersands ("&amp; ") stay.
constexpr Entity kEntities[] = {
    {"& ", ""},    {"&nbsp;", " "}, {"nbsp;", " "},   {"&amp;", "&"},
    {"&lt;", "<"}, {"&gt;", ">"},   {"&quot;", "\""}, {"&#39;", "'"},
};

// Decodes the entities of kEntities and shrinks runs of spaces; "\n" is kept.
std::string decodeEntities(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        std::string_view piece = s.substr(i, 1);
        size_t consumed = 1;
        for (const Entity& e : kEntities) {
            if (s.size() - i >= e.name.size() &&
                findNoCase(s.substr(i, e.name.size()), e.name) == 0) {
                piece = e.text, consumed = e.name.size();
                break;
            }
        }
        for (char c : piece) {
            if (!(c == ' ' && !out.empty() && out.back() == ' ')) {
                out += c;
            }
        }
        i += consumed;
    }
    return out;
}

}  // namespace

size_t findNoCase(std::string_view hay, std::string_view needle, size_t from) {
    if (needle.empty()) {
        return from <= hay.size() ? from : std::string_view::npos;
    }
    if (hay.size() < needle.size()) {
        return std::string_view::npos;
    }
    const char first = needle[0];
    const char firstUpper = (first >= 'a' && first <= 'z') ? char(first - 'a' + 'A') : first;
    const size_t last = hay.size() - needle.size();
    for (size_t i = from; i <= last; ++i) {
        if (hay[i] != first && hay[i] != firstUpper) {
            continue;
        }
        size_t k = 1;
        while (k < needle.size() && lowerAscii(hay[i + k]) == needle[k]) {
            ++k;
        }
        if (k == needle.size()) {
            return i;
        }
    }
    return std::string_view::npos;
}

std::string_view prefixChars(std::string_view text, size_t maxChars) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (isContinuation(text[i])) {
            continue;
        }
        if (chars == maxChars) {
            return text.substr(0, i);
        }
        ++chars;
    }
    return text;
}

size_t countChars(std::string_view text) {
    size_t chars = 0;
    for (char c : text) {
        chars += isContinuation(c) ? 0 : 1;
    }
    return chars;
}

std::string markupToText(std::string_view markup) {
    std::string plain;
    plain.reserve(markup.size());
    for (size_t i = 0; i < markup.size();) {
        const char c = markup[i];
        if (c == '\r' || c == '\n' || c == '\t') {
            plain += ' ';
            ++i;
            continue;
        }
        if (c != '<') {
            plain += c;
            ++i;
            continue;
        }
        if (const size_t br = brTagLength(markup, i); br != 0) {
            plain += '\n';
            i += br;
            continue;
        }
        const size_t close = markup.find('>', i + 1);
        if (close == std::string_view::npos) {
            plain.append(markup.substr(i));  // an unterminated tag stays as text
            break;
        }
        i = close + 1;
    }
    return decodeEntities(plain);
}

std::string captionDisplayText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 2) == "\r\n") {
            out += ' ';
            ++i;
        } else {
            out += text[i];
        }
    }
    const size_t begin = out.find_first_not_of(' ');
    if (begin == std::string::npos) {
        return {};
    }
    const size_t end = out.find_last_not_of(' ');
    return std::string(
        prefixChars(std::string_view(out).substr(begin, end + 1 - begin), kDisplayChars));
}

}  // namespace zt::captions
