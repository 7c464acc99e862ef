#include "player/ui/control_bar_layout.h"

#include <algorithm>

namespace zt {

namespace {

// The skin's layout table. The bar is laid out for a height of 48 pixels (ControlBar::kHeight);
// the images of tools/skin/images_controlbar.cpp have the sizes these offsets assume.
constexpr std::array<LayoutAnchor, kButtonCount> kButtonTable = {{
    {false, 50, 38},   // 0 prev, 26 x 26
    {false, 82, 38},   // 1 next
    {false, 114, 38},  // 2 stop
    {false, 8, 42},    // 3 play, 34 x 34
    {false, 8, 42},    // 4 pause (hidden; 3 carries play and pause)
    {true, 212, 21},   // 5 sound, 15 x 14
    {true, 128, 41},   // 6 list, 38 x 32
    {true, 86, 41},    // 7 file
    {true, 44, 41},    // 8 phone
}};
constexpr std::array<LayoutAnchor, 3> kSmallButtonTable = {{
    {true, 86, 45},  // 6 list, 24 x 15
    {true, 60, 45},  // 7 file
    {true, 34, 45},  // 8 phone
}};
constexpr LayoutAnchor kTimeSliderWide = {false, 228, 18};
constexpr LayoutAnchor kVolumeSliderWide = {true, 186, 18};
constexpr int kTimeSliderReserve = 220;  // pixels right of the wide time slider
constexpr QSize kVolumeSliderWideSize = {50, 12};
constexpr QPoint kVolumeBackgroundOffset = {-5, -3};  // from the volume slider's corner

}  // namespace

ControlBarLayout layoutControlBar(const QSize& client) {
    const int w = client.width();
    const int bottom = client.height();
    ControlBarLayout out;
    out.wide = w > kNarrowBarWidth;
    for (int i = 0; i < kButtonCount; ++i) {
        out.buttons[size_t(i)] = kButtonTable[size_t(i)].at(client);
    }
    for (size_t i = 0; i < kSmallButtonTable.size(); ++i) {
        out.smallButtons[i] = kSmallButtonTable[i].at(client);
    }
    if (out.wide) {
        out.statusLine = QRect(228, bottom - 42, w - 363, 19);
        out.timeDisplay = QRect(156, bottom - 36, 64, 27);
        const QPoint t = kTimeSliderWide.at(client);
        out.timeSlider =
            QRect(t, QSize(std::max(0, w - kTimeSliderWide.x - kTimeSliderReserve), 12));
        out.volumeSlider = QRect(kVolumeSliderWide.at(client), kVolumeSliderWideSize);
        out.volumeBackground = out.volumeSlider.topLeft() + kVolumeBackgroundOffset;
        return out;
    }
    out.statusLine = QRect(0, 0, 0, 0);
    out.timeDisplay = QRect(156, bottom - 36, 130, 16);
    out.buttons[5] = QPoint(w - 55, bottom - 20);
    out.timeSlider = QRect(157, bottom - 20, std::max(0, w - 221), 12);
    out.volumeSlider = QRect(w - 40, bottom - 20, 30, 12);
    return out;
}

}  // namespace zt
