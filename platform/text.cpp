/*
 * Turns text of unknown encoding into UTF-8, and UTF-8 back into CP949. detectEncoding picks a
 * byte-order mark, UTF-16 recognised by its NUL bytes, valid UTF-8 or the CP949 fallback.
 * decodeText then sends the bytes to the matching decoder: sanitizeUtf8, decodeUtf16, or iconv
 * through convert. utf8SequenceLength is the one validity test used by isValidUtf8, sanitizeUtf8
 * and the legacy branch of convert. appendUtf8 is the one encoder behind every U+FFFD written.
 */
#include "platform/text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>

namespace platform {

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
size_t utf8SequenceLength(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return uint8_t(s[k]); };
    const uint8_t c = b(i);
    if (c < 0x80) {
        return 1;
    }
    size_t n = 0;
    uint32_t min = 0;
    if ((c & 0xE0) == 0xC0) {
        n = 2, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4, min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size()) {
        return 0;
    }
    // The lead byte keeps 7 - n payload bits: 0x7F >> 2 is 0x1F for two-byte sequences, 0x0F for
    // three and 0x07 for four.
    uint32_t cp = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Rejects overlong forms, values past U+10FFFF and UTF-16 surrogates; for example C0 80
    // decodes to 0, below the two-byte minimum 0x80, so the result is 0.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return n;
}

// Encodes cp in 1 to 4 bytes chosen by its size; every caller passes a value of at most U+10FFFF.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

constexpr uint32_t kReplacement = 0xFFFD;

std::string decodeUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    // Each two-byte unit yields at most three UTF-8 bytes, and a surrogate pair's four bytes come
    // from four input bytes, so 3/2 of the input size is enough.
    out.reserve(bytes.size() * 3 / 2);
    const auto unit = [&](size_t i) -> uint32_t {
        const uint8_t a = uint8_t(bytes[i]), b = uint8_t(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        uint32_t u = unit(i);
        // A high surrogate is joined with a following low one; the check on i + 3 makes sure the
        // second unit is complete. For D83D DE00 the result is 0x10000 + (0x3D << 10) + 0x200 =
        // U+1F600.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // A lone surrogate of either kind has no UTF-8 form, so it becomes U+FFFD.
        appendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : u);
    }
    if (i < bytes.size()) {
        appendUtf8(out, kReplacement);  // an odd trailing byte
    }
    return out;
}

// Converts with iconv, replacing each byte that cannot be converted with U+FFFD.
std::string convert(std::string_view bytes, const char* to, const char* from, bool toLegacy) {
    iconv_t cd = iconv_open(to, from);
    // When iconv cannot open this conversion, the bytes come back unconverted.
    if (cd == iconv_t(-1)) {
        return std::string(bytes);
    }
    std::string out;
    // A first guess at the output size; E2BIG and the low-room check below grow it.
    out.resize(bytes.size() * 4 + 16);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    while (inLeft > 0) {
        // A call that does not return -1 has consumed all remaining input, so the loop ends.
        if (iconv(cd, &in, &inLeft, &dst, &dstLeft) != size_t(-1)) {
            break;
        }
        if (errno == E2BIG) {
            // Resizing may move the buffer, so dst is rebuilt from the number of bytes already
            // written.
            const size_t used = size_t(dst - out.data());
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = out.size() - used;
            continue;
        }
        // EILSEQ or EINVAL: skip one input unit and put a replacement in its place.
        if (toLegacy) {
            // Going to CP949 the input is UTF-8, so the whole bad character is skipped and one '?'
            // written for it. A byte that starts no valid sequence counts as length 1.
            const size_t n = std::max<size_t>(1, utf8SequenceLength({in, inLeft}, 0));
            in += std::min(n, inLeft), inLeft -= std::min(n, inLeft);
            *dst++ = '?', --dstLeft;
        } else {
            // Going to UTF-8, one input byte is dropped and the three bytes EF BF BD of U+FFFD are
            // written in its place.
            ++in, --inLeft;
            std::string rep;
            appendUtf8(rep, kReplacement);
            for (char c : rep) {
                *dst++ = c, --dstLeft;
            }
        }
        // Keeps room for the next replacement, at most three bytes, before iconv is called again.
        if (dstLeft < 8) {
            const size_t used = size_t(dst - out.data());
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = out.size() - used;
        }
    }
    // Trims the buffer to what was written.
    out.resize(size_t(dst - out.data()));
    iconv_close(cd);
    return out;
}

