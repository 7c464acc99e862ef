/*
 * Checks parseSami against hand-built SAMI snippets and sample files: how sync start values are
 * read, where blocks begin and end, how markup and character references become caption text, which
 * paragraph class a chosen language keeps, how long blocks are cut, and that hostile input still
 * finishes. Most tests wrap their blocks with body() so that even the last block is followed by
 * the "</BODY" it needs. Some tests compare the raw entry text, where newlines have become spaces;
 * others compare captionDisplayText of it. The corpus tests read files under ZT_CORPORA_DIR and
 * pass them through platform::decodeText before parsing.
 */
#include "player/playback/captions/sami_parser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/text.h"
#include "player/playback/captions/caption_text.h"

namespace {

using zt::captions::CaptionEntry;
using zt::captions::CaptionLanguage;
using zt::captions::parseSami;

// The closing </BODY> is needed: BlockBoundaries shows that a final block with nothing after it
// produces no entry.
std::string body(const std::string& blocks) {
    return "<SAMI><BODY>\n" + blocks + "</BODY></SAMI>";
}

// Reads the whole file as raw bytes. A file that cannot be opened leaves the string empty, so the
// corpus tests then fail on their size checks rather than here.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream s;
    s << file.rdbuf();
    return s.str();
}

TEST(SamiParser, MixedCaseSyncTagWithParagraphAndBreak) {
    // Tag names and attributes match in any case, <br> becomes a line break in the display text,
    // and startSec is startMs in seconds, so 1500 gives 1.5.
    const auto entries = parseSami(body("<Sync Start=1500><P Class=KRCC>안녕<br>하세요\n"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_DOUBLE_EQ(entries[0].startSec, 1.5);
    EXPECT_EQ(zt::captions::captionDisplayText(entries[0].text), "안녕\n하세요");
}

TEST(SamiParser, SyncTagsInEveryCaseSplitBlocks) {
    // Every spelling of SYNC and Start opens a block, so the body splits into four entries with
    // startMs 1 to 4 and texts a to d.
    const auto entries =
        parseSami(body("<SYNC Start=1><P>a\n<sync start=2><P>b\n<Sync Start=3><P>c\n"
                       "<sYnC sTaRt=4><P>d\n"));
    ASSERT_EQ(entries.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(entries[i].startMs, i + 1);
        EXPECT_EQ(zt::captions::captionDisplayText(entries[i].text), std::string(1, char('a' + i)));
    }
}

// kept tells whether the tag yields one entry and ms gives its startMs. Digits are read up to the
// first non-digit (12abc gives 12), a value with no digits gives 0, and so does -500. The largest
// value kept is 360000000 ms, which is 100 hours; one more drops the block. A Begin attribute or a
// tag that never closes also drops it.
TEST(SamiParser, StartValues) {
    struct Case {
        const char* tag;
        bool kept;
        int64_t ms;
    } cases[] = {
        {"<SYNC Start=1500>", true, 1500},
        {"<SYNC Start=\"1500\">", true, 1500},  // quoted values are valid markup
        {"<SYNC start='1500' end='2000'>", true, 1500},
        {"<SYNC START = 1500>", true, 1500},
        {"<SYNC Start=12abc>", true, 12},
        {"<SYNC Start=abc>", true, 0},
        {"<SYNC Start=-500>", true, 0},
        {"<SYNC Start=360000000>", true, 360000000},
        {"<SYNC Start=360000001>", false, 0},
        {"<SYNC Start=99999999999999999999999999>", false, 0},
        {"<SYNC Begin=1500>", false, 0},
        {"<SYNC Start=1500", false, 0},  // no end of tag anywhere in the block
    };
    for (const Case& c : cases) {
        // Each tag is followed by "text\n" inside body(), so the block has a text and a closing
        // </BODY> after it.
        const auto entries = parseSami(body(std::string(c.tag) + "text\n"));
        ASSERT_EQ(entries.size(), c.kept ? 1u : 0u) << c.tag;
        if (c.kept) {
            EXPECT_EQ(entries[0].startMs, c.ms) << c.tag;
        }
    }
}

TEST(SamiParser, BlockBoundaries) {
    // Text before the first sync is ignored; the last block needs "</BODY".
    EXPECT_TRUE(parseSami("<SAMI><BODY>no sync here</BODY>").empty());
    auto entries = parseSami("<BODY>ignored<SYNC Start=1>a<SYNC Start=2>b");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, "a");
    // A lower-case </body> also ends the last block, so b now becomes a second entry.
    entries = parseSami("<SYNC Start=1>a<SYNC Start=2>b</body>");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].text, "b");
}

