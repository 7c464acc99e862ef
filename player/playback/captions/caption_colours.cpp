/*
 * Turns caption colours into 0xRRGGBB values. colourSegments finds each "<font color" tag and
 * reads its attribute with attributeValue. colourValue then resolves the value: six leading hex
 * digits first, then the captions' own name table, then QColor's named colours, and finally
 * yellow. Each run's text goes through markupToText and is split into trimmed lines, one segment
 * per non-empty line.
 */
#include "player/playback/captions/caption_colours.h"

#include <QColor>
#include <algorithm>
#include <optional>

#include "player/playback/captions/caption_text.h"

namespace zt::captions {

namespace {

// A caption colour name and its value.
struct NamedColour {
    std::string_view name;
    uint32_t rgb;
};

// The colour names of captions, looked up first: their values win over the standard list
// (this "lightblue" is #ADD8ED).
constexpr NamedColour kNamedColours[] = {
    {"gray", 0x808080},      {"black", 0x000000},    {"pink", 0xFFC0CB},
    {"lightblue", 0xADD8ED}, {"silver", 0xC0C0C0},   {"purple", 0x800080},
    {"blue", 0x0000FF},      {"seashell", 0xFFF5EE}, {"violet", 0xEE82EE},
    {"yellow", 0xFFFF00},    {"ivory", 0xFFFFF0},    {"brown", 0xA52A2A},
    {"red", 0xFF0000},       {"khaki", 0xF0E68C},    {"darkred", 0x8B0000},
    {"white", 0xFFFFFF},     {"lavender", 0xE6E6FA}, {"chocolate", 0xD2691E},
    {"darkblue", 0x000080},  {"cyan", 0x00FFFF},     {"orange", 0xFFA500},
    {"gold", 0xFFD700},      {"green", 0x008000},    {"magenta", 0xFF00FF},
};
// Used when a value is neither hex nor a known name.
constexpr uint32_t kFallbackColour = 0xFFFF00;

// Returns -1 for anything that is not a hex digit, so callers can test for validity and convert in
// one call.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A name of the standard SVG/CSS colour list ("lime", "deeppink", "navy", ...). Only letters
// are looked up: the colour parser would also take "#rgb" forms and "transparent".
std::optional<uint32_t> standardColour(std::string_view name) {
    // Only lower-case letters are accepted; attributeValue has already lowered the case, so "Red"
    // arrives as "red".
    if (name.empty() ||
        !std::all_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
        return std::nullopt;
    }
    const QColor colour =
        QColor::fromString(QLatin1StringView(name.data(), qsizetype(name.size())));
    // "transparent" passes the letters-only check; it is rejected here because its alpha is not
    // 255.
    if (!colour.isValid() || colour.alpha() != 255) {
        return std::nullopt;
    }
    // Drops the alpha byte, leaving 0xRRGGBB.
    return uint32_t(colour.rgb() & 0xFFFFFF);
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The value of a colour attribute: `rest` is what follows "<font color" up to the tag's ">".
std::string attributeValue(std::string_view rest) {
    size_t i = 0;
    // Skips the blanks and the '=' so that `color = "red"` reaches the value.
    while (i < rest.size() && (isSpace(rest[i]) || rest[i] == '=')) {
        ++i;
    }
    char quote = 0;
    if (i < rest.size() && (rest[i] == '"' || rest[i] == '\'')) {
        quote = rest[i++];
    }
    std::string value;
    for (; i < rest.size(); ++i) {
        const char c = rest[i];
        // A quoted value ends at its matching quote, and an unquoted one at the first blank.
        if (quote ? c == quote : isSpace(c)) {
            break;
        }
        // Drops '#' and stray quotes and lowercases letters: "#FF00aa" becomes "ff00aa".
        if (c != '#' && c != '"' && c != '\'') {
            value += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        }
    }
    return value;
}

std::string_view trimSpaces(std::string_view s) {
    // Trims only spaces; tabs and other whitespace are kept.
    const size_t begin = s.find_first_not_of(' ');
    if (begin == std::string_view::npos) {
        return {};
    }
    return s.substr(begin, s.find_last_not_of(' ') + 1 - begin);
}

}  // namespace

uint32_t colourFromHex(std::string_view rrggbb) {
    uint32_t rgb = 0;
    for (size_t component = 0; component < 3; ++component) {
        uint32_t value = 0;
        // Each component stops at its first non-hex digit or at the end of the text. For "FFG0",
        // the first component is 0xFF, the second stops at 'G' and stays 0, and the third is past
        // the end, giving 0xFF0000.
        for (size_t k = 2 * component; k < 2 * component + 2 && k < rrggbb.size(); ++k) {
            const int d = hexDigit(rrggbb[k]);
            if (d < 0) {
                break;
            }
            value = value * 16 + uint32_t(d);
        }
        // Shifts the earlier components up by a byte, so three passes give RR, GG, BB.
        rgb = rgb << 8 | value;
    }
    return rgb;
}

uint32_t colourValue(std::string_view value) {
    // Only the first six characters are checked, so "ff0000xyz" still gives 0xFF0000.
    if (value.size() >= 6) {
        bool hex = true;
        for (size_t k = 0; k < 6; ++k) {
            hex = hex && hexDigit(value[k]) >= 0;
        }
        if (hex) {
            return colourFromHex(value.substr(0, 6));
        }
    }
    // The captions' own table is checked before QColor's list, so its values win for names that
    // appear in both.
    for (const NamedColour& c : kNamedColours) {
        if (c.name == value) {
            return c.rgb;
        }
    }
    return standardColour(value).value_or(kFallbackColour);
}

std::vector<ColourSegment> colourSegments(std::string_view colourTags) {
    constexpr std::string_view kTag = "<font color";
    std::vector<ColourSegment> segments;
    for (size_t tag = findNoCase(colourTags, kTag); tag != std::string_view::npos;
         tag = findNoCase(colourTags, kTag, tag + 1)) {
        const size_t close = colourTags.find('>', tag);
        // A tag without its closing '>' ends the scan; earlier segments are kept.
        if (close == std::string_view::npos) {
            break;
        }
        const uint32_t rgb = colourValue(
            attributeValue(colourTags.substr(tag + kTag.size(), close - tag - kTag.size())));
        // The run ends at the next closing tag or the next colour tag; tags inside it (<b>,
        // <font face>, <ruby>) are dropped.
        size_t end =
            std::min(colourTags.find("</", close + 1), findNoCase(colourTags, kTag, close));
        end = std::min(end, colourTags.size());
        const std::string text = markupToText(colourTags.substr(close + 1, end - close - 1));
        size_t lineStart = 0;
        // The `<=` also lets the last line (after the final '\n') be read. For "a\nb" this gives
        // "a" and "b"; for empty text it yields nothing.
        while (lineStart <= text.size()) {
            const size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
            const std::string_view line =
                trimSpaces(std::string_view(text).substr(lineStart, lineEnd - lineStart));
            if (!line.empty()) {
                segments.push_back({std::string(line), rgb});
            }
            lineStart = lineEnd + 1;
        }
    }
    return segments;
}

}  // namespace zt::captions
