// Local playback through real pipelines on generated media: opening and routing, pictures in
// the pane, seeking, volume, A-B repeat, end of media and bad input.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTcpServer>
#include <QTimer>

#include <filesystem>

#include "playback_test_support.h"
#include "player/playback/graph_player.h"
#ifdef ZT_HAVE_CAPTREL
#include "caption_filter/captrel_overlay.h"
#endif
#include "player/playback/ogg_stream_player.h"
#include "player/playback/overlay_graph_player.h"
#include "player/playback/playback_controller.h"
#include "player/playback/video_pane.h"

namespace zt {
namespace {

using test::BoxRecorder;
using test::FakeHost;
using test::mediaPath;
using test::waitUntil;

// Prefix of the cannot-play box text; tests compare with startsWith because the box may carry more
// text after this prefix.
const QString kCannotPlayStart = QStringLiteral("미디어 파일을 재생할 수 없습니다.");

// Each test gets a fresh recorder, host, 640x480 pane and controller. Members are built in
// declaration order and destroyed in reverse, so the pane and host exist before the controller
// that takes them by reference and outlive it.
class PlaybackMedia : public ::testing::Test {
  protected:
    // Runs once for the whole suite, before the first test, so the application object and the
    // generated media folder are ready for every test.
    static void SetUpTestSuite() {
        test::ensureApplication();
        test::mediaFolder();
    }

    // Filter mode is on by default, so plain files such as .avi route to the graph player without
    // overlay unless a test switches the mode off.
    void SetUp() override {
        pane.resize(640, 480);
        pane.setFilterMode(true);
        pane.show();
    }

    // Waits until the player reports `second` (paused seeks settle asynchronously).
    bool positionReaches(int second) {
        // Integer division truncates to whole seconds, so 3999 ms counts as 3; polls for up to
        // 5000 ms and is false if no player is loaded by then.
        return waitUntil(
            [&] {
                return pane.player() && pane.player()->getPositionMs() / 1000 == qint64(second);
            },
            5000);
    }

    // Pauses, then seeks to `second` and waits for it.
    void pauseAt(int second) {
        // Only pauses a playing media, so a media already paused stays paused while the seek runs.
        if (controller.isPlaying()) {
            controller.pause();
        }
        // ASSERT inside a void helper only returns from the helper, but the failure is still
        // recorded on the test.
        controller.seekTo(second);
        ASSERT_TRUE(positionReaches(second)) << second;
    }

    // Returns the pane's current message, already wrapped in brackets, or an empty string once it
    // has expired.
    QString paneMessage() const { return pane.onScreenMessage(); }