// The raw entry text is compared, not captionDisplayText, so spaces left by newlines show. For
// example, "\r\nline\r\nwrapped\n" becomes " line wrapped ". Runs of spaces from &nbsp;, &#160;
// and newlines collapse to one, and "&amp;nbsp;" is decoded twice, down to a space.
TEST(SamiParser, TextCleanUp) {
    struct Case {
        const char* block;
        const char* text;
    } cases[] = {
        {"<P>&nbsp;", " "},
        {"<P>one<BR>two<br/>three<Br >four", "one\ntwo\nthree\nfour"},
        {"<P>\r\nline\r\nwrapped\n", " line wrapped "},
        {"<P><font color=red><b>bold</b></font> <i>x</i>", "bold x"},
        {"<P>a &amp; b &lt;c&gt;", "a & b <c>"},
        {"<P>less < than", "less < than"},  // a "<" without a later ">" stays
        {"<P>&amp;nbsp;x", " x"},           // a doubly escaped space
        {"<P><!-- note -->", ""},
        {"", ""},
        // An "&" that begins no entity is text.
        {"<P>Tom & Jerry &&", "Tom & Jerry &&"},
        {"<P>Sexy & Exotic, day &night", "Sexy & Exotic, day &night"},
        {"<P>R&B &unknown; &", "R&B &unknown; &"},
        // Named entities in any case, numeric references in decimal and hex.
        {"<P>&AMP; &Lt;i&GT; &quot;q&quot; &apos;", "& <i> \"q\" '"},
        {"<P>O&#249; est", "Où est"},
        {"<P>caf&#xE9; caf&#XE9; &#44032;", "café café 가"},
        {"<P>&#0000233;", "é"},
        // Broken references stay as they stand; impossible code points become U+FFFD.
        {"<P>&#; &#x; &#65 &#xZZ;", "&#; &#x; &#65 &#xZZ;"},
        {"<P>&#123456789;", "&#123456789;"},
        {"<P>&#xD800;&#x110000;", "\uFFFD\uFFFD"},
        {"<P>a&#10;b&#9;c", "a b c"},  // control characters read as spaces
        {"<P>&nbsp;&nbsp;&#160;x", " x"},
        // Each paragraph starts a line of its own.
        {"<P>1st paragraph. <P>2nd paragraph.", "1st paragraph.\n2nd paragraph."},
        {"<P Class=KRCC>\n첫째\n<P Class=KRCC>\n둘째\n", " 첫째\n둘째 "},
        {"<P>&nbsp;<P>only text", " only text"},  // an empty paragraph adds no line
        {"<P>a<br><P>b", "a\nb"},
        {"<P>a<p/>b<P\tclass=x>c", "a\nb\nc"},
        {"<P>a<pre>b</pre><param>c</P>d", "abcd"},
    };
    for (const Case& c : cases) {
        // Every case becomes the text of one block starting at 1 ms, and that block must yield
        // exactly one entry, even an empty one.
        const auto entries = parseSami(body(std::string("<SYNC Start=1>") + c.block));
        ASSERT_EQ(entries.size(), 1u) << c.block;
        EXPECT_EQ(entries[0].text, c.text) << c.block;
    }
}

// colourTags holds the raw markup from the first font-colour tag to the end of the block, trailing
// newline included. The text before it is left out, and a block with no such tag gets an empty
// string.
TEST(SamiParser, ColourTagsFromFirstFontColourToBlockEnd) {
    const auto entries = parseSami(
        body("<SYNC Start=1><P>plain <Font Color=\"green\">g</Font> <font color=#ff0000>r</font>\n"
             "<SYNC Start=2><P>none\n"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].colourTags,
              "<Font Color=\"green\">g</Font> <font color=#ff0000>r</font>\n");
    EXPECT_EQ(entries[1].colourTags, "");
}

