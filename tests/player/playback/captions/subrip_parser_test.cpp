/*
 * Checks the SubRip reader. parseSubRip turns each cue into an entry at its start plus a blank
 * entry at its end, unless the next cue starts by then. Output is ordered by time whatever the
 * order of the cues, and cues whose time lines are malformed give no entries. looksLikeSubRip
 * decides the format, and parseCaptionText reads text it rejects as SAMI.
 */
#include "player/playback/captions/subrip_parser.h"

#include <gtest/gtest.h>

#include "player/playback/captions/caption_text.h"
#include "player/playback/captions/caption_track.h"

namespace {

using zt::captions::CaptionEntry;
using zt::captions::CaptionLanguage;
using Shown = std::vector<std::pair<int64_t, std::string>>;

// Pairs each entry's startMs with its display text, so blank end entries show as "".
Shown shown(const std::vector<CaptionEntry>& entries) {
    Shown out;
    for (const CaptionEntry& e : entries) {
        out.emplace_back(e.startMs, zt::captions::captionDisplayText(e.text));
    }
    return out;
}

TEST(SubRip, CuesToEntries) {
    struct Case {
        const char* name;
        const char* text;
        Shown shown;
    } cases[] = {
        {"plain",
         "1\n00:00:00,398 --> 00:00:02,000\nHello\n\n2\n00:00:03,000 --> 00:00:04,500\nBye\n",
         {{398, "Hello"}, {2000, ""}, {3000, "Bye"}, {4500, ""}}},
        {"lines and tags, CRLF",
         "1\r\n00:01:02,003 --> 00:01:04,000\r\n<i>첫째</i> 줄\r\n<b>둘째</b> {\\an8}줄\r\n\r\n",
         {{62003, "첫째 줄\n둘째 줄"}, {64000, ""}}},
        // The next cue begins when this one ends (or before): no blank between them.
        {"back to back",
         "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:02,000 --> 00:00:03,000\nB\n",
         {{1000, "A"}, {2000, "B"}, {3000, ""}}},
        // No blank line before the next cue; its number is not text of this one.
        {"missing blank line",
         "1\n00:00:01,000 --> 00:00:02,000\nA\n2\n00:00:05,000 --> 00:00:06,000\nB",
         {{1000, "A"}, {2000, ""}, {5000, "B"}, {6000, ""}}},
        // Dots, short fractions, hours of three digits, coordinates after the end time.
        {"time forms",
         "00:00:01.5 --> 00:00:02.25 X1:10 X2:20\nA\n\n100:00:00,000 --> 100:00:01,000\nB\n",
         {{1500, "A"}, {2250, ""}, {360000000, "B"}}},
        {"bad time lines",
         "1\n00:00:03,000 --> 00:00:04,000\nkept\n\n2\n00:61:00,000 --> 00:62:00,000\n"
         "not a minute\n\n3\n00:00:05,000 -> 00:00:06,000\nno arrow\n",
         {{3000, "kept"}, {4000, ""}}},
        {"out of order and numbers as text",
         "2\n00:00:05,000 --> 00:00:06,000\n42\n\n1\n00:00:01,000 --> 00:00:02,000\nA & B\n",
         {{1000, "A & B"}, {2000, ""}, {5000, "42"}, {6000, ""}}},
    };
    for (const Case& c : cases) {
        // Every case must also pass detection, since the player would otherwise read it as SAMI.
        EXPECT_TRUE(zt::captions::looksLikeSubRip(c.text)) << c.name;
        EXPECT_EQ(shown(zt::captions::parseSubRip(c.text)), c.shown) << c.name;
    }
}

TEST(SubRip, ColourMarkupFollowsTheCue) {
    // As in SAMI, colourTags runs from the first font tag to the cue's end. The cue's lines are
    // joined by "<br>", and the blank end entry has none.
    const auto entries = zt::captions::parseSubRip(
        "1\n00:00:01,000 --> 00:00:02,000\nplain <font color=\"lime\">green</font>\nnext\n");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].colourTags, "<font color=\"lime\">green</font><br>next");
    EXPECT_EQ(entries[1].colourTags, "");
}

TEST(SubRip, WhichTextIsSubRip) {
    struct Case {
        const char* text;
        bool subrip;
    } cases[] = {
        {"1\n00:00:00,398 --> 00:00:02,000\nx\n", true},
        {"\n\n  \r\n00:00:00,398 --> 00:00:02,000\nx\n", true},
        {"<SAMI><BODY><SYNC Start=1><P>1\n00:00:00,398 --> 00:00:02,000</BODY>", false},
        {"1\n\n00:00:00,398 --> 00:00:02,000\n", false},
        {"1\n2\n00:00:00,398 --> 00:00:02,000\n", false},
        {"WEBVTT\n\n00:00:00.398 --> 00:00:02.000\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zt::captions::looksLikeSubRip(c.text), c.subrip) << c.text;
        // Text that is not SubRip is read as SAMI.
        const auto entries = zt::captions::parseCaptionText(c.text, CaptionLanguage::Korean);
        // A SubRip case gives a cue and its end blank. Of the others, only the SAMI text starting
        // with "<" has a sync block, which gives one entry. For the empty text, c.text[0] is the
        // terminating '\0'.
        EXPECT_EQ(entries.size(), c.subrip ? 2u : (c.text[0] == '<' ? 1u : 0u)) << c.text;
    }
}

}  // namespace