    BoxRecorder boxes;
    FakeHost host;
    VideoPane pane;
    // Controller and pane share the one fake host, so titles, statuses and end notices of every
    // call land in the same recorder.
    PlaybackController controller{pane, host, 10000};
};

// Opening demo.avi must show no box, set the title with the file name, and post a preparing status
// first and the media name last. Local state 1 is the playing state (pause gives 2, idle gives 0);
// the clip lasts 6 s at 320x240.
TEST_F(PlaybackMedia, OpensAVideoAndPaintsItsPictures) {
    ASSERT_TRUE(controller.openMedia(mediaPath("demo.avi")));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(host.title, "진타로(ZINTARO)-demo.avi");
    EXPECT_EQ(host.statuses.front(), "시스템|미디어 재생을 준비중입니다...");
    EXPECT_EQ(host.statuses.back(), "미디어|demo.avi");
    EXPECT_TRUE(controller.localMode());
    EXPECT_EQ(pane.localState(), 1);
    EXPECT_EQ(pane.durationSec(), 6);
    EXPECT_EQ(pane.nativeWidth(), 320);
    EXPECT_EQ(pane.nativeHeight(), 240);
    // Waits for real frames to pass through the pipeline; opening alone does not guarantee any
    // picture has been painted yet.
    ASSERT_TRUE(waitUntil([&] { return pane.framesShown() >= 10; }, 5000));

    // The frame keeps the native 320x240 size whatever the pane size; scaling happens only when
    // painting.
    const QImage frame = pane.currentFrame();
    ASSERT_EQ(frame.size(), QSize(320, 240));
    // BGRx with an opaque padding byte, so the raster engine may copy it as is.
    EXPECT_EQ(frame.constBits()[3], 0xff);
    // The same picture is what a capture gets, without a copy of its pixels.
    EXPECT_EQ(pane.player()->lastFrame().constBits(), frame.constBits());
    // 640x480 holds 320x240 exactly: the picture fills the pane.
    EXPECT_EQ(pane.pictureRect(), QRect(0, 0, 640, 480));
    // Point (320, 100) lies inside the picture rect; a non-black pixel there shows a frame was
    // painted, not only the background.
    const QImage shown = pane.grab().toImage();
    EXPECT_NE(shown.pixelColor(320, 100), QColor(Qt::black));

    // Asks the host to resize to the native picture size, recorded as the pair 320x240.
    controller.sizeToNative();
    EXPECT_EQ(host.resized, std::make_pair(320, 240));
}

// In 800x400 the height limits a 4:3 picture: 400 * 4 / 3 = 533.3 gives a width of 533, and (800 -
// 533) / 2 = 133.5 gives a left edge of 133.
TEST_F(PlaybackMedia, WideOrStretchedPaneLaysOutThePicture) {
    pane.resize(800, 400);
    ASSERT_TRUE(controller.openMedia(mediaPath("demo.avi")));
    EXPECT_EQ(pane.pictureRect(), QRect(133, 0, 533, 400));
    // Stretch ignores the proportions, so the picture then covers the whole 800x400 pane.
    controller.toggleStretch();
    EXPECT_EQ(pane.pictureRect(), QRect(0, 0, 800, 400));
}

// demo.avi lasts 6 s. From 3 s, a relative seek of -10 would reach -7 and clamps to 0.
TEST_F(PlaybackMedia, SeeksClampAtBothEnds) {
    ASSERT_TRUE(controller.openMedia(mediaPath("demo.avi")));
    pauseAt(3);
    controller.seekBy(-10);
    EXPECT_TRUE(positionReaches(0));
    EXPECT_EQ(paneMessage(), "[ 영상위치이동 : 00:00:00 ]");
    // 5 s before the end + 10 s lands exactly on the duration.
    pauseAt(1);
    controller.seekBy(10);
    // The end position is read at once, without positionReaches, unlike the seeks that land on 0.
    EXPECT_EQ(controller.positionSec(), 6);
    EXPECT_EQ(paneMessage(), "[ 영상위치이동 : 00:00:06 ]");
    // Absolute seeks clamp the same way: -4 lands on 0 and 99 lands on the 6 s duration.
    controller.seekTo(-4);
    EXPECT_TRUE(positionReaches(0));
    controller.seekTo(99);
    EXPECT_EQ(controller.positionSec(), 6);
}

// Both MPEG audio files route to the graph player as sound files and are checked the same way.
TEST_F(PlaybackMedia, MpegAudioFilesShowTheirLengthAndSeek) {
    for (const char* name : {"tone.mp3", "tone.mp2"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(controller.openMedia(mediaPath(name)));
        // Without a length header the length is known once a little has been read; the
        // playback tick shows the position moving on within it.
        EXPECT_TRUE(waitUntil(
            [&] {
                // The poll drives the controller's tick itself so that both position and duration
                // refresh; the tone is expected to last 4 s.
                controller.tick();
                return controller.positionSec() >= 1 && pane.durationSec() == 4;
            },
            3000));
        // From at least 1 s, +10 clamps to the 4 s length.
        controller.seekBy(+10);
        EXPECT_EQ(controller.positionSec(), 4);
        pauseAt(2);
        controller.seekBy(-10);
        EXPECT_TRUE(positionReaches(0));
        // Stops each file so the next one in the loop opens from idle.
        controller.stopPlayback(StopReason::Stop);
    }
}

// A flushing seek while pictures flow: the picture path keeps working (and no critical warning
// of the media framework, which ends a media test).
TEST_F(PlaybackMedia, SeeksWhilePlayingKeepThePicturesComing) {
    ASSERT_TRUE(controller.openMedia(mediaPath("demo.avi")));
    for (const int second : {3, 1, 4}) {
        // Waits for five frames first, so each seek happens while pictures are flowing.
        ASSERT_TRUE(waitUntil([&] { return pane.framesShown() >= 5; }, 5000));
        const qint64 before = pane.framesShown();
        controller.seekTo(second);
        // Five further frames after the seek prove the picture path survived the flush.
        ASSERT_TRUE(waitUntil([&] { return pane.framesShown() >= before + 5; }, 5000)) << second;
        auto* player = static_cast<GraphPlayer*>(pane.player());
        // Frame times are in nanoseconds: seeking to 3 gives at least 3000000000. The qint64 cast
        // keeps 4 * 1000000000 from overflowing int.
        EXPECT_GE(player->lastFramePts(), qint64(second) * 1000000000) << second;
    }
}

// With nothing loaded, seeks leave the position at 0 and the volume reads back as the minimum
// -10000.
TEST_F(PlaybackMedia, SeekOrVolumeWithNothingLoadedDoesNothing) {
    controller.seekBy(10);
    controller.seekTo(5);
    EXPECT_EQ(controller.positionSec(), 0);
    controller.changeVolume(-500);
    EXPECT_EQ(controller.readVolume(), -10000);
    // Play with nothing loaded asks the host for the play list exactly once.
    controller.play();
    EXPECT_EQ(host.playListRequests, 1);
}

// readVolume uses the -10000..0 scale and volume() the 0..10000 scale: reading -5000 stores 5000,
// shown as 50%.
TEST_F(PlaybackMedia, VolumeFollowsTheCurveAndIsReadBack) {
    ASSERT_TRUE(controller.openMedia(mediaPath("demo.avi")));
    // Volume is checked only once the graph has found an audio track.
    ASSERT_TRUE(
        waitUntil([&] { return static_cast<GraphPlayer*>(pane.player())->hasAudio(); }, 3000));
    EXPECT_EQ(controller.readVolume(), 0);
    controller.changeVolume(500);  // stays at the top
    EXPECT_EQ(controller.volume(), 10000);
    EXPECT_EQ(paneMessage(), "[ 볼륨조정 : 100% ]");
    controller.changeVolume(-5000);
    EXPECT_EQ(controller.readVolume(), -5000);
    EXPECT_EQ(controller.volume(), 5000);
    EXPECT_EQ(paneMessage(), "[ 볼륨조정 : 50% ]");
    // Muting reads back -10000, which is not taken as the new volume.
    controller.toggleMute();
    EXPECT_EQ(controller.readVolume(), -10000);
    EXPECT_EQ(controller.volume(), 5000);
    controller.toggleMute();
    EXPECT_EQ(controller.readVolume(), -5000);
    // From 5000, ten steps of -500 reach 0; the other twenty clamp there.
    for (int i = 0; i < 30; ++i) {
        controller.changeVolume(-500);
    }
    EXPECT_EQ(controller.volume(), 0);
}

// The picture is converted straight into a 32-bit device at the painter's offset and scale;
// any other device gets it through the painter. Both must show the same pixels in the same place,
// at the device's own resolution.
TEST_F(PlaybackMedia, DirectAndPainterPathsPaintTheSamePicture) {
    // Pausing keeps one frame on screen, so both renders below see the same picture; the pause
    // message is what the row skip below avoids.
    ASSERT_TRUE(controller.openMedia(mediaPath("demo.avi")));
    ASSERT_TRUE(waitUntil([&] { return pane.framesShown() >= 3; }, 5000));
    controller.pause();
    // Ratio 1 and 2 check logical and device pixels; each image is 20 px wider and taller than the
    // pane in logical units, times the ratio.
    for (const int ratio : {1, 2}) {
        const QPoint offset(7, 5);
        const QSize size = (pane.size() + QSize(20, 20)) * ratio;
        // RGB32 takes the direct conversion path; the RGB888 image below takes the painter path
        // and is converted to RGB32 only for comparison.
        QImage direct(size, QImage::Format_RGB32);
        direct.setDevicePixelRatio(ratio);
        direct.fill(Qt::green);
        pane.render(&direct, offset);
        QImage painted(size, QImage::Format_RGB888);
        painted.setDevicePixelRatio(ratio);
        painted.fill(Qt::green);
        pane.render(&painted, offset);
        painted = painted.convertToFormat(QImage::Format_RGB32);

        // The picture rect is in pane coordinates; moving it by the render offset gives its place
        // in the image, 640x480 at (7, 5).
        const QRect picture = pane.pictureRect().translated(offset);
        ASSERT_EQ(picture, QRect(7, 5, 640, 480));
        // Scaled by the ratio into device pixels: at ratio 2 the picture starts at (14, 10) and
        // spans 1280x960.
        const QRect pixels(picture.topLeft() * ratio, picture.size() * ratio);
        int differing = 0;
        // Below the pause message, whose text is smoothed per device format.
        for (int y = pixels.top() + 48 * ratio; y <= pixels.bottom(); y += 7) {
            // Samples every 7th pixel in both directions, enough to catch a shift or scale
            // mismatch without comparing every pixel.
            for (int x = pixels.left(); x <= pixels.right(); x += 7) {
                differing += direct.pixel(x, y) != painted.pixel(x, y);
            }
        }
        EXPECT_EQ(differing, 0) << "ratio " << ratio;
        EXPECT_NE(direct.pixelColor(pixels.center()), QColor(Qt::black)) << "ratio " << ratio;
        // Nothing is written outside the widget's place.
        EXPECT_EQ(direct.pixelColor(3, 3), QColor(Qt::green));
        EXPECT_EQ(direct.pixelColor(pixels.right() + 5, pixels.bottom() + 5), QColor(Qt::green));
        EXPECT_EQ(direct.pixelColor(pixels.left() - 1, pixels.center().y()), QColor(Qt::green));
    }
}

// Pause gives state 2 with its message, play gives state 1; a second play stays in state 1 rather
// than toggling.
TEST_F(PlaybackMedia, PauseAndResumeShowTheirMessages) {
    ASSERT_TRUE(controller.openMedia(mediaPath("demo.avi")));
    controller.pause();
    EXPECT_EQ(pane.localState(), 2);
    EXPECT_EQ(paneMessage(), "[ 일시정지 ]");
    controller.play();
    EXPECT_EQ(pane.localState(), 1);
    EXPECT_EQ(paneMessage(), "[ 재생시작 ]");
    controller.play();  // play while playing keeps playing
    EXPECT_EQ(pane.localState(), 1);
    // Space over the pane toggles too.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // The key event goes straight to the pane, so the pane itself turns Space into a pause.
    QCoreApplication::sendEvent(&pane, &space);
    EXPECT_EQ(pane.localState(), 2);
    EXPECT_EQ(paneMessage(), "[ 일시정지 ]");
}

// An end mark without a start mark, or turning repeat on without marks, each shows an error box
// instead of acting.
TEST_F(PlaybackMedia, RepeatMarksFollowTheirRules) {
    ASSERT_TRUE(controller.openMedia(mediaPath("demo.avi")));
    controller.markRepeatEnd();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "시작위치를 먼저 설정해주세요.");
    EXPECT_EQ(boxes.boxes[0].title, "에러");
    controller.toggleRepeat();
    EXPECT_EQ(boxes.boxes.back().text, "반복할 구간위치를 먼저 설정해주세요.");

    // The start is marked at 3 s and the end at 1 s: the end is stored but rejected with a box
    // asking for both marks again.
    pauseAt(3);
    controller.markRepeatStart();
    EXPECT_EQ(paneMessage(), "[ 반복구간 시작설정 : 00:00:03 ]");
    pauseAt(1);
    controller.markRepeatEnd();
    EXPECT_EQ(boxes.boxes.back().text,
              "위치 지정이 잘못되었습니다. 다시 (시작/끝) 위치를 설정해 주세요.");
    EXPECT_EQ(controller.repeatEnd(), 1);  // the wrong end stays stored...
    controller.toggleRepeat();             // ...but cannot switch repeating on
    EXPECT_FALSE(controller.repeatOn());

    // An end at the same second as the start is accepted and switches repeating on.
    pauseAt(3);
    controller.markRepeatEnd();
    EXPECT_TRUE(controller.repeatOn());
    EXPECT_EQ(controller.repeatEnd(), 3);
    EXPECT_EQ(paneMessage(), "[ 반복구간 끝설정 : 00:00:03 ]");

    // At 5 s the position is past the 3 s end, so one tick jumps back to the start mark and shows
    // the range.
    pauseAt(5);
    controller.tick();
    EXPECT_TRUE(positionReaches(3));
    EXPECT_EQ(paneMessage(), "[ 반복구간 : (00:00:03) ~ (00:00:03) ]");

    controller.toggleRepeat();
    EXPECT_FALSE(controller.repeatOn());
    EXPECT_EQ(paneMessage(), "[ 반복구간 플레이 종료. ]");
    const size_t errors = boxes.boxes.size();
    // Stopping resets both marks to -1 and shows no further box.
    controller.stopPlayback(StopReason::Stop);
    EXPECT_EQ(controller.repeatStart(), -1);
    EXPECT_EQ(controller.repeatEnd(), -1);
    EXPECT_EQ(boxes.boxes.size(), errors);
}

// For a sound-only file the repeat notice appears as an information box with a confirm title, not
// as a pane message.
TEST_F(PlaybackMedia, RepeatNoticesOfASoundFileAreBoxes) {
    ASSERT_TRUE(controller.openMedia(mediaPath("tone.wav")));
    controller.markRepeatStart();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "반복구간 시작설정 : 00:00:00");
    EXPECT_EQ(boxes.boxes[0].title, "확인");
    EXPECT_EQ(boxes.boxes[0].icon, platform::MessageIcon::Information);
}

// The 10 s wait covers the tone's full length; at its end the host is told once, the player is
// released and the last state sent to the host is false.
TEST_F(PlaybackMedia, EndOfMediaReturnsToIdleAndMovesOn) {
    ASSERT_TRUE(controller.openMedia(mediaPath("tone.wav")));
    EXPECT_TRUE(pane.audioOnly());
    ASSERT_TRUE(waitUntil([&] { return host.ended == 1; }, 10000));
    EXPECT_FALSE(controller.isLoaded());
    EXPECT_EQ(pane.localState(), 0);
    EXPECT_EQ(pane.player(), nullptr);
    EXPECT_FALSE(host.states.back());
}

// The clip is 160 px wide; over 20 painted frames show that pictures flowed until the end.
TEST_F(PlaybackMedia, WebmPlaysToTheEnd) {
    ASSERT_TRUE(controller.openMedia(mediaPath("clip.webm")));
    EXPECT_EQ(pane.nativeWidth(), 160);
    ASSERT_TRUE(waitUntil([&] { return host.ended == 1; }, 10000));
    EXPECT_GT(pane.framesShown(), 20);
    EXPECT_FALSE(controller.isLoaded());
}

// Title and artist come from the file's tags, each with its label prefix; the stream lasts 3 s.
TEST_F(PlaybackMedia, OggStreamPlayerWithTagsPauseResumeAndEnd) {
    ASSERT_TRUE(controller.openMedia(mediaPath("song.ogg")));
    auto* ogg = dynamic_cast<OggStreamPlayer*>(pane.player());
    ASSERT_NE(ogg, nullptr);
    EXPECT_EQ(ogg->titleInfo(), "곡명 : 노래");
    EXPECT_EQ(ogg->artistInfo(), "가수 : 가수");
    EXPECT_EQ(pane.durationSec(), 3);
    controller.changeVolume(-5000);
    // The stream player stores volume as 0..255 levels, one level being about 39 units, so a set
    // value reads back within 20.
    EXPECT_NEAR(controller.readVolume(), -5000, 20);
    const int stored = controller.volume();
    // A change of 0 re-applies the read-back value; because the level scale is stable on a second
    // round trip, the stored volume is unchanged.
    controller.changeVolume(0);  // re-applying what was read back loses nothing
    EXPECT_EQ(controller.volume(), stored);

    ASSERT_TRUE(waitUntil([&] { return ogg->getPositionMs() >= 500; }, 3000));
    controller.pause();
    const qint64 pausedAt = ogg->getPositionMs();
    EXPECT_GE(pausedAt, 500);
    controller.play();
    EXPECT_EQ(pane.localState(), 1);
    // Resuming re-applies the stored volume: its read-back equals the stored value moved to the
    // -10000..0 scale.
    EXPECT_NEAR(controller.readVolume(), stored - 10000, 1);
    ASSERT_TRUE(waitUntil([&] { return host.ended == 1; }, 10000));
    EXPECT_FALSE(controller.isLoaded());
}

// The copy is removed while paused; play then shows one error box and the pane stays paused.
TEST_F(PlaybackMedia, OggResumeAfterTheFileWentAwayShowsItsBox) {
    const QString copy = test::mediaFolder() + "/gone.ogg";
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(mediaPath("song.ogg"), copy));
    ASSERT_TRUE(controller.openMedia(copy));
    controller.pause();
    ASSERT_TRUE(QFile::remove(copy));
    controller.play();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "음악파일이 잘못되었습니다. \n(오류위치 : m_ControlOGG)");
    EXPECT_EQ(boxes.boxes[0].title, "오류");
    EXPECT_EQ(pane.localState(), 2);  // still paused, nothing plays
    // Stop still returns to idle after the failed resume.
    controller.stopPlayback(StopReason::Stop);
    EXPECT_EQ(pane.localState(), 0);
}

