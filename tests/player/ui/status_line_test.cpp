/*
 * Checks StatusLine in several parts. kindOf maps a caption to a kind, and showStatusMessage sets
 * the kind, tooltip and shown text and restarts the sway. swingStep moves the text one pixel per
 * call, and a timer drives it only while the line is visible and has area. The fixture replaces
 * openUrl with a recorder, so clicks on an advert are counted instead of opening anything.
 */
#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>

#include "player/ui/status_line.h"
#include "ui_test_support.h"

namespace zt {
namespace {

TEST(StatusLineKind, CaptionsMapToKinds) {
    const struct {
        const char* caption;
        int kind;
    } cases[] = {
        {"시스템", 0}, {"미디어", 1}, {"게임", 1}, {"TIP", 1},   {"에러", 2},
        {"광고", 3},   {"", -1},      {"tip", -1}, {"정보", -1}, {"광고 ", -1},
    };
    // Matching is exact: lower-case tip, a trailing space or an unknown caption all give -1.
    for (const auto& c : cases) {
        EXPECT_EQ(StatusLine::kindOf(QString::fromUtf8(c.caption)), c.kind) << c.caption;
    }
}

class StatusLineTest : public ::testing::Test {
  protected:
    StatusLineTest() : line(zt_test::skin(), nullptr) {
        // Sized so the line has area and the sway can run once it is shown.
        line.resize(400, 19);
        line.openUrl = [this](const QUrl& url) { opened.push_back(url); };
    }