TEST(SamiParser, LanguageClassesInOneBlock) {
    // The style sheet maps KRCC to ko-KR and ENCC to en-US. Each block has paragraphs of one or
    // both classes, and only the chosen language's paragraph becomes the entry. Blocks without it
    // are dropped.
    const std::string head =
        "<SAMI><HEAD><STYLE><!--\n.KRCC { Name:Korean; lang:ko-KR; }\n"
        ".ENCC { Name:English; lang:en-US; }\n--></STYLE></HEAD><BODY>\n";
    const std::string file = head +
                             "<SYNC Start=1000><P Class=KRCC>안녕<P Class=ENCC>Hello\n"
                             "<SYNC Start=2000><P Class=ENCC>Only English\n"
                             "<SYNC Start=3000><P Class=KRCC>한국어만\n"
                             "<SYNC Start=4000><P class=\"ENCC\"><font color=red>Red</font>"
                             "<P class=\"KRCC\">빨강\n"
                             "</BODY>";
    struct Case {
        CaptionLanguage language;
        std::vector<std::string> texts;
    } cases[] = {
        {CaptionLanguage::Korean, {"안녕", "한국어만", "빨강"}},
        {CaptionLanguage::English, {"Hello", "Only English", "Red"}},
    };
    for (const Case& c : cases) {
        const auto entries = parseSami(file, c.language);
        ASSERT_EQ(entries.size(), c.texts.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(zt::captions::captionDisplayText(entries[i].text), c.texts[i]) << i;
        }
    }
    // The colour markup follows the chosen class.
    EXPECT_EQ(parseSami(file, CaptionLanguage::Korean)[2].colourTags, "");
    EXPECT_NE(parseSami(file, CaptionLanguage::English)[2].colourTags, "");
}

TEST(SamiParser, LanguageClassesInSeparateBlocksAtTheSameStart) {
    // No style sheet: the class names tell the language.
    const std::string file = body(
        "<SYNC Start=1000><P Class=ENCC>Hello\n<SYNC Start=1000><P Class=KRCC>안녕\n"
        "<SYNC Start=2000><P Class=ENCC>English only here\n"
        "<SYNC Start=3000><P>no class\n<SYNC Start=3000><P>at all\n");
    const auto korean = parseSami(file, CaptionLanguage::Korean);
    ASSERT_EQ(korean.size(), 3u);
    EXPECT_EQ(korean[0].text, "안녕 ");
    EXPECT_EQ(korean[1].text, "no class ");  // blocks without classes are all kept
    EXPECT_EQ(korean[2].text, "at all ");
    const auto english = parseSami(file, CaptionLanguage::English);
    ASSERT_EQ(english.size(), 4u);
    EXPECT_EQ(english[0].text, "Hello ");
    EXPECT_EQ(english[1].text, "English only here ");
}

// Files that hold each language in blocks of its own, each with its own start values.
TEST(SamiParser, OneLanguageForTheWholeFile) {
    // CNCC's language value is quoted and JPCC has no Name, and both are still read as languages.
    // The bilingual file's English blocks start after the Korean ones end.
    const std::string style =
        "<SAMI><HEAD><STYLE TYPE=\"text/css\"><!--\n"
        ".KRCC {Name:Korean; lang:ko-KR;} .ENCC {Name:English; lang:en-US;}\n"
        ".JPCC {lang:ja-JP;} .CNCC {lang: 'zh-CN';}\n--></STYLE></HEAD><BODY>\n";
    const std::string bilingual = style +
                                  "<SYNC Start=1000><P Class=KRCC>첫째 줄\n"
                                  "<SYNC Start=4000><P Class=KRCC>&nbsp;\n"
                                  "<SYNC Start=1300><P Class=ENCC>First line\n"
                                  "<SYNC Start=3700><P Class=ENCC>&nbsp;\n"
                                  "</BODY></SAMI>";
    const std::string englishAndJapanese = style +
                                           "<SYNC Start=1000><P Class=JPCC>一行目\n"
                                           "<SYNC Start=1200><P Class=ENCC>First\n"
                                           "</BODY>";
    const std::string japaneseAndChinese = style +
                                           "<SYNC Start=1000><P Class=CNCC>第一行\n"
                                           "<SYNC Start=1200><P Class=JPCC>一行目\n"
                                           "</BODY>";
    const std::string englishOnly = style +
                                    "<SYNC Start=1000><P Class=ENCC>First\n"
                                    "<SYNC Start=2000><P Class=ENCC>&nbsp;\n"
                                    "</BODY>";
    // With English chosen, the Korean block at 1000 ms is dropped. The unclassed blocks at 0 and
    // 5000 ms stay on both sides of the English one.
    const std::string withUnclassed = style +
                                      "<SYNC Start=0><P>&nbsp;\n"
                                      "<SYNC Start=1000><P Class=KRCC>한국어\n"
                                      "<SYNC Start=1100><P Class=ENCC>English\n"
                                      "<SYNC Start=5000><P>끝\n"
                                      "</BODY>";
    using Shown = std::vector<std::pair<int64_t, std::string>>;
    struct Case {
        const char* name;
        // A reference to one of the strings above, which live until the test ends.
        const std::string& file;
        CaptionLanguage language;
        Shown shown;
    } cases[] = {
        {"bilingual", bilingual, CaptionLanguage::Korean, {{1000, "첫째 줄"}, {4000, ""}}},
        {"bilingual", bilingual, CaptionLanguage::English, {{1300, "First line"}, {3700, ""}}},
        // Without the chosen language: Korean, then English, then the file's first other one.
        {"en+ja", englishAndJapanese, CaptionLanguage::Korean, {{1200, "First"}}},
        {"ja+zh", japaneseAndChinese, CaptionLanguage::English, {{1200, "一行目"}}},
        // One language: every block, as in any one-language file.
        {"en", englishOnly, CaptionLanguage::Korean, {{1000, "First"}, {2000, ""}}},
        // Blocks without a class belong to every language.
        {"unclassed",
         withUnclassed,
         CaptionLanguage::English,
         {{0, ""}, {1100, "English"}, {5000, "끝"}}},
    };
    for (const Case& c : cases) {
        Shown shown;
        // Pairs each entry's start with its display text, so "&nbsp;" blocks show as "".
        for (const CaptionEntry& e : parseSami(c.file, c.language)) {
            shown.emplace_back(e.startMs, zt::captions::captionDisplayText(e.text));
        }
        EXPECT_EQ(shown, c.shown) << c.name << " " << int(c.language);
    }
}