// A wheel delta of 120 is one step of 500: -120 lowers 10000 to 9500.
TEST_F(PlaybackMedia, WheelStepsChangeTheVolumeUnlessMuted) {
    ASSERT_TRUE(controller.openMedia(mediaPath("demo.avi")));
    ASSERT_TRUE(
        waitUntil([&] { return static_cast<GraphPlayer*>(pane.player())->hasAudio(); }, 3000));
    controller.wheelStep(-120);
    EXPECT_EQ(controller.volume(), 9500);
    controller.wheelStep(-60);  // less than a step
    EXPECT_EQ(controller.volume(), 9500);
    // +240 is two steps, +1000, and clamps at 10000; while muted, wheel steps leave the volume
    // alone.
    controller.wheelStep(240);
    EXPECT_EQ(controller.volume(), 10000);
    controller.toggleMute();
    controller.wheelStep(-120);
    EXPECT_EQ(controller.volume(), 10000);
}

// Builds an Ogg Vorbis file without tags by running gst-launch-1.0 through std::system; a non-zero
// exit fails the test.
TEST_F(PlaybackMedia, OggWithoutTagsIsUnknown) {
    const QString plain = test::mediaFolder() + "/plain.ogg";
    ASSERT_EQ(std::system(("gst-launch-1.0 -q audiotestsrc num-buffers=20 ! audioconvert ! "
                           "vorbisenc ! oggmux ! filesink location=" +
                           plain.toStdString())
                              .c_str()),
              0);
    // With no tags the media info is the unknown text.
    ASSERT_TRUE(controller.openMedia(plain));
    EXPECT_EQ(controller.mediaInfo(), "알수없음");
}

