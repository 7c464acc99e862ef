// Colours inside caption text (<font color=...>) and the settings' six-digit colours; colours are
// 0xRRGGBB. Names outside the captions' own table come from QColor's standard list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zt::captions {

// Six hexadecimal digits RRGGBB (either case), two at a time; a short text leaves the missing
// components 0.
uint32_t colourFromHex(std::string_view rrggbb);

// A font-colour value (lower case, "#" removed): six leading hexadecimal digits, else a name of
// the captions' colour table, else a name of the standard SVG/CSS colour list; anything else is
// yellow (0xFFFF00).
uint32_t colourValue(std::string_view value);

// One coloured run of a caption: text as it appears on a line (tags removed, trimmed).
struct ColourSegment {
    std::string text;
    uint32_t rgb = 0;
};

// The coloured runs of an entry's colour tags, in order; a run spanning a <br> gives one segment
// per line.
std::vector<ColourSegment> colourSegments(std::string_view colourTags);

}  // namespace zt::captions
