// How local captions look: the NCAPTION keys of system.ini, as the settings hold them.
#pragma once

#include <string>

namespace zt::captions {

struct CaptionStyle {
    int filterMode = 0;            // 0 overlay window, 1 drawn into the picture; next open
    std::string font = "돋움체";   // face name, UTF-8, up to 63 characters
    int size = 16;                 // the user's size; each surface derives the pixel height
    std::string color = "FFFFFF";  // RRGGBB
    int bold = 1;
    std::string shadowColor = "000000";
    int shadowDepth = 2;  // pixels
    std::string outlineColor = "000000";
    int outlineDepth = 1;      // pixels
    int lineGapPercent = 140;  // line pitch in percent of the font height
};

}  // namespace zt::captions
