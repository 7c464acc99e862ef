/*
 * Checks the audio-mode bar through its own signals and getters. The fixture's constructor stands
 * in for the window: it feeds each play, pause and stop request back into setPlaybackState, so a
 * click shows its effect on the bar itself. Button images are compared pixel for pixel with the
 * skin bitmap drawn on the bar's body colour. Sliders are driven with triggerAction and
 * setSliderDown, and the last test samples single pixels to check the painted bands.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "player/ui/audio_mode_bar.h"
#include "player/ui/bar_slider.h"
#include "ui_test_support.h"

namespace zt {
namespace {

using Bar = AudioModeBar;

class AudioModeBarTest : public ::testing::Test {
  protected:
    AudioModeBarTest() : bar(zt_test::skin(), nullptr) {
        // The window's side of the wiring: the requests change the state the bar shows.
        QObject::connect(&bar, &Bar::playRequested, &bar,
                         [this] { bar.setPlaybackState(PlaybackState::Playing); });
        QObject::connect(&bar, &Bar::pauseRequested, &bar,
                         [this] { bar.setPlaybackState(PlaybackState::Paused); });
        QObject::connect(&bar, &Bar::stopRequested, &bar,
                         [this] { bar.setPlaybackState(PlaybackState::Idle); });
    }
    // Clicks aim at the centre of the button's rectangle, so they land inside it whatever its
    // size.
    QPoint centre(Bar::Button b) const { return bar.buttonRect(b).center(); }
    void click(Bar::Button b) { QTest::mouseClick(&bar, Qt::LeftButton, {}, centre(b)); }
    // The button's place as drawn on the bar, and its image alone on the bar's body colour.
    QImage shownAt(Bar::Button b) { return zt_test::render(&bar).copy(bar.buttonRect(b)); }
    // Builds the expected picture: a canvas of the bitmap's size, filled with the same body colour
    // the last test reads at (5, 16), with the bitmap drawn at its corner, so it can be compared
    // with shownAt's crop of the rendered bar.
    QImage imageOnBody(const char* file) {
        const SkinBitmap image = zt_test::skin().load(QString::fromLatin1(file));
        QImage out(image.size(), QImage::Format_RGB32);
        out.fill(QColor(0xCA, 0xC8, 0xC8));
        QPainter p(&out);
        image.draw(p, 0, 0);
        return out;
    }

    // The connections above use the bar as their context object, so they end with it.
    Bar bar;
};

TEST_F(AudioModeBarTest, WithNothingLoadedItWelcomesAndOffersPlay) {
    // With nothing loaded the welcome title shows and the time is zero; 380 by 61 is the bar's
    // fixed size.
    EXPECT_EQ(bar.size(), QSize(380, 61));
    EXPECT_EQ(bar.titleText(), QStringLiteral("진타로 오신걸 환영합니다."));
    EXPECT_EQ(bar.timeDigits(), QStringLiteral("00:00"));
    EXPECT_TRUE(bar.buttonVisible(Bar::PlayButton));
    EXPECT_FALSE(bar.buttonVisible(Bar::PauseButton));
    EXPECT_EQ(shownAt(Bar::PlayButton), imageOnBody("t_play_n.bmp"));

    // A set title gains a ">> " prefix; 3725 seconds is 1:02:05, and the digits keep only the last
    // two fields, 02:05.
    bar.setTitle(QStringLiteral("바다의 노래.mp3"));
    bar.setPosition(3725);
    EXPECT_EQ(bar.titleText(), QStringLiteral(">> 바다의 노래.mp3"));
    EXPECT_EQ(bar.timeDigits(), QStringLiteral("02:05"));
}

TEST_F(AudioModeBarTest, ThePlaySlotShowsPauseWhilePlayingAndPlayAfterAClick) {
    bar.setPlaybackState(PlaybackState::Playing);
    // Asking what lies at the play button's centre answers PauseButton: while playing, pause takes
    // the play slot.
    EXPECT_EQ(bar.buttonAt(centre(Bar::PlayButton)), Bar::PauseButton);
    EXPECT_EQ(shownAt(Bar::PauseButton), imageOnBody("t_pause_n.bmp"));

    QSignalSpy pause(&bar, &Bar::pauseRequested);
    // The reselect spy checks that pausing does not ask for the picture again, unlike play from
    // idle and stop.
    QSignalSpy reselect(&bar, &Bar::pictureReselectRequested);
    click(Bar::PauseButton);
    EXPECT_EQ(pause.size(), 1);
    EXPECT_EQ(reselect.size(), 0);
    // Paused comes from the fixture's wiring, not from the bar on its own.
    EXPECT_EQ(bar.playbackState(), PlaybackState::Paused);
    EXPECT_EQ(shownAt(Bar::PlayButton), imageOnBody("t_play_n.bmp"));
}

TEST_F(AudioModeBarTest, PlayFromIdleAndStopReselectThePicture) {
    QSignalSpy play(&bar, &Bar::playRequested);
    QSignalSpy stop(&bar, &Bar::stopRequested);
    QSignalSpy reselect(&bar, &Bar::pictureReselectRequested);
    click(Bar::PlayButton);  // idle: play, then re-select
    EXPECT_EQ(play.size(), 1);
    EXPECT_EQ(reselect.size(), 1);
    // The first click left the state Playing through the fixture's wiring; this sets Paused
    // directly so the next play comes from a paused state.
    bar.setPlaybackState(PlaybackState::Paused);
    click(Bar::PlayButton);  // paused: play only
    EXPECT_EQ(play.size(), 2);
    EXPECT_EQ(reselect.size(), 1);
    click(Bar::StopButton);
    EXPECT_EQ(stop.size(), 1);
    EXPECT_EQ(reselect.size(), 2);
}

TEST_F(AudioModeBarTest, AButtonActsOnlyWhenReleasedOverIt) {
    bar.setPlaybackState(PlaybackState::Playing);
    QSignalSpy stop(&bar, &Bar::stopRequested);
    QSignalSpy pause(&bar, &Bar::pauseRequested);
    QSignalSpy reselect(&bar, &Bar::pictureReselectRequested);
    // Captured before the press, so the test can check that the release restores exactly this
    // picture.
    const QImage released = shownAt(Bar::StopButton);

    QTest::mousePress(&bar, Qt::LeftButton, {}, centre(Bar::StopButton));
    EXPECT_EQ(bar.pressedButton(), Bar::StopButton);
    EXPECT_EQ(shownAt(Bar::StopButton), imageOnBody("t_stop_p.bmp"));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(200, 5));  // outside it
    // Releasing anywhere clears the pressed button and its pressed image.
    EXPECT_EQ(bar.pressedButton(), Bar::NoButton);
    EXPECT_EQ(shownAt(Bar::StopButton), released);

    // Pressed on stop and released on pause: neither acts.
    QTest::mousePress(&bar, Qt::LeftButton, {}, centre(Bar::StopButton));
    // Press and release must land on the same button for it to act; here they fall on different
    // buttons.
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, centre(Bar::PauseButton));
    // Summed, so any one of the three signals firing fails the test.
    EXPECT_EQ(stop.size() + pause.size() + reselect.size(), 0);
    EXPECT_EQ(bar.playbackState(), PlaybackState::Playing);
}

TEST_F(AudioModeBarTest, SoundButtonTogglesMuteAndShowsTheMutedImage) {
    QSignalSpy mute(&bar, &Bar::muteToggleRequested);
    click(Bar::SoundButton);
    EXPECT_EQ(mute.size(), 1);
    // The mute signal is only a request; the muted image appears once setMuted(true) is called, as
    // the window would do.
    bar.setMuted(true);
    EXPECT_EQ(shownAt(Bar::SoundButton), imageOnBody("b_snd_m.bmp"));
}

TEST_F(AudioModeBarTest, SlidersActOnlyOnLoadedAndAudibleMedia) {
    QSignalSpy seek(&bar, &Bar::seekRequested);
    QSignalSpy volume(&bar, &Bar::volumeRequested);
    // Duration 300 leaves the time slider room to move, so a page step would change it if it were
    // accepted.
    bar.setDuration(300);
    bar.setVolume(6000);

    // Nothing loaded: the time slider goes back to 0 and the volume slider to the volume.
    bar.timeSlider()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    bar.volumeSlider()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // Idle: the steps are undone, so the time slider stays at 0 and the volume at 6000.
    EXPECT_EQ(bar.timeSlider()->value(), 0);
    EXPECT_EQ(bar.volumeSlider()->value(), 6000);

    // Playing but muted: the volume slider still refuses to move.
    bar.setPlaybackState(PlaybackState::Playing);
    bar.setMuted(true);
    bar.volumeSlider()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(bar.volumeSlider()->value(), 6000);
    EXPECT_EQ(seek.size() + volume.size(), 0);

    bar.setMuted(false);
    bar.volumeSlider()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_EQ(volume.size(), 1);
    // 6000 plus one page step gives 6500; the signal carries the new value, not the step.
    EXPECT_EQ(volume[0][0].toInt(), 6500);

    // While the handle is held, the tooltip follows its position: 125 seconds reads 00:02:05.
    bar.timeSlider()->setSliderDown(true);
    bar.timeSlider()->setSliderPosition(125);
    EXPECT_EQ(bar.timeSlider()->toolTip(), QStringLiteral("위치시간: 00:02:05"));
    // The seek is sent only on release, carrying the held position.
    bar.timeSlider()->setSliderDown(false);
    ASSERT_EQ(seek.size(), 1);
    EXPECT_EQ(seek[0][0].toInt(), 125);
}

TEST_F(AudioModeBarTest, TheWholeBarIsPaintedDownToItsLastRow) {
    const QImage shown = zt_test::render(&bar);
    const QRgb background = 0xFFDCDCDC;
    const QRgb strip = 0xFFE9E9E9;
    const QRgb body = 0xFFCAC8C8;  // 0xC8C8CA as a GDI colour
    // Column 0 is the background margin, row 5 lies in the top strip, and rows 16 to 58 are body.
    EXPECT_EQ(shown.pixel(0, 30), background);
    EXPECT_EQ(shown.pixel(5, 5), strip);
    EXPECT_EQ(shown.pixel(5, 16), body);
    EXPECT_EQ(shown.pixel(5, 58), body);
    // Rows 59 and 60 of the 61-pixel bar are background again, so the body stops at row 58.
    EXPECT_EQ(shown.pixel(5, 59), background);
    EXPECT_EQ(shown.pixel(5, 60), background);
}

}  // namespace
}  // namespace zt
