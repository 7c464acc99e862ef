/*
 * Checks CaptionTrack, which picks the caption to show for a playback position and reports time
 * shifts and the captions switch. It also checks captionDisplayText, which cleans the chosen text,
 * and captionPathFor, which names the .smi file beside a media file. CaptionTrack::loadFor reads
 * that file in several encodings and caption formats, choosing the caption language asked for.
 */
#include "player/playback/captions/caption_track.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/text.h"
#include "player/playback/captions/caption_text.h"

namespace {

using zt::captions::CaptionEntry;
using zt::captions::CaptionLanguage;
using zt::captions::CaptionTrack;

// Builds an entry with the start in milliseconds and in seconds, the text, and an empty last
// field.
CaptionEntry entry(int64_t ms, std::string text) {
    return {ms, double(ms) * 0.001, std::move(text), {}};
}

// The chosen caption is the latest start at or before position + 0.5 s, and "" means it is the
// same as last time. 9.4 + 0.5 falls short of 10 s, while 9.5 reaches "a". At 12 s "a" is still
// current, so "". At −3 s nothing has started, so "". At 10.0 s "a" returns because "c" was last
// shown. A forced call repeats the current caption.
TEST(CaptionTrack, ChoosesTheLatestStartWithinHalfASecond) {
    CaptionTrack track({entry(20000, "b"), entry(10000, "a"), entry(30000, "c")});
    struct Step {
        double position;
        const char* shown;  // "" = no change
    } steps[] = {
        {0.0, ""},  {9.4, ""},   {9.5, "a"},  {12.0, ""}, {19.6, "b"},
        {29.0, ""}, {29.5, "c"}, {100.0, ""}, {-3.0, ""}, {10.0, "a"},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(track.captionAt(s.position, false), s.shown) << s.position;
    }
    EXPECT_EQ(track.captionAt(0.0, true), "a");  // forced: the current caption again
}

TEST(CaptionTrack, OrderIsByTimeBeyondTenThousandSeconds) {
    // Keys formatted as text ("10001.00000" < "9999.00000") would show the 9999 s caption on.
    CaptionTrack track({entry(10001000, "later"), entry(9999000, "earlier")});
    EXPECT_EQ(track.captionAt(9999.0, false), "earlier");
    EXPECT_EQ(track.captionAt(10001.0, false), "later");
    // A NaN position matches no entry.
    EXPECT_EQ(track.captionAt(std::nan(""), false), "");
}

// The shift is reported with one decimal and moves every start earlier, so at 9.0 s "ten" is due.
// Shifts add up, and resetShift returns to 0.
TEST(CaptionTrack, ShiftMovesCaptionsEarlierAndReports) {
    CaptionTrack track({entry(10000, "ten")});
    EXPECT_EQ(track.shiftBy(+0.5), "자막시간조정 : 0.5 초");
    EXPECT_EQ(track.captionAt(8.9, false), "");
    EXPECT_EQ(track.captionAt(9.0, false), "ten");  // 9.0 + 0.5 shift + 0.5 tolerance
    EXPECT_EQ(track.shiftBy(-0.5), "자막시간조정 : 0.0 초");
    EXPECT_EQ(track.shiftBy(-0.5), "자막시간조정 : -0.5 초");
    EXPECT_EQ(track.shiftBy(-0.5), "자막시간조정 : -1.0 초");
    EXPECT_EQ(track.resetShift(), "자막시간조정 : 0.0 초");
    EXPECT_EQ(track.shift(), 0.0);
}

// Entries with equal starts are joined by newlines, the later one first. At 1.2 s nothing has
// changed, so "".
TEST(CaptionTrack, EqualStartsShowEveryTextLaterFirst) {
    CaptionTrack track({entry(1000, "first"), entry(1000, "second"), entry(2000, "next")});
    EXPECT_EQ(track.captionAt(1.0, false), "second\nfirst");
    EXPECT_EQ(track.captionAt(1.2, false), "");
    EXPECT_EQ(track.captionAt(2.0, false), "next");
}

// 100000 equal starts of 700 bytes would join to about 70 MB, yet the result stays under 16 KiB.
TEST(CaptionTrack, ManyEqualStartsStayBounded) {
    std::vector<CaptionEntry> entries(100000, entry(0, std::string(700, 'x')));
    CaptionTrack track(std::move(entries));
    EXPECT_LT(track.captionAt(1.0, false).size(), 16u * 1024);
}

// Captions start switched on, and each toggle returns the new state's message.
TEST(CaptionTrack, SwitchReports) {
    CaptionTrack track;
    EXPECT_TRUE(track.captionsOn());
    EXPECT_EQ(track.toggleCaptions(), "자막상태 : 숨김");
    EXPECT_FALSE(track.captionsOn());
    EXPECT_EQ(track.toggleCaptions(), "자막상태 : 표시");
}

// A sync with no text leaves the previous caption up, so "" means no change. A &nbsp; paragraph
// gives non-empty text that displays as nothing, which clears the caption.
TEST(CaptionTrack, EmptyEntryLeavesCaptionWhileNbspClearsIt) {
    CaptionTrack track(zt::captions::parseSami(
        "<SYNC Start=1000><P>hello<SYNC Start=2000><SYNC Start=3000><P>&nbsp;</BODY>"));
    EXPECT_EQ(zt::captions::captionDisplayText(track.captionAt(1.0, false)), "hello");
    EXPECT_EQ(track.captionAt(2.0, false), "");  // empty text: no change
    const std::string cleared = track.captionAt(3.0, false);
    EXPECT_FALSE(cleared.empty());
    EXPECT_EQ(zt::captions::captionDisplayText(cleared), "");
}

// Leading and trailing spaces are trimmed, and CR LF becomes one space while a lone newline is
// kept. A long caption is cut to 259 characters as countChars counts them. The Hangul case shows
// the cut keeps whole three-byte characters, so the result stays valid UTF-8.
TEST(CaptionDisplayText, CleansTheChosenText) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"  a\r\nb  ", "a b"},
        {"Tom & Jerry", "Tom & Jerry"},  // decoded from "&amp;": kept
        {"line\nnext", "line\nnext"},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zt::captions::captionDisplayText(c.in), c.out) << c.in;
    }
    EXPECT_EQ(zt::captions::countChars(zt::captions::captionDisplayText(std::string(300 * 3, 'x'))),
              259u);
    std::string hangul;
    for (int i = 0; i < 300; ++i) {
        hangul += "한";
    }
    const std::string cut = zt::captions::captionDisplayText(hangul);
    EXPECT_EQ(zt::captions::countChars(cut), 259u);
    EXPECT_TRUE(platform::isValidUtf8(cut));
}

