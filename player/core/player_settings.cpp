/*
 * Converts between the RRGGBB text of stored colours and Rgb or a packed number; parsing reads at
 * most six characters and ignores any that follow.
 */
#include "player/core/player_settings.h"

#include <cstdio>

namespace zt {

namespace {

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

}  // namespace

Rgb parseColour(std::string_view text) {
    uint8_t components[3] = {0, 0, 0};
    size_t at = 0;
    for (uint8_t& component : components) {
        int value = 0;
        for (int digit = 0; digit < 2; ++digit, ++at) {
            // A position past the end counts as a non-digit, so a short text ends parsing the same
            // way a bad character does.
            const int d = at < text.size() ? hexDigit(text[at]) : -1;
            if (d < 0) {
                // The partial value is kept unshifted: "AB1" gives AB, 01, 00.
                component = uint8_t(value);
                return {components[0], components[1], components[2]};
            }
            value = value * 16 + d;
        }
        component = uint8_t(value);
    }
    return {components[0], components[1], components[2]};
}

uint32_t colourValue(std::string_view text) {
    const Rgb c = parseColour(text);
    // Example: "0A0B0C" gives 10 + 11 * 256 + 12 * 65536 = 789258.
    return uint32_t(c.red) + uint32_t(c.green) * 256u + uint32_t(c.blue) * 65536u;
}

std::string formatColour(Rgb colour) {
    // Six digits and the terminator fit in eight bytes, since each component is below 256 and
    // prints as exactly two digits.
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", unsigned(colour.red), unsigned(colour.green),
                  unsigned(colour.blue));
    return text;
}

}  // namespace zt
