/*
 * Checks the colour lookups used for captions. colourValue turns a font colour attribute into
 * 0xRRGGBB, either from hex digits or from a colour name, and falls back to yellow 0xFFFF00.
 * colourFromHex reads the hex strings kept in the settings. colourSegments splits caption markup
 * into text runs, each with the colour of its enclosing font tag.
 */
#include "player/playback/captions/caption_colours.h"

#include <gtest/gtest.h>

namespace {

using zt::captions::colourSegments;
using zt::captions::colourValue;

// Hex is read without regard to case, and characters after six hex digits are ignored ("ff9900o").
// Fewer than six digits, an empty value or non-hex text gives yellow.
TEST(CaptionColours, ValuesByHexAndByName) {
    struct Case {
        const char* value;
        uint32_t rgb;
    } cases[] = {
        {"00ff00", 0x00FF00},
        {"00FF00", 0x00FF00},
        {"green", 0x008000},
        {"lightblue", 0xADD8ED},
        {"darkblue", 0x000080},
        {"ff9900o", 0xFF9900},
        {"12345", 0xFFFF00},
        {"", 0xFFFF00},
        {"gggggg", 0xFFFF00},
        // Other names from the standard colour list; the captions' own values win.
        {"navy", 0x000080},
        {"lime", 0x00FF00},
        {"deeppink", 0xFF1493},
        {"skyblue", 0x87CEEB},
        {"tomato", 0xFF6347},
        {"dodgerblue", 0x1E90FF},
        {"grey", 0x808080},
        {"gray", 0x808080},
        {"teal", 0x008080},
        // Neither: yellow. Nor do the colour parser's other forms count as names.
        {"bluegreen", 0xFFFF00},
        {"transparent", 0xFFFF00},
        {"f00", 0xFFFF00},
        {"rgb(0,0,255)", 0xFFFF00},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colourValue(c.value), c.rgb) << c.value;
    }
}

// Each pair of digits is one channel and missing channels are 0: "FF" gives FF0000, and "FF8"
// reads 8 as the green channel, 0xFF0800. Empty gives black, unlike colourValue's yellow.
TEST(CaptionColours, SettingsHex) {
    struct Case {
        const char* text;
        uint32_t rgb;
    } cases[] = {
        {"FF0000", 0xFF0000}, {"ff0000", 0xFF0000}, {"3D3D3D", 0x3D3D3D},
        {"FF", 0xFF0000},     {"FF8", 0xFF0800},    {"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zt::captions::colourFromHex(c.text), c.rgb) << c.text;
    }
}

// Tag and attribute names match in any case, and values may be double-quoted, single-quoted or
// bare. Inner tags such as <b> are dropped. An unclosed font tag still colours text up to the line
// end. <br> splits one run into two with the same colour. Runs with no text produce no segment.
TEST(CaptionColours, SegmentsOfTheMarkup) {
    struct Expected {
        const char* text;
        uint32_t rgb;
    };
    struct Case {
        const char* markup;
        std::vector<Expected> segments;
    } cases[] = {
        {"<font color=#00ff00>hex</font> <FONT COLOR=\"green\">name</FONT>",
         {{"hex", 0x00FF00}, {"name", 0x008000}}},
        {"<Font Color=navy>sea</Font>", {{"sea", 0x000080}}},
        {"<font color=\"DeepPink\">pink</font>", {{"pink", 0xFF1493}}},
        {"<font color=bluegreen>sea</font>", {{"sea", 0xFFFF00}}},
        {"<font color='red' face=\"x\"><b>bold</b></font>", {{"bold", 0xFF0000}}},
        {"<font color=#FCC0E1><font face=\"HY\">inner text\n", {{"inner text", 0xFCC0E1}}},
        {"<font color=blue>one<br>two</font>", {{"one", 0x0000FF}, {"two", 0x0000FF}}},
        {"<font color=red></font><font color=red", {}},
    };
    for (const Case& c : cases) {
        const auto got = colourSegments(c.markup);
        ASSERT_EQ(got.size(), c.segments.size()) << c.markup;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.segments[i].text) << c.markup;
            EXPECT_EQ(got[i].rgb, c.segments[i].rgb) << c.markup;
        }
    }
}

}  // namespace
