/*
 * Tests decoding text into UTF-8: detectEncoding tells UTF-8, UTF-8 with a mark, UTF-16 in either
 * byte order with or without a mark, and CP949 apart from the raw bytes, and decodeText converts
 * to valid UTF-8, putting U+FFFD for bytes it can't decode. It also checks truncateUtf8, which
 * shortens text to a byte limit without splitting a character, and encodeCp949 as the inverse of
 * decoding.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace {

TEST(DecodeText, ReadsEachEncodingAsUtf8) {
    const std::string hangul = "안녕 똠방각하";  // 똠 is outside EUC-KR, inside CP949
    struct Case {
        const char* name;
        std::string bytes;
        platform::TextEncoding encoding;
    } cases[] = {
        {"utf8", hangul, platform::TextEncoding::Utf8},
        {"utf8 bom", "\xEF\xBB\xBF" + hangul, platform::TextEncoding::Utf8Bom},
        {"utf16le",
         std::string("\xFF\xFE\x48\xC5\x55\xB1\x20\x00\x20\xB6\x29\xBC\x01\xAC\x58\xD5", 16),
         platform::TextEncoding::Utf16LE},
        {"utf16be",
         std::string("\xFE\xFF\xC5\x48\xB1\x55\x00\x20\xB6\x20\xBC\x29\xAC\x01\xD5\x58", 16),
         platform::TextEncoding::Utf16BE},
        {"cp949", "\xBE\xC8\xB3\xE7\x20\x8C\x63\xB9\xE6\xB0\xA2\xC7\xCF",
         platform::TextEncoding::Cp949},
    };
    // Every case holds the same text in another encoding, so one expected string serves them all.
    for (const auto& c : cases) {
        EXPECT_EQ(platform::detectEncoding(c.bytes), c.encoding) << c.name;
        EXPECT_EQ(platform::decodeText(c.bytes), hangul) << c.name;
    }
}

TEST(DecodeText, Utf16WithoutMarkIsKnownByItsNulBytes) {
    const std::u16string text = u"<SYNC Start=1500><P>안녕<br>똠방각하\r\n";
    // Encodes the text by hand: each char16_t becomes a high and a low byte, low first for
    // little-endian, so every ASCII character of the markup carries one zero byte at a fixed
    // offset parity.
    auto encode = [&](bool be) {
        std::string out;
        for (const char16_t u : text) {
            const char hi = char(u >> 8), lo = char(u & 0xFF);
            out += be ? hi : lo;
            out += be ? lo : hi;
        }
        return out;
    };
    EXPECT_EQ(platform::detectEncoding(encode(false)), platform::TextEncoding::Utf16LE);
    EXPECT_EQ(platform::detectEncoding(encode(true)), platform::TextEncoding::Utf16BE);
    EXPECT_EQ(platform::decodeText(encode(false)), "<SYNC Start=1500><P>안녕<br>똠방각하\r\n");
    EXPECT_EQ(platform::decodeText(encode(true)), "<SYNC Start=1500><P>안녕<br>똠방각하\r\n");
    // A stray NUL, or NUL padding after the text, does not make UTF-8 or CP949 text UTF-16.
    const std::string strayNul = std::string("<SYNC Start=1>") + '\0' + "안녕";
    // One zero byte inside text otherwise valid as UTF-8 still gives UTF-8.
    EXPECT_EQ(platform::detectEncoding(strayNul), platform::TextEncoding::Utf8);
    const std::string padded = "\xBE\xC8\xB3\xE7" + std::string(64, '\0');
    EXPECT_EQ(platform::detectEncoding(padded), platform::TextEncoding::Cp949);
}

TEST(DecodeText, InvalidBytesBecomeReplacementAndResultIsValid) {
    // Only the leading bytes form a character; the bytes after it are invalid, and the result must
    // still be valid UTF-8 with the trailing A kept.
    const std::string bytes("\xB0\xA1\xFF\xFF\x41", 5);
    const std::string out = platform::decodeText(bytes);
    EXPECT_TRUE(platform::isValidUtf8(out));
    // The first character becomes three UTF-8 bytes, which substr(0, 3) checks.
    EXPECT_EQ(out.substr(0, 3), "가");
    EXPECT_EQ(out.back(), 'A');
}

TEST(DecodeText, BomFollowedByInvalidUtf8StillGivesValidText) {
    // A code point above U+10FFFF after a UTF-8 mark (found by the fuzzer).
    const std::string out =
        platform::decodeText(std::string("\xEF\xBB\xBF\xF4\x97\x8A\x88"
                                         "A",
                                         8));
    // Decoding after a UTF-8 mark still checks each code point's range, so the out-of-range
    // sequence is replaced and the text stays valid.
    EXPECT_TRUE(platform::isValidUtf8(out));
    EXPECT_EQ(out.back(), 'A');
}

TEST(DecodeText, OddUtf16TailAndLoneSurrogate) {
    const std::string out = platform::decodeText(std::string("\xFF\xFE\x00\xD8\x41\x00\x42", 7));
    EXPECT_TRUE(platform::isValidUtf8(out));
    // The lone surrogate and the odd final byte each become U+FFFD (EF BF BD in UTF-8), one on
    // either side of the A.
    EXPECT_EQ(out,
              "\xEF\xBF\xBD"
              "A\xEF\xBF\xBD");
}

TEST(TruncateUtf8, NeverCutsALetter) {
    // Each Hangul syllable takes three bytes in UTF-8, so a limit of 8 keeps two (6 bytes), 9
    // keeps all three, and 2 keeps nothing rather than half a character.
    EXPECT_EQ(platform::truncateUtf8("가나다", 8), "가나");
    EXPECT_EQ(platform::truncateUtf8("가나다", 9), "가나다");
    EXPECT_EQ(platform::truncateUtf8("ab", 1), "a");
    EXPECT_EQ(platform::truncateUtf8("가", 2), "");
}

TEST(EncodeCp949, RoundTrips) {
    // The text mixes a syllable outside EUC-KR with ASCII, so the round trip needs the CP949
    // extension on both sides.
    const std::string text = "똠방각하 abc";
    EXPECT_EQ(platform::decodeText(platform::encodeCp949(text)), text);
}

}  // namespace
