#include "player/playback/captions/caption_text.h"

#include <algorithm>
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

// A <p> tag in any case ("<p>", "<P Class=KRCC>", "<p/>"), not <pre> or <param>.
bool isParagraphTag(std::string_view s, size_t at) {
    if (at + 2 >= s.size() || lowerAscii(s[at + 1]) != 'p') {
        return false;
    }
    const char next = s[at + 2];
    return next == '>' || next == '/' || next == ' ' || next == '\t' || next == '\r' ||
           next == '\n';
}

struct Entity {
    std::string_view name;  // lower case; matched in any case
    std::string_view text;
};
// Named entities of captions; "&amp;nbsp;" is a doubly escaped space.
constexpr Entity kEntities[] = {
    {"&nbsp;", " "}, {"&amp;nbsp;", " "}, {"&amp;", "&"},  {"&lt;", "<"},
    {"&gt;", ">"},   {"&quot;", "\""},    {"&apos;", "'"},
};
// A bare "nbsp;" is what is left of a space whose "&" was lost.
constexpr std::string_view kBareSpace = "nbsp;";

// Numeric references carry at most this many digits ("&#0000233;" still reads).
constexpr size_t kMaxReferenceDigits = 8;

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | cp >> 6);
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | cp >> 12);
        out += char(0x80 | (cp >> 6 & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | cp >> 18);
        out += char(0x80 | (cp >> 12 & 0x3F));
        out += char(0x80 | (cp >> 6 & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// "&#233;" or "&#xE9;" at `at`: its length and code point, or 0 when there is none (no digit,
// no ";", too many digits). Control characters and U+00A0 (as "&nbsp;") read as a space, code
// points that no character has (surrogates, beyond U+10FFFF) as U+FFFD.
size_t numericReference(std::string_view s, size_t at, uint32_t& cp) {
    size_t i = at + 2;
    if (i > s.size() || s.substr(at, 2) != "&#") {
        return 0;
    }
    const bool hex = i < s.size() && (s[i] == 'x' || s[i] == 'X');
    i += hex ? 1 : 0;
    const size_t digitsStart = i;
    uint32_t value = 0;
    for (; i < s.size() && i - digitsStart < kMaxReferenceDigits; ++i) {
        const char c = lowerAscii(s[i]);
        const bool dec = c >= '0' && c <= '9';
        if (!dec && !(hex && c >= 'a' && c <= 'f')) {
            break;
        }
        value = value * (hex ? 16 : 10) + uint32_t(dec ? c - '0' : c - 'a' + 10);
    }
    if (i == digitsStart || i >= s.size() || s[i] != ';') {
        return 0;
    }
    if (value < 0x20 || (value >= 0x7F && value <= 0xA0)) {
        cp = ' ';
    } else if (value > 0x10FFFF || (value >= 0xD800 && value < 0xE000)) {
        cp = 0xFFFD;
    } else {
        cp = value;
    }
    return i + 1 - at;
}

// Builds the plain text: spaces shrink to one, a paragraph starts a new line when the current
// line already has text.
class PlainText {
  public:
    explicit PlainText(size_t reserve) { out_.reserve(reserve); }

    void append(std::string_view piece) {
        for (const char c : piece) {
            if (c != ' ') {
                out_ += c;
                lineHasText_ = true;
            } else if (lineHasText_ ? out_.back() != ' ' : !afterParagraph_ && !endsInSpace()) {
                out_ += c;
            }
        }
    }
    void lineBreak() {
        out_ += '\n';
        lineHasText_ = afterParagraph_ = false;
    }
    void paragraph() {
        if (!lineHasText_) {
            return;  // nothing on this line yet: the paragraph goes on it
        }
        while (out_.back() == ' ') {
            out_.pop_back();
        }
        out_ += '\n';
        lineHasText_ = false;
        afterParagraph_ = true;
    }
    std::string take() { return std::move(out_); }

  private:
    bool endsInSpace() const { return !out_.empty() && out_.back() == ' '; }

    std::string out_;
    bool lineHasText_ = false;     // the current line holds more than spaces
    bool afterParagraph_ = false;  // the current line began at a paragraph: no leading space
};

// Decodes the entity at `at` (a named one, or a numeric reference) into `text`; its length, or 0
// when none begins there (the "&" is then text of its own).
size_t decodeEntity(std::string_view s, size_t at, PlainText& text) {
    if (uint32_t cp = 0; size_t n = numericReference(s, at, cp)) {
        std::string utf8;
        appendUtf8(utf8, cp);
        text.append(utf8);
        return n;
    }
    for (const Entity& e : kEntities) {
        if (s.size() - at >= e.name.size() &&
            findNoCase(s.substr(at, e.name.size()), e.name) == 0) {
            text.append(e.text);
            return e.name.size();
        }
    }
    return 0;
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
    PlainText plain(markup.size());
    for (size_t i = 0; i < markup.size();) {
        const char c = markup[i];
        if (c == '\r' || c == '\n' || c == '\t') {
            plain.append(" ");
            ++i;
        } else if (c == '&') {
            const size_t n = decodeEntity(markup, i, plain);
            if (n == 0) {
                plain.append("&");
            }
            i += n == 0 ? 1 : n;
        } else if ((c == 'n' || c == 'N') && findNoCase(markup.substr(i, 5), kBareSpace) == 0) {
            plain.append(" ");
            i += kBareSpace.size();
        } else if (c != '<') {
            const size_t run = std::min(markup.find_first_of("<&nN\r\n\t", i + 1), markup.size());
            plain.append(markup.substr(i, run - i));
            i = run;
        } else if (const size_t br = brTagLength(markup, i); br != 0) {
            plain.lineBreak();
            i += br;
        } else if (const size_t close = markup.find('>', i + 1); close != std::string_view::npos) {
            if (isParagraphTag(markup, i)) {
                plain.paragraph();
            }
            i = close + 1;
        } else {
            plain.append(markup.substr(i));  // an unterminated tag stays as text
            break;
        }
    }
    return plain.take();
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
