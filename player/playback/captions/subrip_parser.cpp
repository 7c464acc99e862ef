/*
 * Turns SubRip text into caption entries in two passes. readCues splits the text into lines, takes
 * each time line through readTimeLine and readTime, gathers the lines after it as "<br>"-joined
 * markup, and sorts the cues by start. parseSubRip then turns each cue's markup into plain text
 * and colour tags, and adds a blank entry where the cue ends. looksLikeSubRip reads at most two
 * non-blank lines, so it costs little before a parser is chosen.
 */
#include "player/playback/captions/subrip_parser.h"

#include <algorithm>

#include "player/playback/captions/caption_text.h"

namespace zt::captions {

namespace {

constexpr size_t npos = std::string_view::npos;
// Counts only the cues that are kept: cues dropped for a late start do not use up the limit.
constexpr size_t kMaxCues = 250000;

struct Cue {
    int64_t startMs = 0;
    int64_t endMs = 0;
    std::string markup;  // the text lines joined by "<br>"
};

// Reads an unsigned number of 1..maxDigits digits at `at`; false when there is none.
bool readNumber(std::string_view s, size_t& at, size_t maxDigits, int64_t& value) {
    const size_t begin = at;
    value = 0;
    // The digit cap stops the read without failing. With maxDigits 3, "1234" gives 123 and leaves
    // `at` on the '4'. Six digits at most keep the value far from int64 overflow.
    while (at < s.size() && at - begin < maxDigits && s[at] >= '0' && s[at] <= '9') {
        value = value * 10 + (s[at++] - '0');
    }
    return at > begin;
}

bool skip(std::string_view s, size_t& at, char c) {
    if (at < s.size() && s[at] == c) {
        ++at;
        return true;
    }
    return false;
}

void skipSpaces(std::string_view s, size_t& at) {
    while (at < s.size() && (s[at] == ' ' || s[at] == '\t')) {
        ++at;
    }
}

// "H:MM:SS,mmm" (or "." before the fraction, which may have 1 to 3 digits) in milliseconds.
bool readTime(std::string_view s, size_t& at, int64_t& ms) {
    int64_t h = 0, m = 0, sec = 0;
    // Hours take 1 to 6 digits, and minutes and seconds 1 or 2 digits each, at most 59. So
    // "1:02:03" is read and "00:60:00" fails.
    if (!readNumber(s, at, 6, h) || !skip(s, at, ':') || !readNumber(s, at, 2, m) ||
        !skip(s, at, ':') || !readNumber(s, at, 2, sec) || m > 59 || sec > 59) {
        return false;
    }
    ms = ((h * 60 + m) * 60 + sec) * 1000;
    // The fraction is optional. Without a separator the time is whole seconds.
    if (skip(s, at, ',') || skip(s, at, '.')) {
        const size_t begin = at;
        int64_t fraction = 0;
        if (!readNumber(s, at, 3, fraction)) {
            return false;
        }
        // Scales a short fraction to milliseconds. ",5" reads 5 from one digit and is multiplied
        // twice, giving 500. ",05" gives 50. So "00:00:01,5" is 1500 ms.
        for (size_t digits = at - begin; digits < 3; ++digits) {
            fraction *= 10;
        }
        ms += fraction;
        // Extra digits are cut off, not rounded: ",23456" counts as 234 ms.
        while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
            ++at;  // digits past the millisecond
        }
    }
    return true;
}

// "start --> end" at the start of `line` (anything may follow, such as box coordinates).
bool readTimeLine(std::string_view line, int64_t& startMs, int64_t& endMs) {
    size_t at = 0;
    skipSpaces(line, at);
    if (!readTime(line, at, startMs)) {
        return false;
    }
    skipSpaces(line, at);
    if (line.substr(at, 3) != "-->") {
        return false;
    }
    at += 3;
    skipSpaces(line, at);
    return readTime(line, at, endMs);
}

bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == npos;
}

bool isCueNumber(std::string_view line) {
    const size_t begin = line.find_first_not_of(" \t");
    const size_t end = line.find_last_not_of(" \t");
    if (begin == npos) {
        return false;
    }
    return std::all_of(line.begin() + begin, line.begin() + end + 1,
                       [](char c) { return c >= '0' && c <= '9'; });
}