// An .avi copy renamed with an upper-case .RAM extension forces the overlay player even in filter
// mode.
TEST_F(PlaybackMedia, RamFileGoesToOverlayMode) {
    const QString ram = test::mediaFolder() + "/movie.RAM";
    QFile::remove(ram);
    ASSERT_TRUE(QFile::copy(mediaPath("demo.avi"), ram));
    std::vector<PlayerKind> asked;
    // The factory records each player kind the pane asks for and builds the real player of that
    // kind.
    pane.setPlayerFactory([&](PlayerKind kind, QWidget* owner) -> std::unique_ptr<MediaPlayerBase> {
        asked.push_back(kind);
        if (kind == PlayerKind::OverlayGraph) {
            return std::make_unique<OverlayGraphPlayer>(owner);
        }
        return std::make_unique<GraphPlayer>(owner);
    });
    ASSERT_TRUE(controller.openMedia(ram));
    // Exactly one player is asked for; in overlay mode captions are not filtered into the picture.
    EXPECT_EQ(asked, std::vector<PlayerKind>{PlayerKind::OverlayGraph});
    EXPECT_TRUE(pane.overlayMode());
    EXPECT_FALSE(pane.player()->filterCaptions());
}

// An overlay player whose graph cannot be built.
class BrokenOverlayPlayer : public OverlayGraphPlayer {
  public:
    using OverlayGraphPlayer::OverlayGraphPlayer;
    // Reporting failure here makes the overlay player's open fail.
    bool addSpecialFilter() override { return false; }
};

