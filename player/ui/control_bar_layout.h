// Where the control bar puts its windows for a client size: the wide layout above 430 pixels,
// the narrow one at 430 and below. Pure geometry, so that it is tested without windows.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>

namespace zt {

// Bars wider than this many pixels use the wide layout.
inline constexpr int kNarrowBarWidth = 430;
inline constexpr int kButtonCount = 9;       // indices 0..8, window ids 21000 + index
inline constexpr int kSmallButtonFirst = 6;  // buttons 6..8 also have a small form

// One entry of the skin's layout table: the top-left corner of a window, `x` pixels from the
// left edge (or from the right edge when `fromRight`) and `aboveBottom` pixels above the
// bottom edge.
struct LayoutAnchor {
    bool fromRight;
    int x;
    int aboveBottom;

    QPoint at(const QSize& client) const {
        return {fromRight ? client.width() - x : x, client.height() - aboveBottom};
    }
};

struct ControlBarLayout {
    bool wide = false;
    std::array<QPoint, kButtonCount> buttons{};  // large forms; 6..8 shown only when wide
    std::array<QPoint, 3> smallButtons{};        // small forms of 6..8; shown only when narrow
    QRect statusLine;                            // empty when narrow
    QRect timeDisplay;
    QRect timeSlider;
    QRect volumeSlider;
    QPoint volumeBackground;  // top-left of m_slide_volume.bmp, drawn only when wide
};

ControlBarLayout layoutControlBar(const QSize& client);

}  // namespace zt