// The extension after the file name's last dot becomes .smi. Dots in directory names and a name's
// leading dot do not count as an extension. URLs and an empty path give "".
TEST(CaptionPath, BesideTheMedia) {
    struct Case {
        const char* media;
        const char* caption;
    } cases[] = {
        {"/movies/a.avi", "/movies/a.smi"},
        {"/movies/a.b.mkv", "/movies/a.b.smi"},
        {"/movies/noext", "/movies/noext.smi"},  // no dot: the media's own name
        {"/my.films/noext", "/my.films/noext.smi"},
        {"/movies/.hidden", "/movies/.hidden.smi"},
        {"relative.mp4", "relative.smi"},
        {"http://host/a.avi", ""},
        {"mms://host/a.wmv", ""},
        {"mmst://host/a.wmv", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zt::captions::captionPathFor(c.media), c.caption) << c.media;
    }
}

// Each process gets its own temporary folder. Teardown gives the owner full rights on the folder
// again before removing it.
class CaptionFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() / ("zt_captions_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(dir_);
    }
    std::string write(const std::string& name, const std::string& bytes) {
        const auto path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::filesystem::path dir_;
};

TEST_F(CaptionFiles, EncodingsOfTheFile) {
    // "<SYNC Start=1><P>똠방각하</BODY>" in each encoding; 똠 is outside EUC-KR.
    const std::string ascii1 = "<SYNC Start=1><P>", ascii2 = "</BODY>";
    const std::string text = "똠방각하";
    // Writes each UTF-16 unit in the chosen byte order, with a byte-order mark unless bom is
    // false.
    auto utf16 = [&](bool be, bool bom = true) {
        std::string out = !bom ? "" : be ? "\xFE\xFF" : "\xFF\xFE";
        const char16_t units[] = u"<SYNC Start=1><P>똠방각하</BODY>";
        for (char16_t u : std::u16string_view(units)) {
            const char hi = char(u >> 8), lo = char(u & 0xFF);
            out += be ? hi : lo;
            out += be ? lo : hi;
        }
        return out;
    };
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"utf8", ascii1 + text + ascii2},
        {"utf8bom", "\xEF\xBB\xBF" + ascii1 + text + ascii2},
        {"utf16le", utf16(false)},
        {"utf16be", utf16(true)},
        // Some editors write UTF-16 without a byte-order mark.
        {"utf16le-nobom", utf16(false, false)},
        {"utf16be-nobom", utf16(true, false)},
        {"cp949", ascii1 + "\x8C\x63\xB9\xE6\xB0\xA2\xC7\xCF" + ascii2},
    };
    for (const Case& c : cases) {
        write(std::string(c.name) + ".smi", c.bytes);
        const auto track = CaptionTrack::loadFor((dir_ / (std::string(c.name) + ".avi")).string(),
                                                 CaptionLanguage::Korean);
        ASSERT_TRUE(track) << c.name;
        ASSERT_EQ(track->entries().size(), 1u) << c.name;
        EXPECT_EQ(track->entries()[0].text, text) << c.name;
    }
}