// With filter mode off, .avi first asks for the overlay player; when it fails, the pane falls back
// to the graph player without any box and filters captions into the picture.
TEST_F(PlaybackMedia, FailedOverlayOpenFallsBackToCaptionsInThePicture) {
    pane.setFilterMode(false);
    std::vector<PlayerKind> asked;
    pane.setPlayerFactory([&](PlayerKind kind, QWidget* owner) -> std::unique_ptr<MediaPlayerBase> {
        asked.push_back(kind);
        if (kind == PlayerKind::OverlayGraph) {
            return std::make_unique<BrokenOverlayPlayer>(owner);
        }
        return std::make_unique<GraphPlayer>(owner);
    });
    ASSERT_TRUE(controller.openMedia(mediaPath("demo.avi")));
    EXPECT_EQ(asked, (std::vector<PlayerKind>{PlayerKind::OverlayGraph, PlayerKind::Graph}));
    EXPECT_FALSE(pane.overlayMode());
    EXPECT_TRUE(pane.player()->filterCaptions());
#ifdef ZT_HAVE_CAPTREL
    EXPECT_NE(static_cast<GraphPlayer*>(pane.player())->captionElement(), nullptr);
#endif
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(waitUntil([&] { return pane.framesShown() > 0; }, 5000));
}

