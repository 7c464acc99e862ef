// The main window's geometry and text rules, apart from any window so that tests drive them.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

namespace zt {

constexpr int kMinWindowWidth = 890;
constexpr int kMinWindowHeight = 552;
constexpr int kAudioModeWidth = 380;
constexpr int kAudioModeHeight = 61;

// POSITION keys: left, top, right, bottom in screen pixels (right and bottom exclusive).
struct SavedPlacement {
    int sx = 0;
    int sy = 0;
    int ex = 0;
    int ey = 0;
};

// The window rectangle at start. With ex and ey both non-zero the saved rectangle is used; a
// width under 890 or a height under 552 is raised to it and the window is then centred in
// `screen`. Otherwise 890 x 552 centred.
QRect restoredPlacement(const SavedPlacement& saved, const QRect& screen);

// The rectangle moved (never resized) so that it lies inside `available`, the screen minus
// panels and task bars; one larger than the area keeps its top-left corner in it.
QRect keptOnScreen(const QRect& window, const QRect& available);

// The window resized so that its picture area, now `picture`, becomes `wanted` (the native
// size), then kept inside `available`: a window that would be larger than the area is cut to
// it (the picture gives way) and moved back inside.
QRect pictureSizedWindow(const QRect& window, const QSize& picture, const QSize& wanted,
                         const QRect& available);

// The keys to save for `window`: left and top clamped at 0, right and bottom clamped to the
// screen size.
SavedPlacement placementToSave(const QRect& window, const QSize& screen);

QRect centred(const QSize& size, const QRect& screen);

// The tray tip for a title: 63 characters stay whole, 64 or more become the first 60 and
// "...".
QString trayTipText(const QString& text);

// Full-screen cursor hiding on the playback tick: hide when the cursor has not moved since the
// previous tick and lies between 19 pixels from the top and 44 pixels from the bottom.
bool shouldHideCursor(const QPoint& now, const QPoint& previous, const QRect& screen);

}  // namespace zt