// A media path with no extension finds name.smi, and "Upper.mkv" finds "Upper.SMI". A missing file
// or a URL gives no track. A file one byte over kMaxCaptionFileBytes gives no track either. A file
// with no sync tags still gives a track, but an empty one.
TEST_F(CaptionFiles, FindingTheFile) {
    const std::string sami = "<SYNC Start=1><P>x</BODY>";
    write("noext.smi", sami);
    EXPECT_TRUE(CaptionTrack::loadFor((dir_ / "noext").string(), CaptionLanguage::Korean));
    write("Upper.SMI", sami);
    EXPECT_TRUE(CaptionTrack::loadFor((dir_ / "Upper.mkv").string(), CaptionLanguage::Korean));
    EXPECT_FALSE(CaptionTrack::loadFor((dir_ / "absent.avi").string(), CaptionLanguage::Korean));
    // A read-only caption file is read (write access is not needed to show captions).
    const std::string ro = write("ro.smi", sami);
    ::chmod(ro.c_str(), 0444);
    EXPECT_TRUE(CaptionTrack::loadFor((dir_ / "ro.avi").string(), CaptionLanguage::Korean));
    // A file too large to be a caption file is not read.
    write("big.smi", std::string(zt::captions::kMaxCaptionFileBytes + 1, ' '));
    EXPECT_FALSE(CaptionTrack::loadFor((dir_ / "big.avi").string(), CaptionLanguage::Korean));
    // A file without sync tags gives an empty track.
    write("nosync.smi", "<SAMI>nothing</SAMI>");
    const auto empty =
        CaptionTrack::loadFor((dir_ / "nosync.avi").string(), CaptionLanguage::Korean);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->entries().empty());
    EXPECT_FALSE(CaptionTrack::loadFor("http://host/ro.avi", CaptionLanguage::Korean));
}

// The content is SubRip although the file ends in .smi, and it is parsed as such. The start at
// 0.398 s is within 0.5 s of 0.0. The end at 2.000 s yields an entry that clears the caption.
TEST_F(CaptionFiles, SubRipTextInACaptionFileIsReadAsSubRip) {
    // CP949 with CRLF line ends, as such files come: "1", the times, "자막".
    write("srt.smi", "1\r\n00:00:00,398 --> 00:00:02,000\r\n\xC0\xDA\xB8\xB7\r\n\r\n");
    auto track = CaptionTrack::loadFor((dir_ / "srt.avi").string(), CaptionLanguage::Korean);
    ASSERT_TRUE(track);
    EXPECT_EQ(track->captionAt(0.0, false), "자막");
    EXPECT_EQ(zt::captions::captionDisplayText(track->captionAt(2.0, false)), "");
}

// The language picks the paragraph class: KRCC for Korean and ENCC for English.
TEST_F(CaptionFiles, CaptionLanguageSetting) {
    write("film.smi", "<BODY><SYNC Start=1><P Class=KRCC>한국어<P Class=ENCC>English</BODY>");
    const std::string media = (dir_ / "film.avi").string();
    EXPECT_EQ(CaptionTrack::loadFor(media, CaptionLanguage::Korean)->entries()[0].text, "한국어");
    EXPECT_EQ(CaptionTrack::loadFor(media, CaptionLanguage::English)->entries()[0].text, "English");
}

}  // namespace