#ifdef ZT_HAVE_CAPTREL
// Uses the caption element directly: its video size must match the 320x240 clip before a bitmap is
// set.
TEST_F(PlaybackMedia, FilterModeMergesTheCaptionBitmapIntoThePicture) {
    ASSERT_TRUE(controller.openMedia(mediaPath("demo.avi")));
    auto* player = static_cast<GraphPlayer*>(pane.player());
    CaptrelCaptionOverlay* overlay = captrel_caption_overlay_from_object(player->captionElement());
    ASSERT_NE(overlay, nullptr) << "captrel not found in " ZT_DIST_DIR "/gstreamer-1.0";
    gint width = 0, height = 0;
    captrel_caption_overlay_get_video_size(overlay, &width, &height);
    ASSERT_EQ(width, 320);
    ASSERT_EQ(height, 240);
    // Key colour everywhere but a pure red band over the bottom 20 rows.
    QImage bitmap(width, height, QImage::Format_ARGB32);
    bitmap.fill(CAPTREL_CAPTION_KEY_COLOUR);
    // Rows 220 to 239 get red with zero alpha; every other pixel keeps the key colour, which marks
    // it as transparent.
    for (int y = height - 20; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.setPixel(x, y, 0x00FF0000u);
        }
    }
    // The caption rect covers the whole frame, so bitmap and picture pixels line up one to one.
    captrel_caption_overlay_set_caption_rect(overlay, 0, 0, width, height);
    ASSERT_TRUE(captrel_caption_overlay_set_overlay_bitmap(
        overlay, CAPTREL_CAPTION_KEY_COLOUR, reinterpret_cast<const guint32*>(bitmap.constBits()),
        width, height, bitmap.bytesPerLine()));
    // Row 235 falls inside the band and must turn red; row 100 lies outside it and must not.
    EXPECT_TRUE(waitUntil(
        [&] {
            const QImage frame = pane.currentFrame();
            return !frame.isNull() && (frame.pixel(160, 235) & 0xFFFFFF) == 0xFF0000 &&
                   (frame.pixel(160, 100) & 0xFFFFFF) != 0xFF0000;
        },
        5000));
    controller.stopPlayback(StopReason::Stop);  // the bitmap outlives the element's use of it
}
#endif

// One bad-input case: make builds the input under the given folder and returns the path to open.
struct BadInput {
    const char* name;
    std::function<QString(const QString& dir)> make;
    const char* expectedBoxStart;  // the box text begins with this
    const char* title;
};

