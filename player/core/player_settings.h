// The in-memory copy of the options of "system.ini" and "server.ini" that the player uses at run
// time. Owned by the main window (UI thread only); filled once at start by loadNetworkSettings and
// loadPlayerSettings (settings_store.h); the configuration dialog stores changed values into it.
// Flags are 0 or 1; every text is UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

// A rectangle in screen pixels, as stored: left, top, right, bottom (right/bottom exclusive).
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const ScreenRect&) const = default;
};

// The caption options of NCAPTION as stored: how local captions are drawn, from the next open
// (captionStyleFromSettings, caption_settings.h, turns them into the captions' CaptionStyle).
struct StoredCaptionOptions {
    int filterMode = 0;  // 0 overlay window, 1 drawn into the picture by the caption element
    std::string font;    // face name, up to 63 bytes
    int size = 0;        // font size in points
    std::string color;   // RRGGBB
    int bold = 0;
    std::string shadowColor;   // RRGGBB
    int shadowDepth = 0;       // pixels
    std::string outlineColor;  // RRGGBB
    int outlineDepth = 0;      // pixels
    int lineGapPercent = 0;    // line spacing in percent of the font height
};

struct PlayerSettings {
    // Portal (server.ini SITE, system.ini SERVER). Server changes take effect after a restart.
    std::string portalHost;   // "host" or "host:port", up to 255 bytes; empty: no portal
    std::string playSection;  // first path element of every portal page, up to 63 bytes
    int captionLanguage = 0;  // remote lectures start with 0 Korean, 1 English captions
    std::string userId;       // the portal page's answer to "GetUserid"; not read from the file
    // SERVER VIDEOHOST and DEFAULTHOST: a film's caption URL is its media URL with the video
    // server's host replaced by the default portal host ("host" or "host:port").
    std::string videoServerHost;
    std::string defaultPortalHost;

    // Portal page title font (TCAPTION) and remote caption font (MCAPTION); sent to the portal.
    std::string titleFont;   // up to 63 bytes
    int titleSize = 0;       // HTML font size
    std::string titleColor;  // RRGGBB
    int titleBold = 0;
    std::string remoteCaptionFont;  // up to 63 bytes
    int remoteCaptionSize = 0;
    std::string remoteCaptionColor;  // RRGGBB
    int remoteCaptionBold = 0;

    StoredCaptionOptions captionStyle;

    // COMMON flags.
    int alwaysOnTop = 0;
    int onTopWhilePlaying = 0;
    int showCaptions = 0;
    int fullScreenOnPlay = 0;
    int multiInstance = 0;
    int showTrayIcon = 0;
    int showTips = 0;
    int listRepeat = 0;
    int listRandom = 0;
    int updateCheck = 0;
    int equalizerOn = 0;
    int pictureAdjustOn = 0;

    // The bands of the preset selected in "system/quarl.eq" (eq_preset_file.h): slider
    // positions 0..200, 100 flat. Flat without a readable file.
    std::array<int, 10> equalizerBands = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
    // VIDEO I1..I6: brightness -256..256, contrast 0..256, saturation 0..128, gamma x100
    // 0..400, hue -180..180 (degrees), colour 0..255.
    std::array<int, 6> picture = {0, 128, 64, 100, 0, 0};

    int volume = 0;  // 0..10000 (LPLAYER VOL)

    // Existing folders (the defaults under the program folder are created at load).
    std::string captureFolder;
    std::string camCaptureFolder;
    std::string camChatFolder;

    ScreenRect textWindowRect;  // floating window of transparent mode (T_RECT)
};

// Colours are stored as six hexadecimal digits, red, green, blue.
struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// Two characters per component, digits in either case. Parsing stops at the end of the text or
// at the first character that is no hex digit; the components not reached stay 0, and a
// component with one digit left takes that digit's value ("FFFFF" is FF, FF, 0F).
Rgb parseColour(std::string_view text);
// The colour as one number: red + green * 256 + blue * 65536.
uint32_t colourValue(std::string_view text);
// "%02X%02X%02X".
std::string formatColour(Rgb colour);

}  // namespace zt