// The text's lines without their "\r".
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    // The `<=` turns a text that ends in "\n" into a final empty line, and an empty text into one
    // empty line. begin = end + 1 then passes the size, which ends the loop.
    for (size_t begin = 0; begin <= text.size();) {
        size_t end = text.find('\n', begin);
        end = end == npos ? text.size() : end;
        std::string_view line = text.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        begin = end + 1;
    }
    return lines;
}

// A cue line without its "{\an8}"-style overrides, whose braces markupToText would show.
std::string withoutOverrides(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        // An override removes everything up to and including the next '}'. A "{\" with no closing
        // brace is kept as it stands.
        if (line.substr(i, 2) == "{\\") {
            const size_t close = line.find('}', i);
            if (close != npos) {
                i = close;
                continue;
            }
        }
        out += line[i];
    }
    return out;
}

std::vector<Cue> readCues(std::string_view text) {
    const std::vector<std::string_view> lines = splitLines(text);
    std::vector<Cue> cues;
    // A line starts a cue when it is a time line, or a cue number whose next line is one. A text
    // line made only of digits stays text unless a time line follows it.
    const auto startsCue = [&](size_t i) {
        int64_t a = 0, b = 0;
        return readTimeLine(lines[i], a, b) ||
               (isCueNumber(lines[i]) && i + 1 < lines.size() && readTimeLine(lines[i + 1], a, b));
    };
    for (size_t i = 0; i < lines.size() && cues.size() < kMaxCues;) {
        Cue cue;
        // Cue numbers, stray text and blank lines are skipped one line at a time until a time line
        // is found.
        if (!readTimeLine(lines[i++], cue.startMs, cue.endMs)) {
            continue;
        }
        // The text runs to a blank line, or to the next cue when the blank line is missing.
        for (; i < lines.size() && !isBlank(lines[i]) && !startsCue(i); ++i) {
            cue.markup += cue.markup.empty() ? "" : "<br>";
            cue.markup += withoutOverrides(lines[i]);
        }
        // A cue that starts too late has already consumed its text lines, so they are not read as
        // another cue.
        if (cue.startMs <= kMaxStartMs) {
            cues.push_back(std::move(cue));
        }
    }
    // The sort is stable, so cues with the same start keep their file order.
    std::stable_sort(cues.begin(), cues.end(),
                     [](const Cue& a, const Cue& b) { return a.startMs < b.startMs; });
    return cues;
}

CaptionEntry entryAt(int64_t ms, std::string text, std::string colourTags) {
    return {ms, double(ms) * 0.001, std::move(text), std::move(colourTags)};
}

}  // namespace

bool looksLikeSubRip(std::string_view text) {
    size_t begin = 0;
    for (int seen = 0; seen < 2 && begin < text.size();) {
        size_t end = text.find('\n', begin);
        end = end == npos ? text.size() : end;
        std::string_view line = text.substr(begin, end - begin);
        begin = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (isBlank(line) && seen == 0) {
            continue;
        }
        int64_t a = 0, b = 0;
        if (readTimeLine(line, a, b)) {
            return true;
        }
        if (seen++ > 0 || !isCueNumber(line)) {
            return false;
        }
    }
    return false;
}

std::vector<CaptionEntry> parseSubRip(std::string_view text) {
    const std::vector<Cue> cues = readCues(text);
    std::vector<CaptionEntry> entries;
    // Room for up to two entries per cue: its text and the blank that clears it.
    entries.reserve(cues.size() * 2);
    for (size_t k = 0; k < cues.size(); ++k) {
        const Cue& cue = cues[k];
        const std::string plain = markupToText(cue.markup);
        std::string colourTags;
        if (const size_t font = findNoCase(cue.markup, "<font color"); font != npos) {
            colourTags.assign(
                prefixChars(std::string_view(cue.markup).substr(font), kColourTagChars));
        }
        entries.push_back(entryAt(cue.startMs, std::string(prefixChars(plain, kTextChars)),
                                  std::move(colourTags)));
        // A blank entry clears the text at the cue's end; when the next cue starts at or before
        // that, it replaces the text itself.
        const bool nextHasBegun = k + 1 < cues.size() && cues[k + 1].startMs <= cue.endMs;
        if (!nextHasBegun && cue.endMs > cue.startMs && cue.endMs <= kMaxStartMs) {
            entries.push_back(entryAt(cue.endMs, " ", {}));
        }
    }
    return entries;
}

}  // namespace zt::captions
