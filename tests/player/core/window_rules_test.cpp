/*
 * Checks the player's window rules against fixed numbers: restoring a saved rectangle with a
 * minimum size, pulling a window back into the work area, growing a window to a picture's native
 * size, clamping a placement before it is saved, cutting tray tips and deciding when the
 * full-screen cursor hides. Each test runs a table of named cases through one free function and
 * compares whole rectangles or strings, so a changed rule fails with the name of the case.
 */
#include "player/core/window_rules.h"

#include <gtest/gtest.h>

namespace {

using zt::SavedPlacement;

const QRect kScreen(0, 0, 1600, 1000);

// The restored window must be at least 890 x 552 and is centred in the area given: (1600 - 890) /
// 2 = 355 and (1000 - 552) / 2 = 224. A side that is already long enough is kept, so 500 x 800
// becomes 890 x 800 centred at y = 100. Zero or reversed widths fall back to the minimum width.
TEST(Placement, SavedRectanglesAreRestoredByTheMinimumSizeRule) {
    const struct {
        const char* what;
        SavedPlacement saved;
        QRect expected;
    } cases[] = {
        {"600 x 400 is enlarged and centred", {100, 100, 700, 500}, QRect(355, 224, 890, 552)},
        {"1000 x 700 stays at its place", {50, 60, 1050, 760}, QRect(50, 60, 1000, 700)},
        {"first start (M_EX 0)", {0, 0, 0, 0}, QRect(355, 224, 890, 552)},
        {"M_EY 0 alone", {10, 10, 1000, 0}, QRect(355, 224, 890, 552)},
        {"only too narrow: height kept, centred", {0, 0, 500, 800}, QRect(355, 100, 890, 800)},
        {"right left of left", {900, 100, 100, 700}, QRect(355, 200, 890, 600)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zt::restoredPlacement(c.saved, kScreen), c.expected) << c.what;
    }
    // Centring uses the area given (the screen minus panels).
    EXPECT_EQ(zt::restoredPlacement({}, QRect(0, 40, 1600, 960)), QRect(355, 244, 890, 552));
}

// Only the position changes. Past the right edge the window moves to x = 1600 - 890 = 710, and
// below the task bar to y = 960 - 552 = 408. A window larger than the area is pinned to the
// top-left corner at full size.
TEST(Placement, WindowsOffScreenAreMovedBackWithoutResizing) {
    const QRect area(0, 0, 1600, 960);  // a task bar of 40 px at the bottom
    const struct {
        const char* what;
        QRect window;
        QRect expected;
    } cases[] = {
        {"inside", QRect(10, 10, 890, 552), QRect(10, 10, 890, 552)},
        {"past the right", QRect(1500, 10, 890, 552), QRect(710, 10, 890, 552)},
        {"under the task bar", QRect(10, 900, 890, 552), QRect(10, 408, 890, 552)},
        {"left and above", QRect(-300, -50, 890, 552), QRect(0, 0, 890, 552)},
        {"larger than the area", QRect(100, 100, 2000, 1200), QRect(0, 0, 2000, 1200)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zt::keptOnScreen(c.window, area), c.expected) << c.what;
    }
}

// The frame around the picture stays fixed: 890 x 552 minus 586 x 420 leaves 304 x 132, so a 640 x
// 360 picture gives 944 x 492. A window that then sticks out moves left (1280 - 944 = 336). A
// window too large is cut to the area, with the top moved to 0 when the height is cut.
TEST(Placement, NativeSizeGrowsTheWindowByThePictureAndStaysInsideTheArea) {
    const QRect area(0, 0, 1280, 760);
    const struct {
        const char* what;
        QRect window;
        QSize picture;  // the picture area now
        QSize wanted;   // the native size
        QRect expected;
    } cases[] = {
        {"grows in place", QRect(100, 50, 890, 552), QSize(586, 420), QSize(640, 360),
         QRect(100, 50, 944, 492)},
        {"shrinks in place", QRect(100, 50, 890, 552), QSize(586, 420), QSize(320, 240),
         QRect(100, 50, 624, 372)},
        {"past the right edge: moved back", QRect(600, 50, 890, 552), QSize(586, 420),
         QSize(640, 360), QRect(336, 50, 944, 492)},
        {"wider than the screen with the list: cut to it", QRect(0, 0, 1031, 552), QSize(336, 420),
         QSize(640, 360), QRect(0, 0, 1280, 492)},
        {"taller than the screen: cut to it", QRect(0, 100, 890, 552), QSize(586, 420),
         QSize(640, 1000), QRect(0, 0, 944, 760)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zt::pictureSizedWindow(c.window, c.picture, c.wanted, area), c.expected)
            << c.what;
    }
}

TEST(Placement, SavedKeysAreClampedToTheScreen) {
    // The keys are left, top, right and bottom, so 355 + 890 = 1245 and 224 + 552 = 776. Negative
    // corners clamp to 0, and the far corner clamps to the size passed in.
    const auto inside = zt::placementToSave(QRect(355, 224, 890, 552), QSize(1600, 1000));
    EXPECT_EQ(inside.sx, 355);
    EXPECT_EQ(inside.sy, 224);
    EXPECT_EQ(inside.ex, 1245);
    EXPECT_EQ(inside.ey, 776);
    const auto outside = zt::placementToSave(QRect(-20, -5, 890, 552), QSize(800, 500));
    EXPECT_EQ(outside.sx, 0);
    EXPECT_EQ(outside.sy, 0);
    EXPECT_EQ(outside.ex, 800);
    EXPECT_EQ(outside.ey, 500);
}

// Up to 63 characters pass whole, and longer text becomes its first 60 plus three dots. Counting
// is in characters, not bytes, so 63 Hangul syllables stay whole.
TEST(TrayTip, SixtyThreeStayWholeSixtyFourAreCut) {
    const QString korean = QString(63, QChar(0xD55C));  // 63 x '한'
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {QString(63, 'a'), QString(63, 'a')},          {QString(64, 'a'), QString(60, 'a') + "..."},
        {QString(200, 'b'), QString(60, 'b') + "..."}, {korean, korean},
        {korean + "x", korean.left(60) + "..."},       {QString(), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zt::trayTipText(c.text), c.expected) << c.text.size();
    }
}

// The cursor hides only when both positions are equal and y lies from 20 to 955 on a
// 1000-pixel-high screen.
TEST(FullScreenCursor, HiddenOnlyWhenStillAndInTheMiddleBand) {
    const QRect screen(0, 0, 1600, 1000);
    EXPECT_TRUE(zt::shouldHideCursor({800, 500}, {800, 500}, screen));
    EXPECT_FALSE(zt::shouldHideCursor({800, 500}, {801, 500}, screen)) << "moved";
    EXPECT_FALSE(zt::shouldHideCursor({800, 19}, {800, 19}, screen)) << "top band";
    EXPECT_TRUE(zt::shouldHideCursor({800, 20}, {800, 20}, screen));
    EXPECT_FALSE(zt::shouldHideCursor({800, 956}, {800, 956}, screen)) << "bottom band";
    EXPECT_TRUE(zt::shouldHideCursor({800, 955}, {800, 955}, screen));
}

}  // namespace