// Returns the path even when nothing could be written, so calls nest inside a case.
QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// Listening and then closing yields a local port with nothing on it, so the connection is refused.
TEST_F(PlaybackMedia, BadInputFailsWithItsMessageAndStaysIdle) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();  // nothing listens there any more
    const BadInput cases[] = {
        {"zero-byte", [](const QString& d) { return writeFile(d + "/empty.avi", {}); },
         "미디어 파일을 재생할 수 없습니다.", "오류"},
        {"text renamed",
         [](const QString& d) {
             return writeFile(d + "/notes.avi", QByteArray("just some text\n").repeated(100));
         },
         "미디어 파일을 재생할 수 없습니다.", "오류"},
        {"directory",
         [](const QString& d) {
             QDir(d).mkpath("folder.avi");
             return d + "/folder.avi";
         },
         "미디어 파일을 재생할 수 없습니다.", "오류"},
        {"missing", [](const QString& d) { return d + "/missing.mpg"; },
         "미디어 파일을 재생할 수 없습니다.", "오류"},
        {"unknown kind", [](const QString& d) { return writeFile(d + "/x.xyz", "garbage"); },
         ".xyz 형식의 파일은 별도의 코덱을 인스톨하셔야 합니다.", "확인"},
        {"closed http port",
         [port](const QString&) { return QStringLiteral("http://127.0.0.1:%1/x.mp3").arg(port); },
         "미디어 파일을 재생할 수 없습니다.", "오류"},
        {"mms", [](const QString&) { return QStringLiteral("mms://127.0.0.1/live"); },
         "미디어 파일을 재생할 수 없습니다.", "오류"},
    };
    // Each case starts with no recorded boxes, must fail within 15 s, show exactly one box with
    // its title, post an error status with the display name and leave everything idle. Only the
    // .xyz case gets the codec box with a confirm title.
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.boxes.clear();
        const QString path = c.make(test::mediaFolder());
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(controller.openMedia(path));
        EXPECT_LT(clock.elapsed(), 15000);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_TRUE(boxes.boxes[0].text.startsWith(QString::fromUtf8(c.expectedBoxStart)))
            << boxes.boxes[0].text.toStdString();
        EXPECT_EQ(boxes.boxes[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(host.statuses.back(),
                  QStringLiteral("에러|%1 미디어을 열 수 없습니다.").arg(displayName(path)));
        EXPECT_FALSE(controller.isLoaded());
        EXPECT_EQ(pane.localState(), 0);
        EXPECT_FALSE(host.states.back());
    }
}

// The server is never answered, so opening can end only by the stream preroll timeout.
TEST_F(PlaybackMedia, SilentStreamServerTimesOutWithoutFreezingTheWindow) {
    // Accepts the connection and never answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    int ticks = 0;
    // Ticks every 100 ms; if openMedia blocked the event loop, ticks would lag far behind the time
    // waited.
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(100);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(controller.openMedia(
        QStringLiteral("http://127.0.0.1:%1/live.mp3").arg(silent.serverPort())));
    const qint64 waited = clock.elapsed();
    EXPECT_LT(waited, GraphPlayer::kStreamPrerollMs + 5000);
    // The event loop kept running all along (timers, painting).
    EXPECT_GT(ticks, int(waited / 100) / 2);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(kCannotPlayStart));
    EXPECT_EQ(pane.localState(), 0);
}

// A third of the clip may fail to open, with one box, or open and then end; both paths must leave
// the pane idle.
TEST_F(PlaybackMedia, TruncatedFileEitherFailsOrEndsBackToIdle) {
    QFile whole(mediaPath("clip.webm"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QString cut = writeFile(test::mediaFolder() + "/cut.webm", whole.read(whole.size() / 3));
    if (controller.openMedia(cut)) {
        EXPECT_TRUE(waitUntil([&] { return !controller.isLoaded(); }, 10000));
    } else {
        EXPECT_EQ(boxes.boxes.size(), 1u);
    }
    EXPECT_EQ(pane.localState(), 0);
}

// The file is removed while frames are flowing; playback must unload within 10 s and return to
// idle.
TEST_F(PlaybackMedia, FileThatVanishesWhilePlayingEndsCleanly) {
    const QString copy = test::mediaFolder() + "/vanish.webm";
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(mediaPath("clip.webm"), copy));
    ASSERT_TRUE(controller.openMedia(copy));
    ASSERT_TRUE(waitUntil([&] { return pane.framesShown() > 3; }, 5000));
    ASSERT_TRUE(QFile::remove(copy));
    EXPECT_TRUE(waitUntil([&] { return !controller.isLoaded(); }, 10000));
    EXPECT_EQ(pane.localState(), 0);
}

TEST_F(PlaybackMedia, FileCutShortWhilePlayingEndsCleanly) {
    const QString copy = test::mediaFolder() + "/shrink.avi";
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(mediaPath("demo.avi"), copy));
    ASSERT_TRUE(controller.openMedia(copy));
    ASSERT_TRUE(waitUntil([&] { return pane.framesShown() > 3; }, 5000));
    // Cuts the open file to 4096 bytes under the running player.
    std::filesystem::resize_file(copy.toStdString(), 4096);
    EXPECT_TRUE(waitUntil([&] { return !controller.isLoaded(); }, 10000));
    EXPECT_EQ(pane.localState(), 0);
    // Either it ended (the play list moves on) or it stopped with an error on the status line.
    EXPECT_TRUE(host.ended == 1 || host.statuses.back().startsWith("에러|"))
        << host.statuses.back().toStdString();
}

