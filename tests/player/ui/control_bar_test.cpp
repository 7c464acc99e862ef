/*
 * Checks ControlBar in two parts. layoutControlBar is tested as a plain function of size,
 * switching from the narrow to the wide form between 430 and 431 pixels. A shown 900-pixel bar is
 * then driven through its SkinButton widgets and sliders. Spies count the signals each action
 * raises, and state set by the window must not come back as a signal.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "player/ui/bar_slider.h"
#include "player/ui/control_bar.h"
#include "player/ui/skin_button.h"
#include "player/ui/status_line.h"
#include "player/ui/time_display.h"
#include "ui_test_support.h"

namespace zt {
namespace {

// Every layout and resize here keeps the bar's own height.
constexpr int kH = ControlBar::kHeight;

TEST(ControlBarLayout, At430PixelsTheBarIsNarrowAndAt431Wide) {
    const ControlBarLayout narrow = layoutControlBar(QSize(430, kH));
    EXPECT_FALSE(narrow.wide);
    EXPECT_EQ(narrow.statusLine.size(), QSize(0, 0));
    // Narrow: there is no status line and the time display is 130 by 16; the time slider starts at
    // x 157 and takes the width less 221, which is 209 pixels at 430.
    EXPECT_EQ(narrow.timeDisplay, QRect(156, kH - 36, 130, 16));
    EXPECT_EQ(narrow.buttons[ControlBar::Sound], QPoint(430 - 55, kH - 20));
    EXPECT_EQ(narrow.timeSlider, QRect(157, kH - 20, 430 - 221, 12));
    EXPECT_EQ(narrow.volumeSlider, QRect(430 - 40, kH - 20, 30, 12));

    const ControlBarLayout wide = layoutControlBar(QSize(431, kH));
    EXPECT_TRUE(wide.wide);
    // Wide: the status line appears at x 228 with the width less 363, which is 68 pixels at 431;
    // the time display becomes 64 by 27 and the volume slider 50 wide.
    EXPECT_EQ(wide.statusLine, QRect(228, kH - 42, 431 - 363, 19));
    EXPECT_EQ(wide.timeDisplay, QRect(156, kH - 36, 64, 27));
    EXPECT_EQ(wide.volumeSlider.size(), QSize(50, 12));
    // Buttons 0 to 4 stand where the table puts them in both layouts.
    for (int i = 0; i <= ControlBar::Pause; ++i) {
        // Only indexes up to Pause are compared; the List, File and Phone buttons change form
        // between the layouts.
        EXPECT_EQ(narrow.buttons[size_t(i)], wide.buttons[size_t(i)]) << i;
    }
}

TEST(ControlBarLayout, WideTimeSliderGivesTheRightPartToTheVolume) {
    const ControlBarLayout wide = layoutControlBar(QSize(900, kH));
    // The time slider's right end leaves 220 pixels for the volume part.
    EXPECT_EQ(wide.timeSlider.width(), 900 - wide.timeSlider.x() - 220);
    // Just above the limit the slider would be negative: it shrinks to nothing instead.
    EXPECT_EQ(layoutControlBar(QSize(431, kH)).timeSlider.width(), 0);
}

class ControlBarTest : public ::testing::Test {
  protected:
    ControlBarTest() : bar(zt_test::skin(), nullptr) {
        // Shown, so that isVisible reflects what the layout chose.
        bar.resize(900, kH);
        bar.show();
    }
    void click(int index) { QTest::mouseClick(bar.button(index), Qt::LeftButton); }

    ControlBar bar;
};

TEST_F(ControlBarTest, ResizingSwapsTheLargeAndSmallFormsOfButtons6To8) {
    // Going back to 430 checks that the switch works in both directions, not only the first time.
    for (int width : {430, 431, 430}) {
        bar.resize(width, kH);
        // At 430 the layout is narrow and at 431 wide, so kNarrowBarWidth is the last narrow
        // width.
        const bool wide = width > kNarrowBarWidth;
        for (int i = ControlBar::List; i <= ControlBar::Phone; ++i) {
            EXPECT_EQ(bar.button(i)->isVisible(), wide) << width << " button " << i;
            EXPECT_EQ(bar.smallButton(i)->isVisible(), !wide) << width << " button " << i;
            // The two forms of a button share one tooltip.
            EXPECT_EQ(bar.smallButton(i)->toolTip(), bar.button(i)->toolTip());
        }
        // The status line counts as shown only if it is visible and has area, since the narrow
        // layout gives it size 0 by 0.
        EXPECT_EQ(bar.statusLine()->isVisible() && !bar.statusLine()->size().isEmpty(), wide);
        EXPECT_EQ(bar.timeDisplay()->wide(), wide);
    }
    // Pause is never shown as a button of its own; the Play button asks for pause while playing.
    EXPECT_FALSE(bar.button(ControlBar::Pause)->isVisible());
    EXPECT_EQ(bar.smallButton(ControlBar::List)->objectName(), QStringLiteral("21015"));
}

TEST_F(ControlBarTest, ButtonsAskForTheirCommands) {
    QSignalSpy seekBy(&bar, &ControlBar::seekByRequested);
    QSignalSpy stop(&bar, &ControlBar::stopRequested);
    QSignalSpy mute(&bar, &ControlBar::muteToggleRequested);
    QSignalSpy list(&bar, &ControlBar::listToggleRequested);
    QSignalSpy open(&bar, &ControlBar::openFilesRequested);
    QSignalSpy phone(&bar, &ControlBar::phoneRequested);
    QSignalSpy clicked(&bar, &ControlBar::buttonClicked);

    click(ControlBar::Prev);
    click(ControlBar::Next);
    click(ControlBar::Stop);
    click(ControlBar::Sound);
    click(ControlBar::List);
    click(ControlBar::File);
    click(ControlBar::Phone);
    // Narrow, so the small List button is now the visible one.
    bar.resize(430, kH);
    QTest::mouseClick(bar.smallButton(ControlBar::List), Qt::LeftButton);

    ASSERT_EQ(seekBy.size(), 2);
    EXPECT_EQ(seekBy[0][0].toInt(), -10);
    EXPECT_EQ(seekBy[1][0].toInt(), 10);
    EXPECT_EQ(stop.size(), 1);
    EXPECT_EQ(mute.size(), 1);
    // Both List clicks, large and small, ask for the list toggle.
    EXPECT_EQ(list.size(), 2);
    EXPECT_EQ(open.size(), 1);
    EXPECT_EQ(phone.size(), 1);
    // buttonClicked fires for each of the eight clicks, and the small button reports the same
    // index as the large one.
    ASSERT_EQ(clicked.size(), 8);
    EXPECT_EQ(clicked.last()[0].toInt(), ControlBar::List);
}

TEST_F(ControlBarTest, PlayButtonPausesWhilePlayingAndItsTipsFollowTheState) {
    QSignalSpy play(&bar, &ControlBar::playRequested);
    QSignalSpy pause(&bar, &ControlBar::pauseRequested);
    SkinButton* button = bar.button(ControlBar::Play);

    struct Step {
        PlaybackState state;
        const char* buttonTip;
        const char* displayTip;
        int plays, pauses;  // totals after a click in that state
    };
    // Each click acts on the state just set; the totals carry over from step to step, so the
    // Paused click brings plays to 2.
    const Step steps[] = {
        {PlaybackState::Idle, "시작", "현재시간", 1, 0},
        {PlaybackState::Playing, "일시정지", "영상시간", 1, 1},
        {PlaybackState::Paused, "시작", "영상시간", 2, 1},
    };
    for (const Step& step : steps) {
        bar.setPlaybackState(step.state);
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(step.buttonTip));
        EXPECT_EQ(bar.timeDisplay()->toolTip(), QString::fromUtf8(step.displayTip));
        click(ControlBar::Play);
        EXPECT_EQ(play.size(), step.plays);
        EXPECT_EQ(pause.size(), step.pauses);
    }
}

TEST_F(ControlBarTest, ReleasingOutsideAButtonDoesNothing) {
    QSignalSpy stop(&bar, &ControlBar::stopRequested);
    SkinButton* button = bar.button(ControlBar::Stop);
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_TRUE(button->pressed());
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(button->width() + 5, 2));
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(stop.size(), 0);
}

TEST_F(ControlBarTest, DraggingTheTimeSliderShowsThePositionAndSeeksOnRelease) {
    QSignalSpy seek(&bar, &ControlBar::seekRequested);
    bar.setPlaybackState(PlaybackState::Playing);
    bar.setDuration(7200);
    bar.setPosition(10);
    BarSlider* slider = bar.timeSlider();

    slider->setSliderDown(true);
    slider->setSliderPosition(3725);
    EXPECT_EQ(slider->toolTip(), QStringLiteral("위치시간: 01:02:05"));
    bar.setPosition(11);  // the playback tick does not pull the handle from under the mouse
    EXPECT_EQ(slider->sliderPosition(), 3725);
    EXPECT_EQ(seek.size(), 0);

    slider->setSliderDown(false);
    ASSERT_EQ(seek.size(), 1);
    EXPECT_EQ(seek[0][0].toInt(), 3725);
    // After release the tooltip goes back to the slider's fixed text.
    EXPECT_EQ(slider->toolTip(), QStringLiteral("플레이타임바"));
}

TEST_F(ControlBarTest, StateSetByTheWindowIsNotReportedBack) {
    QSignalSpy seek(&bar, &ControlBar::seekRequested);
    QSignalSpy volume(&bar, &ControlBar::volumeRequested);
    bar.setDuration(100);
    bar.setPosition(50);
    // 12000 is above the slider's 10000 maximum and is clamped; values set from outside send no
    // signal.
    bar.setVolume(12000);
    EXPECT_EQ(bar.volumeSlider()->value(), 10000);
    EXPECT_EQ(seek.size() + volume.size(), 0);

    // A user step down from 10000 sends 9500, one page step of 500.
    bar.volumeSlider()->triggerAction(QAbstractSlider::SliderPageStepSub);
    ASSERT_EQ(volume.size(), 1);
    EXPECT_EQ(volume[0][0].toInt(), 9500);
}

TEST_F(ControlBarTest, BackgroundFramesAreDrawnInsideTheEdges) {
    const QImage image = zt_test::render(&bar);
    const int w = bar.width();
    const QRgb outer = 0xFFB6B6B6;
    const QRgb inner = 0xFFF8F8F8;
    // On the left, right and bottom, the outermost pixel carries the outer frame colour and the
    // pixel inside it the inner one.
    EXPECT_EQ(image.pixel(0, kH / 2), outer);
    EXPECT_EQ(image.pixel(w - 1, kH / 2), outer);
    EXPECT_EQ(image.pixel(w / 2, kH - 1), outer);
    EXPECT_EQ(image.pixel(1, kH / 2), inner);
    EXPECT_EQ(image.pixel(w - 2, kH / 2), inner);
    EXPECT_EQ(image.pixel(w / 2, kH - 2), inner);
    // The top edge has no frame line: the frames start one pixel above the bar.
    EXPECT_NE(image.pixel(w / 2, 0), outer);
    EXPECT_NE(image.pixel(w / 2, 0), inner);
}

}  // namespace
}  // namespace zt
