/*
 * Connects each bar to a recording playback object with connectToPlayback and pushes its state in
 * with showPlayback, then checks which operations the clicks reach and what the bars show. The
 * getter handed to connectToPlayback returns the same object every time. Each call is logged as a
 * string, so one vector comparison checks order and arguments together.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <vector>

#include "player/playback/null_playback.h"
#include "player/ui/audio_mode_bar.h"
#include "player/ui/bar_slider.h"
#include "player/ui/bar_wiring.h"
#include "player/ui/control_bar.h"
#include "player/ui/skin_button.h"
#include "ui_test_support.h"

namespace zt {
namespace {

// Playback operations that record the calls the bars cause and hold a settable state.
class RecordingPlayback : public NullPlaybackOperations {
  public:
    // Each override logs its call; log returns true so that openMedia reports success.
    bool openMedia(const QString&) override { return log("open"); }
    void play() override { log("play"); }
    void pause() override { log("pause"); }
    void stopPlayback(StopReason reason) override { log("stop " + std::to_string(int(reason))); }
    void seekBy(int s) override { log("seekBy " + std::to_string(s)); }
    void seekTo(int s) override { log("seekTo " + std::to_string(s)); }
    void changeVolume(int d) override {
        log("volume " + std::to_string(d));
        // Volume is the only state the calls change; loaded, playing and muted are set by the
        // tests.
        volume_ += d;
    }
    void toggleMute() override { log("mute"); }
    bool isLoaded() const override { return loaded; }
    bool isPlaying() const override { return playing; }
    bool isMuted() const override { return muted; }
    int volume() const override { return volume_; }

    // Public so a test can set the state that showPlayback reads.
    bool loaded = true;
    bool playing = true;
    bool muted = false;
    int volume_ = 5000;
    std::vector<std::string> calls;

  private:
    bool log(std::string call) {
        calls.push_back(std::move(call));
        return true;
    }
};

TEST(BarWiring, ControlBarButtonsReachThePlaybackOperations) {
    RecordingPlayback ops;
    ControlBar bar(zt_test::skin(), nullptr);
    bar.resize(900, ControlBar::kHeight);
    // ops is declared before bar, so it outlives the bar that holds this lambda.
    connectToPlayback(bar, [&ops]() -> PlaybackOperations& { return ops; });
    // 42 and 300 become the time slider's value and maximum; loaded and playing together give
    // Playing.
    showPlayback(bar, ops, 42, 300);
    EXPECT_EQ(bar.playbackState(), PlaybackState::Playing);

    // Play is clicked while Playing, so it logs pause; the volume page step logs a delta of 500.
    for (int b : {ControlBar::Prev, ControlBar::Next, ControlBar::Play, ControlBar::Stop,
                  ControlBar::Sound}) {
        QTest::mouseClick(bar.button(b), Qt::LeftButton);
    }
    bar.volumeSlider()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const std::vector<std::string> expected = {"seekBy -10", "seekBy 10", "pause",
                                               "stop 1",     "mute",      "volume 500"};
    EXPECT_EQ(ops.calls, expected);
    EXPECT_EQ(bar.timeSlider()->value(), 42);
    EXPECT_EQ(bar.timeSlider()->maximum(), 300);
}

TEST(BarWiring, AudioBarFollowsTheOperationsState) {
    RecordingPlayback ops;
    ops.loaded = false;
    ops.playing = false;
    AudioModeBar bar(zt_test::skin(), nullptr);
    connectToPlayback(bar, [&ops]() -> PlaybackOperations& { return ops; });
    showPlayback(bar, ops, 99, 300);
    // Not loaded gives Idle, and the digits stay at 00:00 although the position is 99.
    EXPECT_EQ(bar.playbackState(), PlaybackState::Idle);
    EXPECT_EQ(bar.timeDigits(), QStringLiteral("00:00"));

    // Stop reaches stopPlayback even while idle.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.buttonRect(AudioModeBar::StopButton).center());
    ops.loaded = ops.playing = true;
    showPlayback(bar, ops, 99, 300);
    // After a loaded, playing state is shown, the play slot holds pause, so a click inside
    // PauseButton's rectangle logs pause; 99 seconds shows as 01:39.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.buttonRect(AudioModeBar::PauseButton).center());
    const std::vector<std::string> expected = {"stop 1", "pause"};
    EXPECT_EQ(ops.calls, expected);
    EXPECT_EQ(bar.timeDigits(), QStringLiteral("01:39"));
}

}  // namespace
}  // namespace zt
