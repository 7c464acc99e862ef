// The bars learn what playback does from the router's one change notice: every operation that
// goes through the router shows on both bars, and audio mode's small play list keeps up with
// the list while it is shown.
#include "player/ui/playback_bars.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include "player/playback/null_playback.h"
#include "player/playback/playback_router.h"
#include "player/playback/playlist/playlist_model.h"
#include "player/ui/audio_list_popup.h"
#include "player/ui/audio_mode_bar.h"
#include "player/ui/bar_slider.h"
#include "player/ui/control_bar.h"
#include "ui_test_support.h"

namespace zt {
namespace {

// Local playback as far as the bars can see it: loaded, playing, volume and mute.
class StatePlayback : public NullPlaybackOperations {
  public:
    // Opening always succeeds and starts playing; play starts only if something is loaded.
    bool openMedia(const QString&) override { return loaded = playing = true; }
    void play() override { playing = loaded; }
    void pause() override { playing = false; }
    void stopPlayback(zt::StopReason) override { loaded = playing = false; }
    // The level is kept between 0 and 10000.
    void changeVolume(int delta) override { level = std::clamp(level + delta, 0, 10000); }
    void toggleMute() override { muted = !muted; }
    bool isLoaded() const override { return loaded; }
    bool isPlaying() const override { return playing; }
    bool isMuted() const override { return muted; }
    int volume() const override { return level; }

    bool loaded = false;
    bool playing = false;
    bool muted = false;
    int level = 10000;
};

// Builds a playlist entry from a name, with its path under /media/ and the third field true.
PlaylistEntry entry(const char* name) {
    return {name, std::string("/media/") + name, true};
}

class PlaybackBarsTest : public ::testing::Test {
  protected:
    PlaybackBarsTest() {
        // The router forwards operations to local; its single change notice is counted and
        // refreshes the bars, so each test sees how many notices one operation raises.
        router.setLocal(&local);
        router.changed = [this] {
            ++notices;
            bars.refresh();
        };
    }

    QWidget owner;
    ControlBar controlBar{zt_test::skin(), &owner};
    AudioModeBar audioBar{zt_test::skin(), &owner};
    AudioListPopup audioList{&owner};
    PlaylistModel list;
    StatePlayback local;
    PlaybackRouter router;
    // The times callback always reports 3 and 6, so the time slider shows 3 whenever something is
    // loaded.
    PlaybackBars bars{controlBar, audioBar, audioList,
                      router,     list,     [] {
                          return PlaybackBars::Times{3, 6}; }};
    int notices = 0;
};

TEST_F(PlaybackBarsTest, EachOperationThroughTheRouterShowsOnBothBarsWithOneNotice) {
    const struct {
        const char* what;
        std::function<void(PlaybackOperations&)> run;
        PlaybackState state;
        int volume;
        int notices;  // a step that changes nothing tells nothing
    } steps[] = {
        {"open", [](auto& p) { p.openMedia("a.ogg"); }, PlaybackState::Playing, 10000, 1},
        {"pause", [](auto& p) { p.pause(); }, PlaybackState::Paused, 10000, 1},
        {"volume", [](auto& p) { p.changeVolume(-2500); }, PlaybackState::Paused, 7500, 1},
        {"wheel", [](auto& p) { p.wheelStep(-120); }, PlaybackState::Paused, 7000, 1},
        {"play", [](auto& p) { p.play(); }, PlaybackState::Playing, 7000, 1},
        {"mute", [](auto& p) { p.toggleMute(); }, PlaybackState::Playing, 7000, 1},
        {"muted wheel", [](auto& p) { p.wheelStep(120); }, PlaybackState::Playing, 7000, 0},
        {"stop", [](auto& p) { p.stopPlayback(zt::StopReason::Stop); }, PlaybackState::Idle, 7000,
         1},
    };
    // Steps run in order on one router, so each starts where the last left off: 10000 less 2500 is
    // 7500, and a wheel notch of -120 takes off another 500, leaving 7000.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const int before = notices;
        // The operation goes through the router, not straight to local, so the router decides
        // whether to notify.
        step.run(router);
        // The muted wheel step changes nothing, so it raises no notice and the volume stays at
        // 7000.
        EXPECT_EQ(notices, before + step.notices);
        EXPECT_EQ(controlBar.playbackState(), step.state);
        EXPECT_EQ(audioBar.playbackState(), step.state);
        EXPECT_EQ(controlBar.volumeSlider()->value(), step.volume);
        EXPECT_EQ(audioBar.volumeSlider()->value(), step.volume);
        // Idle shows 0 on the time slider; any other state shows the callback's 3.
        EXPECT_EQ(controlBar.timeSlider()->value(), step.state == PlaybackState::Idle ? 0 : 3);
    }
}

TEST_F(PlaybackBarsTest, TheAudioListKeepsUpWithTheListOnlyWhileShown) {
    list.assign({entry("a.ogg"), entry("b.ogg")});
    list.setCurrentIndex(0);
    // The first rectangle is the audio bar's 380 by 61 place and the second the area around it;
    // showing the popup fills it from the list.
    bars.toggleAudioList(QRect(100, 100, 380, 61), QRect(0, 0, 800, 600));
    ASSERT_TRUE(audioList.isVisible());
    ASSERT_EQ(audioList.list()->count(), 2);
    EXPECT_EQ(audioList.list()->currentRow(), 0);

    // The list moves on and grows: the next notice shows it.
    list.append(entry("c.ogg"));
    list.setCurrentIndex(1);
    // Changing the model alone does not update the popup; the router's notice does, through
    // bars.refresh.
    router.notifyChanged();
    ASSERT_EQ(audioList.list()->count(), 3);
    // Each row shows its number from 1, then the name.
    EXPECT_EQ(audioList.list()->item(2)->text(), QStringLiteral("3. c.ogg"));
    EXPECT_EQ(audioList.list()->currentRow(), 1);

    // Hidden, it is left alone until it is shown again.
    bars.toggleAudioList(QRect(), QRect());
    ASSERT_FALSE(audioList.isVisible());
    list.append(entry("d.ogg"));
    router.notifyChanged();
    // While hidden, the notice leaves it at three rows.
    EXPECT_EQ(audioList.list()->count(), 3);
    bars.toggleAudioList(QRect(100, 100, 380, 61), QRect(0, 0, 800, 600));
    // Showing it again fills it from the current list: four rows.
    EXPECT_EQ(audioList.list()->count(), 4);
}

}  // namespace
}  // namespace zt
