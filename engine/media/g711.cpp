#include "engine/media/g711.h"

#include <array>

namespace media::g711 {

namespace {

// A-law: 13-bit magnitude (x >> 4 after one's complement of negatives), segment = position of
// the leading bit, four mantissa bits below it, even bits inverted on the line (0x55).
constexpr uint8_t alawCode(int16_t x) {
    int ix = x < 0 ? (~x) >> 4 : x >> 4;
    if (ix > 15) {
        int exponent = 1;
        while (ix > 16 + 15) {
            ix >>= 1;
            ++exponent;
        }
        ix -= 16;
        ix += exponent << 4;
    }
    if (x >= 0) {
        ix |= 0x80;
    }
    return uint8_t(ix ^ 0x55);
}

constexpr int16_t alawValue(uint8_t code) {
    const int ix = (code ^ 0x55) & 0x7F;
    const int exponent = ix >> 4;
    int mantissa = ix & 0x0F;
    if (exponent > 0) {
        mantissa += 16;
    }
    mantissa = (mantissa << 4) + 0x08;
    if (exponent > 1) {
        mantissa <<= exponent - 1;
    }
    return int16_t(code > 127 ? mantissa : -mantissa);
}

// mu-law: 14-bit magnitude biased by 33, clipped at 0x1FFF, segment and inverted mantissa.
constexpr uint8_t ulawCode(int16_t x) {
    int magnitude = x < 0 ? ((~x) >> 2) + 33 : (x >> 2) + 33;
    if (magnitude > 0x1FFF) {
        magnitude = 0x1FFF;
    }
    int segment = 1;
    for (int i = magnitude >> 6; i != 0; i >>= 1) {
        ++segment;
    }
    const int high = 0x08 - segment;
    const int low = 0x0F - ((magnitude >> segment) & 0x0F);
    int code = (high << 4) | low;
    if (x >= 0) {
        code |= 0x80;
    }
    return uint8_t(code);
}

constexpr int16_t ulawValue(uint8_t code) {
    const int sign = code < 0x80 ? -1 : 1;
    const int inverted = ~code;
    const int exponent = (inverted >> 4) & 0x07;
    const int mantissa = inverted & 0x0F;
    const int step = 4 << (exponent + 1);
    return int16_t(sign * ((0x80 << exponent) + step * mantissa + step / 2 - 4 * 33));
}

// The A-law code depends only on x >> 4, the mu-law code only on x >> 2: one table entry per
// distinct value of those bits (4096 and 16384 bytes), indexed by the sample's bits unsigned.
constexpr auto kAlawCodes = [] {
    std::array<uint8_t, 4096> t{};
    for (int i = 0; i < 4096; ++i) {
        t[i] = alawCode(int16_t(uint16_t(i << 4)));
    }
    return t;
}();

constexpr auto kUlawCodes = [] {
    std::array<uint8_t, 16384> t{};
    for (int i = 0; i < 16384; ++i) {
        t[i] = ulawCode(int16_t(uint16_t(i << 2)));
    }
    return t;
}();

template <int16_t (*value)(uint8_t)>
constexpr auto decodeTable() {
    std::array<int16_t, 256> t{};
    for (int i = 0; i < 256; ++i) {
        t[i] = value(uint8_t(i));
    }
    return t;
}
constexpr auto kAlawValues = decodeTable<alawValue>();
constexpr auto kUlawValues = decodeTable<ulawValue>();

}  // namespace

uint8_t alawFromLinear(int16_t sample) {
    return kAlawCodes[uint16_t(sample) >> 4];
}
int16_t linearFromAlaw(uint8_t code) {
    return kAlawValues[code];
}
uint8_t ulawFromLinear(int16_t sample) {
    return kUlawCodes[uint16_t(sample) >> 2];
}
int16_t linearFromUlaw(uint8_t code) {
    return kUlawValues[code];
}

void encodeAlaw(const int16_t* pcm, size_t count, uint8_t* codes) {
    for (size_t i = 0; i < count; ++i) {
        codes[i] = kAlawCodes[uint16_t(pcm[i]) >> 4];
    }
}
void decodeAlaw(const uint8_t* codes, size_t count, int16_t* pcm) {
    for (size_t i = 0; i < count; ++i) {
        pcm[i] = kAlawValues[codes[i]];
    }
}
void encodeUlaw(const int16_t* pcm, size_t count, uint8_t* codes) {
    for (size_t i = 0; i < count; ++i) {
        codes[i] = kUlawCodes[uint16_t(pcm[i]) >> 2];
    }
}
void decodeUlaw(const uint8_t* codes, size_t count, int16_t* pcm) {
    for (size_t i = 0; i < count; ++i) {
        pcm[i] = kUlawValues[codes[i]];
    }
}

}  // namespace media::g711