TEST(SamiParser, StyleSheetLanguageOverridesClassName) {
    // SUBA and SUBB name no language themselves, so only the lang values in the style rules can
    // pick the paragraph. There is no trailing newline, so the texts have no trailing space.
    const std::string file =
        "<STYLE>.SUBA { lang: en-US; } .SUBB { lang: ko-KR; }</STYLE><BODY>"
        "<SYNC Start=1><P Class=SUBA>english<P Class=SUBB>korean</BODY>";
    EXPECT_EQ(parseSami(file, CaptionLanguage::Korean)[0].text, "korean");
    EXPECT_EQ(parseSami(file, CaptionLanguage::English)[0].text, "english");
}

TEST(SamiParser, LongBlocksAreCutAtCharacterBoundaries) {
    // 3000 copies of "가", each three bytes in UTF-8, so each block is far longer than either
    // limit.
    std::string hangul;
    for (int i = 0; i < 3000; ++i) {
        hangul += "가";
    }
    const auto entries = parseSami(
        body("<SYNC Start=1><P>" + hangul + "\n<SYNC Start=2><P><font color=red>" + hangul +
             "\n<SYNC Start=3><P>" + std::string(1000, 'x') + "<font color=red>cut</font>\n"));
    ASSERT_EQ(entries.size(), 3u);
    for (const CaptionEntry& e : entries) {
        // The cuts must fall between whole characters, so both strings stay valid UTF-8 and within
        // the character limits.
        EXPECT_TRUE(platform::isValidUtf8(e.text));
        EXPECT_TRUE(platform::isValidUtf8(e.colourTags));
        EXPECT_LE(zt::captions::countChars(e.text), zt::captions::kTextChars);
        EXPECT_LE(zt::captions::countChars(e.colourTags), zt::captions::kColourTagChars);
    }
    EXPECT_EQ(zt::captions::countChars(entries[0].text), zt::captions::kTextChars);
    // "가" is three bytes, so these first three bytes hold one whole character.
    EXPECT_EQ(entries[0].text.substr(0, 3), "가");
    // A tag cut in half by the block limit is dropped, not shown as text.
    EXPECT_EQ(entries[2].text, std::string(zt::captions::kTextChars, 'x'));
    // The colour tag lies past the cut in the third block, so there is no colour markup left.
    EXPECT_EQ(entries[2].colourTags, "");
}

