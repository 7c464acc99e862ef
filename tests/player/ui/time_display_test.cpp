/*
 * Tests for TimeDisplay. In clock mode it shows the time of day and the month and day. In play
 * mode it shows the position and the duration's hours and minutes. It repaints only for a change
 * that shows, places digit and colon glyphs at fixed pixel positions, and draws each digit from
 * its own image. The fixture gives the display a clock that returns its member `now`, so a test
 * moves time by assigning `now` and then calling refresh() the way the one-second tick would.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <functional>

#include "player/ui/time_display.h"
#include "ui_test_support.h"

namespace zt {
namespace {

using Glyph = TimeDisplay::Glyph;
// Image index that a Glyph uses for ':'; a digit glyph uses the digit's own value as its index.
constexpr int kColon = TimeDisplay::kColonImage;

class TimeDisplayTest : public ::testing::Test {
  protected:
    // `now` is declared before `display`, so it is already initialised when the display is built;
    // the lambda reads `now` on each call, so later assignments take effect at the next refresh.
    TimeDisplayTest() : display(zt_test::skin(), nullptr) {
        display.setClock([this] { return now; });
    }

    QDateTime now{QDate(2027, 1, 3), QTime(9, 5, 3)};
    TimeDisplay display;
};

// The fixture's clock shows 09:05:03, so the big text is that time and the small text is the month
// and then the day, each zero-padded to two digits.
TEST_F(TimeDisplayTest, ClockModeShowsTheDateAndTheTimeOfDay) {
    EXPECT_FALSE(display.playMode());
    EXPECT_EQ(display.bigText(), QStringLiteral("09:05:03"));
    EXPECT_EQ(display.smallText(), QStringLiteral("01:03"));
    EXPECT_TRUE(display.showsDateLabel());
    EXPECT_EQ(display.toolTip(), QStringLiteral("현재시간"));

    // Two-digit months, days and hours with the last second of the day check that no field is cut
    // off or wrapped.
    now = QDateTime(QDate(2027, 12, 31), QTime(23, 59, 59));
    display.refresh();  // the one-second tick
    EXPECT_EQ(display.bigText(), QStringLiteral("23:59:59"));
    EXPECT_EQ(display.smallText(), QStringLiteral("12:31"));
}

// 5400 s is 90 minutes, so the small text is 01:30 (hours:minutes); 3725 s = 3600 + 120 + 5, so
// the big text is 01:02:05.
TEST_F(TimeDisplayTest, PlayModeShowsThePositionAndTheDurationsHoursAndMinutes) {
    display.setPlayMode(true);
    display.setDuration(5400);
    display.setPosition(3725);
    // Moving the clock while playing must not change the play-mode text.
    now = QDateTime(QDate(2027, 5, 6), QTime(7, 8, 9));
    display.refresh();
    EXPECT_EQ(display.bigText(), QStringLiteral("01:02:05"));
    EXPECT_EQ(display.smallText(), QStringLiteral("01:30"));
    EXPECT_FALSE(display.showsDateLabel());
    EXPECT_EQ(display.toolTip(), QStringLiteral("영상시간"));

    display.setPosition(-4);  // a position before the start shows as 0
    EXPECT_EQ(display.bigText(), QStringLiteral("00:00:00"));

    // Leaving play mode reads the clock at once, without a refresh(), and shows the value set
    // above.
    display.setPlayMode(false);
    EXPECT_EQ(display.bigText(), QStringLiteral("07:08:09"));
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
  public:
    // Counts only Paint events and returns false, so the widget still handles every event itself.
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int paints = 0;
};

// The display repaints for what changes on it, never for a tick that changes nothing.
TEST_F(TimeDisplayTest, RepaintsOnlyForAChangeThatShows) {
    // The window must be exposed, or no paint events would be delivered at all; processEvents()
    // then flushes the paints caused by the setup before counting starts.
    display.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&display));
    display.setPlayMode(true);
    display.setDuration(5400);
    display.setPosition(10);
    QCoreApplication::processEvents();
    PaintCounter counter;
    display.installEventFilter(&counter);
    // Resets the count, runs one step and delivers the paints it queued; Qt merges repeated
    // update() calls into one paint, so a visible change counts as 1.
    const auto paintsAfter = [&](const std::function<void()>& step) {
        counter.paints = 0;
        step();
        QCoreApplication::processEvents();
        return counter.paints;
    };
    // Clock-mode cases: a position change is not shown there, so it paints nothing; a refresh
    // paints only once `now` has moved by a second.
    const struct {
        const char* what;
        std::function<void()> step;
        int paints;
    } cases[] = {
        {"tick while playing", [&] { display.refresh(); }, 0},
        {"same position", [&] { display.setPosition(10); }, 0},
        {"same duration", [&] { display.setDuration(5400); }, 0},
        {"next second", [&] { display.setPosition(11); }, 1},
        {"back to the clock", [&] { display.setPlayMode(false); }, 1},
        {"tick, same second", [&] { display.refresh(); }, 0},
        {"position while idle", [&] { display.setPosition(12); }, 0},
        {"tick, next second", [&] { now = now.addSecs(1), display.refresh(); }, 1},
    };
    // The case's label is printed with a failed count.
    for (const auto& c : cases) {
        EXPECT_EQ(paintsAfter(c.step), c.paints) << c.what;
    }
}

// Neighbouring digits stand 9 px apart, and a digit and a colon stand 7 px apart, so a colon
// between two digits spreads them 14 px, 9 + 5. The narrow layout is the same sequence at y 0,
// shifted right by 66 px (57 + 9).
TEST(TimeDisplayGlyphs, BigDigitsAdvanceNinePixelsAndColonsFive) {
    // Wide bar: the cursor starts at (-9, 12); narrow: at (57, 0).
    const std::vector<Glyph> wide = {
        {0, {0, 12}},  {9, {9, 12}},       {kColon, {16, 12}}, {0, {23, 12}},
        {5, {32, 12}}, {kColon, {39, 12}}, {0, {46, 12}},      {3, {55, 12}},
    };
    EXPECT_EQ(TimeDisplay::bigGlyphs(QStringLiteral("09:05:03"), true), wide);
    const std::vector<Glyph> narrow = TimeDisplay::bigGlyphs(QStringLiteral("09:05:03"), false);
    ASSERT_EQ(narrow.size(), 8u);
    EXPECT_EQ(narrow.front(), (Glyph{0, {66, 0}}));
    EXPECT_EQ(narrow[2], (Glyph{kColon, {82, 0}}));
    EXPECT_EQ(narrow.back(), (Glyph{3, {121, 0}}));
}

// Every small glyph, the colon included, sits 5 px after the one before it, on row 2.
TEST(TimeDisplayGlyphs, SmallDigitsStandFivePixelsApart) {
    const std::vector<Glyph> expected = {
        {0, {33, 2}}, {1, {38, 2}}, {kColon, {43, 2}}, {0, {48, 2}}, {3, {53, 2}},
    };
    EXPECT_EQ(TimeDisplay::smallGlyphs(QStringLiteral("01:03")), expected);
}

// In the wide layout the clock's 09:05:03 puts a '0' at x 0 and x 23 and the '9' at x 9, all on
// row 12; each crop is a 7×14 cell taken from those glyph origins.
TEST_F(TimeDisplayTest, DigitImagesAreDrawnWhereTheGlyphsSay) {
    display.resize(64, 27);
    display.setWide(true);
    const QImage shown = zt_test::render(&display);
    // Each digit of the time is drawn from its own image: the columns of two different digits
    // differ, the same digit drawn twice looks the same.
    const QImage first0 = shown.copy(0, 12, 7, 14);
    const QImage second0 = shown.copy(23, 12, 7, 14);
    const QImage nine = shown.copy(9, 12, 7, 14);
    EXPECT_EQ(first0, second0);
    EXPECT_NE(first0, nine);
}

}  // namespace
}  // namespace zt