// The pane wraps the text in brackets and clears it after kMessageMs; 100 ms of slack allows for
// timer jitter.
TEST_F(PlaybackMedia, OnScreenMessageLastsThreeSeconds) {
    pane.showMessage(QStringLiteral("자막상태 : 표시"));
    EXPECT_EQ(paneMessage(), "[ 자막상태 : 표시 ]");
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(waitUntil([&] { return paneMessage().isEmpty(); }, 5000));
    EXPECT_GE(clock.elapsed(), VideoPane::kMessageMs - 100);
}

TEST_F(PlaybackMedia, CodecQuestionAnsweredOkAsksForTheDownloadPage) {
    // Answers Ok to the codec question; the boxes are expected in this recorder.
    BoxRecorder ok(platform::MessageAnswer::Ok);
    QStringList asked;
    pane.setCodecPageUrl([&](const QString& extension) {
        asked << extension;
        return QString();  // no portal: nothing to open
    });
    EXPECT_FALSE(controller.openMedia(writeFile(test::mediaFolder() + "/x.qqq", "garbage")));
    ASSERT_EQ(ok.boxes.size(), 1u);
    EXPECT_EQ(ok.boxes[0].title, "확인");
    // The callback gets the extension with its leading dot.
    EXPECT_EQ(asked, QStringList{".qqq"});
}

// A user stop restores the bare title, leaves local mode and does not tell the host the media
// ended.
TEST_F(PlaybackMedia, StopByTheUserResetsTitleAndLeavesLocalMode) {
    ASSERT_TRUE(controller.openMedia(mediaPath("demo.avi")));
    controller.stopPlayback(StopReason::Stop);
    EXPECT_EQ(host.title, "진타로(ZINTARO)");
    EXPECT_FALSE(controller.localMode());
    EXPECT_EQ(host.ended, 0);
    EXPECT_EQ(pane.localState(), 0);
}

// Only the end of the media moves the play list on and keeps local mode; any other stop leaves
// local mode with the title cleared.
TEST_F(PlaybackMedia, OnlyTheEndOfTheMediaMovesTheListOn) {
    // Each stop reason is paired with the ended count, local mode and title it must leave.
    const struct {
        StopReason reason;
        int ended;
        bool localMode;
        const char* title;
    } cases[] = {
        {StopReason::EndOfMedia, 1, true, "진타로(ZINTARO)-demo.avi"},
        {StopReason::Stop, 0, false, "진타로(ZINTARO)"},
        {StopReason::StopWithoutLogoPage, 0, false, "진타로(ZINTARO)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.reason));
        host.ended = 0;
        ASSERT_TRUE(controller.openMedia(mediaPath("demo.avi")));
        controller.stopPlayback(c.reason);
        EXPECT_EQ(host.ended, c.ended);
        EXPECT_EQ(controller.localMode(), c.localMode);
        EXPECT_EQ(host.title, c.title);
        EXPECT_FALSE(controller.isLoaded());
    }
}

// Every element the graph made (and the caption element the player holds itself) is gone once
// playback stops, with pictures and tags still pending: no reference outlives the graph.
TEST_F(PlaybackMedia, StoppingGivesBackEveryElementOfTheGraph) {
    // Weak references count the elements still alive; each callback decrements the counter when
    // its element is finalized.
    ASSERT_TRUE(controller.openMedia(mediaPath("demo.avi")));
    ASSERT_TRUE(waitUntil([&] { return pane.framesShown() >= 3; }, 5000));
    auto* player = dynamic_cast<GraphPlayer*>(pane.player());
    ASSERT_NE(player, nullptr);
    std::vector<GstElement*> elements = {player->equalizer(), player->pictureBalance(),
                                         player->pictureGamma()};
#ifdef ZT_HAVE_CAPTREL
    elements.push_back(player->captionElement());
#endif
    int alive = 0;
    for (GstElement* element : elements) {
        ASSERT_NE(element, nullptr);
        ++alive;
        g_object_weak_ref(
            G_OBJECT(element), [](gpointer count, GObject*) { --*static_cast<int*>(count); },
            &alive);
    }
    // Stop runs while pictures are still arriving, and all counted elements must be finalized by
    // the time it returns.
    controller.stopPlayback(StopReason::Stop);
    EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace zt