TEST(SamiParser, BadInputNeverCrashes) {
    std::string garbage;
    for (int i = 0; i < 200000; ++i) {
        // Multiplying by 7919 and keeping the low byte gives a varied mix of all byte values,
        // which is decoded as text before parsing.
        garbage += char((i * 7919) & 0xFF);
    }
    EXPECT_NO_THROW(parseSami(platform::decodeText(garbage)));
    // 4 MiB of one character with no sync tag gives no entries.
    EXPECT_TRUE(parseSami(std::string(4 << 20, 'a')).empty());  // one huge line
    // An unclosed font tag followed by a mebibyte of "<" still yields one entry, since </BODY>
    // ends the block.
    EXPECT_EQ(
        parseSami("<SYNC Start=1><P><font color=<b <i" + std::string(1 << 20, '<') + "</BODY>")
            .size(),
        1u);
    // Shapes that would make a careless scan quadratic: open paragraph tags without an end, and
    // style rules without a closing brace.
    std::string paragraphs = "<SYNC Start=1>";
    for (int i = 0; i < 200000; ++i) {
        paragraphs += "<p class=";
    }
    EXPECT_EQ(parseSami(paragraphs + "</BODY>").size(), 1u);
    std::string rules;
    for (int i = 0; i < 200000; ++i) {
        rules += ".a{lang:";
    }
    EXPECT_EQ(parseSami(rules + "<SYNC Start=1>x</BODY>").size(), 1u);
    std::string many = "<BODY>";
    // 100000 blocks starting at 0, 10, 20 ms and so on, so the last one starts at 99999 × 10 =
    // 999990.
    for (int i = 0; i < 100000; ++i) {
        many += "<SYNC Start=" + std::to_string(i * 10) + "><P>caption\n";
    }
    const auto entries = parseSami(many + "</BODY>");
    ASSERT_EQ(entries.size(), 100000u);
    EXPECT_EQ(entries.back().startMs, 999990);
}

// The files of two public subtitle projects against their own expected conversions: the lines of
// each cue, with the tags of the expected text removed.
struct CorpusCase {
    const char* smi;
    const char* srt;  // empty: the expected conversion has no visible cue
};

// Treats the SRT text as a single cue. The first two lines (number and time line) are skipped, and
// every later line, blank ones included, is stripped of markup by markupToText.
std::vector<std::string> srtCueLines(const std::string& srt) {
    std::vector<std::string> lines;
    std::istringstream in(srt);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        if (++n > 2) {  // after the cue number and the time line
            lines.push_back(zt::captions::markupToText(line));
        }
    }
    return lines;
}

// Splits display text into lines and trims spaces at both ends, so a line of only spaces becomes
// "".
std::vector<std::string> shownLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(zt::captions::captionDisplayText(text));
    std::string line;
    while (std::getline(in, line)) {
        const size_t b = line.find_first_not_of(' ');
        lines.push_back(
            b == std::string::npos ? "" : line.substr(b, line.find_last_not_of(' ') + 1 - b));
    }
    return lines;
}

TEST(SamiParser, CorporaMatchTheirExpectedConversions) {
    // Each corpus file has a cue at 0 ms and an &nbsp; clearing block at 1 ms. The first cue's
    // shown lines must match the lines of the .srt cue.
    const std::string dir = std::string(ZT_CORPORA_DIR) + "/sami/SamiTS/";
    for (const char* name : {"color-fix", "font-reposition", "comment"}) {
        const auto entries = parseSami(platform::decodeText(readFile(dir + name + ".smi")));
        ASSERT_EQ(entries.size(), 2u) << name;
        EXPECT_EQ(entries[0].startMs, 0) << name;
        EXPECT_EQ(entries[1].startMs, 1) << name;
        EXPECT_EQ(zt::captions::captionDisplayText(entries[1].text), "") << name;  // &nbsp;
        std::vector<std::string> expected = srtCueLines(readFile(dir + name + ".srt"));
        for (std::string& line : expected) {
            // Each expected line is reduced to its first trimmed shown line, or "" when it shows
            // nothing.
            line = shownLines(line).empty() ? "" : shownLines(line)[0];
        }
        // An empty expected cue means the first entry must show nothing at all.
        if (expected.empty()) {
            EXPECT_EQ(zt::captions::captionDisplayText(entries[0].text), "") << name;
        } else {
            EXPECT_EQ(shownLines(entries[0].text), expected) << name;
        }
    }
}

TEST(SamiParser, SubsrtSample) {
    // The sample is decoded the same way, then spot-checked at its first entry, the blank one
    // after it, and the last two entries.
    const auto entries = parseSami(
        platform::decodeText(readFile(std::string(ZT_CORPORA_DIR) + "/sami/subsrt/sample.smi")));
    ASSERT_EQ(entries.size(), 11u);
    EXPECT_EQ(entries[0].startMs, 185113);
    EXPECT_EQ(zt::captions::captionDisplayText(entries[0].text), "500년 전,");
    EXPECT_EQ(zt::captions::captionDisplayText(entries[1].text), "");
    EXPECT_EQ(entries[9].startMs, 335453);
    EXPECT_EQ(zt::captions::captionDisplayText(entries[9].text), "빨리! 빨리!");
    // rfind with position 0 only matches at the start, so this checks that the colour markup
    // begins with that font tag.
    EXPECT_EQ(entries[9].colourTags.rfind("<Font Color=#FFFF00>", 0), 0u);
    EXPECT_EQ(entries[10].startMs, 342460);
}

}  // namespace