// Keeps every valid sequence and puts U+FFFD in place of each byte that starts none.
std::string sanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = utf8SequenceLength(text, i);
        if (n == 0) {
            appendUtf8(out, kReplacement);
            ++i;
            continue;
        }
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

// Bytes looked at to recognise UTF-16 without a byte-order mark.
constexpr size_t kUtf16SampleBytes = 4096;

// UTF-16 written without a byte-order mark: text in UTF-8 or CP949 holds no NUL bytes, while
// UTF-16 holds one in the high byte of every ASCII character (markup, digits, spaces, line ends).
// Recognised when at least a quarter of the sampled characters have a NUL high byte and the other
// byte of each pair is hardly ever NUL.
std::optional<TextEncoding> bomlessUtf16(std::string_view bytes) {
    // Only the first 4096 bytes are sampled, counted as byte pairs; input of fewer than two bytes
    // cannot be judged.
    const size_t pairs = std::min(bytes.size(), kUtf16SampleBytes) / 2;
    if (pairs == 0) {
        return std::nullopt;
    }
    size_t evenNuls = 0, oddNuls = 0;
    for (size_t i = 0; i < pairs; ++i) {
        evenNuls += bytes[2 * i] == '\0' ? 1 : 0;
        oddNuls += bytes[2 * i + 1] == '\0' ? 1 : 0;
    }
    const auto looksHigh = [pairs](size_t high, size_t low) {
        // Example with 100 pairs: 30 NUL odd bytes against 2 NUL even bytes pass for
        // little-endian, since 30 * 4 >= 100 and 2 * 8 <= 30.
        return high * 4 >= pairs && low * 8 <= high;
    };
    // Little-endian ASCII stores the low byte first, so its NUL high byte is the odd byte of each
    // pair.
    if (looksHigh(oddNuls, evenNuls)) {
        return TextEncoding::Utf16LE;
    }
    if (looksHigh(evenNuls, oddNuls)) {
        return TextEncoding::Utf16BE;
    }
    return std::nullopt;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t n = utf8SequenceLength(text, i);
        if (n == 0) {
            return false;
        }
        i += n;
    }
    return true;
}

TextEncoding detectEncoding(std::string_view bytes) {
    // The byte-order marks are tested before the NUL heuristic, so a marked input never depends on
    // the sample.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        return TextEncoding::Utf8Bom;
    }
    if (bytes.starts_with("\xFF\xFE")) {
        return TextEncoding::Utf16LE;
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return TextEncoding::Utf16BE;
    }
    if (const std::optional<TextEncoding> utf16 = bomlessUtf16(bytes)) {
        return *utf16;
    }
    // Input is taken as UTF-8 only when all of it is valid; a single invalid byte sends it to
    // CP949.
    return isValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Cp949;
}

std::string decodeText(std::string_view bytes) {
    switch (detectEncoding(bytes)) {
        case TextEncoding::Utf8Bom: {
            std::string_view rest = bytes.substr(3);
            return sanitizeUtf8(rest);
        }
        case TextEncoding::Utf16LE:
            // UTF-16 recognised without a mark has no mark to strip, hence the prefix check
            // instead of always skipping two bytes.
            return decodeUtf16(bytes.substr(bytes.starts_with("\xFF\xFE") ? 2 : 0), false);
        case TextEncoding::Utf16BE:
            return decodeUtf16(bytes.substr(bytes.starts_with("\xFE\xFF") ? 2 : 0), true);
        case TextEncoding::Utf8:
            // detectEncoding has already found it valid, so it is copied unchanged.
            return std::string(bytes);
        case TextEncoding::Cp949:
            break;
    }
    return convert(bytes, "UTF-8", "CP949", false);
}

std::string_view truncateUtf8(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    size_t cut = maxBytes;
    // Steps back while the byte at cut is a continuation byte, so the cut falls before a lead
    // byte. For "한" (ED 95 9C) and maxBytes 2 it stops at 0 and gives an empty view.
    while (cut > 0 && (uint8_t(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return text.substr(0, cut);
}

std::string encodeCp949(std::string_view utf8) {
    // Passes true so that a character with no CP949 form becomes one '?'.
    return convert(utf8, "CP949", "UTF-8", true);
}

}  // namespace platform