    StatusLine line;
    std::vector<QUrl> opened;
};

TEST_F(StatusLineTest, MessageSetsKindTipAndRestartsTheSway) {
    EXPECT_EQ(line.toolTip(), QStringLiteral("진타로(ZINTARO) 정보창"));
    line.showStatusMessage(QStringLiteral("에러"),
                           QStringLiteral("a.avi 미디어을 열 수 없습니다."));
    EXPECT_EQ(line.kind(), StatusLine::Error);
    // The tooltip and the shown text join caption and message as "caption: message".
    EXPECT_EQ(line.toolTip(), QStringLiteral("에러: a.avi 미디어을 열 수 없습니다."));
    EXPECT_EQ(line.displayText(), line.toolTip());

    // Seven steps move the text away from 0, so the reset by the next message can be seen.
    for (int i = 0; i < 7; ++i) {
        line.swingStep();
    }
    // An empty message brings back the default tooltip even with a caption.
    line.showStatusMessage(QStringLiteral("미디어"), QString());
    EXPECT_EQ(line.swingOffset(), 0);
    EXPECT_EQ(line.toolTip(), QStringLiteral("진타로(ZINTARO) 정보창"));
}

TEST_F(StatusLineTest, SwayTurnsOncePastThirtyPixels) {
    line.showStatusMessage(QStringLiteral("시스템"), QStringLiteral("x"));
    ASSERT_TRUE(line.swingRight());
    // Starting at 0 and moving right, 31 steps reach 31, past 30, and the direction turns; 62 more
    // steps reach -31, where it turns again.
    for (int i = 0; i < 31; ++i) {
        line.swingStep();
    }
    EXPECT_EQ(line.swingOffset(), 31);
    EXPECT_FALSE(line.swingRight());
    for (int i = 0; i < 62; ++i) {
        line.swingStep();
    }
    EXPECT_EQ(line.swingOffset(), -31);
    EXPECT_TRUE(line.swingRight());
}

TEST_F(StatusLineTest, TheSwayRunsOnItsOwnTimer) {
    line.show();
    line.showStatusMessage(QStringLiteral("TIP"), QStringLiteral("x"));
    // Waits on the real timer until it has moved the text two pixels, allowing two seconds.
    QTRY_VERIFY_WITH_TIMEOUT(line.swingOffset() >= 2, 2000);
}

// The sway's timer wakes the player five times a second: only while the sway moves pixels
// that are shown.
TEST_F(StatusLineTest, TheSwayRunsOnlyWhileItCanBeSeen) {
    const struct {
        const char* caption;
        bool shown;
        QSize size;
        bool sways;
    } cases[] = {
        {"TIP", true, {400, 19}, true},  {"TIP", false, {400, 19}, false},
        {"TIP", true, {0, 0}, false},    {"", true, {400, 19}, false},
        {"광고", true, {400, 19}, true},
    };
    // A case sways only when the line is shown, has area and has a known caption; an empty caption
    // does not sway, while the advert caption does.
    for (const auto& c : cases) {
        line.resize(c.size);
        line.setVisible(c.shown);
        line.showStatusMessage(QString::fromUtf8(c.caption), QStringLiteral("x"));
        EXPECT_EQ(line.swaying(), c.sways) << c.caption << " shown " << c.shown;
    }

    line.resize(400, 19);
    line.show();
    line.showStatusMessage(QStringLiteral("시스템"), QStringLiteral("x"));
    line.hide();
    EXPECT_FALSE(line.swaying());
    line.show();
    EXPECT_TRUE(line.swaying());
    line.resize(0, 0);  // the narrow bar's layout
    EXPECT_FALSE(line.swaying());
    line.resize(300, 19);
    EXPECT_TRUE(line.swaying());

    // Hidden with its window: the parent's hide reaches the line.
    QWidget window;
    // Reparented so that the window's hide reaches the line; set back to no parent at the end, so
    // the window, destroyed first as a local, does not delete the fixture's line.
    line.setParent(&window);
    line.show();
    window.show();
    ASSERT_TRUE(line.swaying());
    window.hide();
    EXPECT_FALSE(line.swaying());
    window.show();
    EXPECT_TRUE(line.swaying());
    line.setParent(nullptr);
}

// A tick draws only where the text was and is: what the screen shows after some ticks is the
// whole line drawn afresh (no trail of the text's old places).
TEST_F(StatusLineTest, TicksLeaveNoTrail) {
    line.show();
    // Grabbing the screen needs the window on it first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&line));
    line.showStatusMessage(QStringLiteral("미디어"), QStringLiteral("여름 바다.avi"));
    for (int offset : {3, 6}) {
        // Checked at two offsets, so a trail left by the first tick would show at the second.
        QTRY_VERIFY_WITH_TIMEOUT(line.swingOffset() == offset, 5000);
        QCoreApplication::processEvents();  // the tick's repaint
        const QImage screen = line.screen()->grabWindow(line.winId()).toImage();
        // The screen grab is compared with a fresh render of the whole line.
        EXPECT_EQ(screen.convertToFormat(QImage::Format_RGB32), zt_test::render(&line))
            << "offset " << offset;
    }
}

TEST_F(StatusLineTest, AMessageSwaysAndTheDefaultTextStaysAtTheLeft) {
    line.showStatusMessage(QStringLiteral("미디어"), QStringLiteral("여름 바다.avi"));
    // Taken right after the message, with the sway at 0.
    const QImage centred = zt_test::render(&line);
    for (int i = 0; i < 10; ++i) {
        line.swingStep();
    }
    EXPECT_NE(zt_test::render(&line), centred);

    // An empty caption shows the default text and ignores the message.
    line.showStatusMessage(QString(), QStringLiteral("ignored"));
    EXPECT_EQ(line.displayText(), QStringLiteral("정보: 진타로(ZINTARO)를 많이 이용해 주세요..."));
    const QImage still = zt_test::render(&line);
    for (int i = 0; i < 10; ++i) {
        line.swingStep();
    }
    // The default text does not move with swingStep.
    EXPECT_EQ(zt_test::render(&line), still);
    // The default text starts near the left edge: ink within the first 20 pixels of row 10.
    bool ink = false;
    for (int x = 7; x < 20; ++x) {
        // A gray level below 80 counts as ink.
        ink = ink || qGray(still.pixel(x, 10)) < 80;
    }
    EXPECT_TRUE(ink);
}

TEST_F(StatusLineTest, OnlyAClickOnAnAdvertOpensTheSite) {
    const QPoint inside(100, 9);
    const QPoint outside(100, 40);
    const struct {
        const char* caption;
        QPoint release;
        Qt::MouseButton button;
        size_t opens;
    } cases[] = {
        {"광고", inside, Qt::LeftButton, 1},   {"광고", outside, Qt::LeftButton, 0},
        {"광고", inside, Qt::RightButton, 0},  {"에러", inside, Qt::LeftButton, 0},
        {"시스템", inside, Qt::LeftButton, 0}, {"", inside, Qt::LeftButton, 0},
    };
    for (const auto& c : cases) {
        opened.clear();
        line.showStatusMessage(QString::fromUtf8(c.caption), QStringLiteral("홈페이지"));
        // The press is always inside; only the release point and the mouse button vary.
        QTest::mousePress(&line, c.button, {}, inside);
        QTest::mouseRelease(&line, c.button, {}, c.release);
        // Only a left press and release inside the line, while an advert shows, opens the address.
        EXPECT_EQ(opened.size(), c.opens) << c.caption;
    }
    // The last case, with an empty caption, opened nothing, so the count starts from zero here.
    ASSERT_EQ(opened.size(), 0u);
    line.showStatusMessage(QStringLiteral("광고"), QStringLiteral("x"));
    QTest::mouseClick(&line, Qt::LeftButton, {}, inside);
    ASSERT_EQ(opened.size(), 1u);
    // Without setSiteAddress, the line opens its own default address.
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("http://127.0.0.1:8350/")));

    // A set address replaces the default for later clicks.
    line.setSiteAddress(QUrl(QStringLiteral("http://127.0.0.1:9000/home")));
    QTest::mouseClick(&line, Qt::LeftButton, {}, inside);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].toString(), QStringLiteral("http://127.0.0.1:9000/home"));
}

}  // namespace
}  // namespace zt
