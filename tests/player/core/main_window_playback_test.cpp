// The main window with its real parts: the video pane and local playback, the play list pane,
// the control bar and the audio-mode bar, on generated media (offscreen platform, a silent
// audio sink that keeps time).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>

#include "controls/morvagdi_loader.h"
#include "platform/ini.h"
#include "platform/timer_table.h"
#include "player/config/config_dialog.h"
#include "player/config/config_page2_wnd.h"
#include "player/core/eq_preset_file.h"
#include "player/core/main_window.h"
#include "player/core/private_messages.h"
#include "player/core/window_modes.h"
#include "player/core/window_settings.h"
#include "player/core/window_title.h"
#include "player/playback/equalizer_control.h"
#include "player/playback/graph_player.h"
#include "player/playback/playback_controller.h"
#include "player/playback/playback_router.h"
#include "player/playback/playlist/playlist_pane.h"
#include "player/playback/video_pane.h"
#include "player/ui/audio_list_popup.h"
#include "player/ui/audio_mode_bar.h"
#include "player/ui/bar_slider.h"
#include "player/ui/control_bar.h"
#include "player/ui/skin_button.h"
#include "player/ui/time_display.h"
#include "tests/player/playback/playback_test_support.h"

namespace {

using zt::EqPresetFile;
using zt::kFlatEqBands;
using zt::PlaybackState;
using zt::test::mediaPath;
using zt::test::waitUntil;

const QString kTitle = QStringLiteral("진타로(ZINTARO)");

const morvagdi::Api* controls() {
    static morvagdi::Library library;
    static const bool loaded = library.load(ZT_DIST_DIR);
    return loaded ? &library.api() : nullptr;
}

class PlayerWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        zt::test::ensureApplication();
        zt::test::mediaFolder();  // made once, before any clock runs
    }

    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QDir(folder.path()).mkpath("system");
    }

    std::filesystem::path root() const { return folder.path().toStdString(); }
    QString listFile() const { return folder.path() + "/system/zintarolist.els"; }

    std::unique_ptr<zt::MainWindow> start(const QString& pending = {}) {
        auto w = std::make_unique<zt::MainWindow>(
            zt::MainWindow::Options{root(), pending, false, controls()});
        w->onFinished = [] {};
        w->taluvoRunning = [] { return false; };
        w->initialise();
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(waitUntil([&] { return w->startupState() == 2; }, 3000));
        return w;
    }

    static void key(zt::MainWindow& w, int key, Qt::KeyboardModifiers modifiers = {}) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(w.videoPane(), &press);
    }

    // Runs the command of `key` as the menus and keys do, whatever has the focus.
    static void command(zt::MainWindow& w, int key) {
        const zt::CommandEntry* entry = zt::commandForKey(key, Qt::NoModifier, w.commandState());
        ASSERT_NE(entry, nullptr);
        entry->run(w.commands());
    }

    static bool playing(zt::MainWindow& w, const char* name) {
        return w.localPlayback().isPlaying() && w.videoPane()->currentPath() == mediaPath(name);
    }

    QTemporaryDir folder;
};

TEST_F(PlayerWindowTest, TheCommandLineFilePlaysThroughTheListAndAnswersKeys) {
    auto w = start(mediaPath("demo.avi"));
    ASSERT_TRUE(waitUntil([&] { return w->videoPane()->framesShown() > 5; }, 10000));
    EXPECT_EQ(w->windowTitle(), kTitle + "-demo.avi");
    EXPECT_EQ(w->title().statusCaption(), QStringLiteral("미디어"));
    EXPECT_TRUE(w->playlistShown());
    ASSERT_EQ(w->playList()->model().size(), 1u);
    EXPECT_EQ(w->playList()->model().currentIndex(), 0);
    EXPECT_TRUE(w->timers().isActive(zt::timer::kPlaybackTick));
    EXPECT_EQ(w->controlBar()->playbackState(), PlaybackState::Playing);
    EXPECT_EQ(w->controlBar()->timeSlider()->maximum(), 6);
    EXPECT_TRUE(w->controlBar()->timeDisplay()->playMode());
    EXPECT_TRUE(w->commandState().loaded);
    EXPECT_TRUE(w->commandState().playing);

    // The picture moves.
    const QImage first = w->videoPane()->currentFrame().copy();
    ASSERT_TRUE(waitUntil([&] { return w->videoPane()->currentFrame() != first; }, 3000));

    // The tick shows the position on the bar.
    ASSERT_TRUE(waitUntil([&] { return w->controlBar()->timeSlider()->value() >= 1; }, 3000));

    key(*w, Qt::Key_Space);
    EXPECT_FALSE(w->localPlayback().isPlaying());
    EXPECT_EQ(w->controlBar()->playbackState(), PlaybackState::Paused);
    EXPECT_EQ(w->videoPane()->onScreenMessage(), QStringLiteral("[ 일시정지 ]"));
    key(*w, Qt::Key_Space);
    EXPECT_TRUE(w->localPlayback().isPlaying());
    EXPECT_EQ(w->videoPane()->onScreenMessage(), QStringLiteral("[ 재생시작 ]"));

    // LPLAYER/VOL is 10000 on a first start: down, then up again.
    key(*w, Qt::Key_Down);
    EXPECT_EQ(w->localPlayback().volume(), 9500);
    EXPECT_EQ(w->controlBar()->volumeSlider()->value(), 9500);
    key(*w, Qt::Key_Up);
    EXPECT_EQ(w->localPlayback().volume(), 10000);
    EXPECT_EQ(w->videoPane()->onScreenMessage(), QStringLiteral("[ 볼륨조정 : 100% ]"));

    // A wheel step down over the picture.
    QWheelEvent wheel(QPointF(10, 10), QPointF(), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w->videoPane(), &wheel);
    EXPECT_EQ(w->localPlayback().volume(), 9500);

    // Seeking last: +10 s from the start lands on the end of the 6 s clip.
    key(*w, Qt::Key_Left);
    EXPECT_EQ(w->videoPane()->onScreenMessage(), QStringLiteral("[ 영상위치이동 : 00:00:00 ]"));
    key(*w, Qt::Key_Right);
    EXPECT_EQ(w->videoPane()->onScreenMessage(), QStringLiteral("[ 영상위치이동 : 00:00:06 ]"));
}

TEST_F(PlayerWindowTest, TheEndOfTheMediaMovesTheListOnAndTheLastEntryEndsIdle) {
    // List repeat is on by default; off, the list ends with its last entry.
    platform::writeProfileInt(root() / "system" / "system.ini", "COMMON", "LISTREPEAT", 0);
    auto w = start();
    w->playList()->dropFiles({mediaPath("tone.wav"), mediaPath("clip.webm")}, false);
    ASSERT_TRUE(waitUntil([&] { return playing(*w, "tone.wav"); }, 5000));
    ASSERT_TRUE(waitUntil([&] { return playing(*w, "clip.webm"); }, 10000));
    EXPECT_EQ(w->windowTitle(), kTitle + "-clip.webm");
    EXPECT_EQ(w->playList()->model().currentIndex(), 1);

    ASSERT_TRUE(waitUntil([&] { return !w->localPlayback().isLoaded(); }, 10000));
    EXPECT_EQ(w->windowTitle(), kTitle);
    EXPECT_EQ(w->title().statusCaption(), QString());
    EXPECT_EQ(w->controlBar()->playbackState(), PlaybackState::Idle);
    EXPECT_FALSE(w->controlBar()->timeDisplay()->playMode());
    EXPECT_FALSE(w->timers().isActive(zt::timer::kPlaybackTick));
}

TEST_F(PlayerWindowTest, TheBarsButtonsAndTheStopKeyDrivePlayback) {
    auto w = start();
    w->playList()->addPath(mediaPath("clip.webm"), false);
    zt::ControlBar& bar = *w->controlBar();

    bar.clickButton(zt::ControlBar::Play);  // nothing loaded: the list plays its entry
    ASSERT_TRUE(waitUntil([&] { return playing(*w, "clip.webm"); }, 5000));
    EXPECT_EQ(bar.playbackState(), PlaybackState::Playing);
    EXPECT_TRUE(bar.button(zt::ControlBar::Play)->alternate()) << "the pause look";
    bar.clickButton(zt::ControlBar::Play);  // playing: pause
    EXPECT_EQ(bar.playbackState(), PlaybackState::Paused);
    bar.clickButton(zt::ControlBar::Play);
    EXPECT_EQ(bar.playbackState(), PlaybackState::Playing);

    bar.clickButton(zt::ControlBar::Stop);
    EXPECT_FALSE(w->localPlayback().isLoaded());
    EXPECT_EQ(bar.playbackState(), PlaybackState::Idle);
    EXPECT_EQ(w->windowTitle(), kTitle);
    EXPECT_FALSE(w->commandState().loaded) << "stop greys out in the menus";

    // 'S' is a user's stop: it does not move on to the next entry.
    w->playList()->addPath(mediaPath("tone.wav"), true);
    bar.clickButton(zt::ControlBar::Play);
    ASSERT_TRUE(waitUntil([&] { return playing(*w, "clip.webm"); }, 5000));
    key(*w, Qt::Key_S);
    EXPECT_FALSE(w->localPlayback().isLoaded());
    EXPECT_EQ(w->windowTitle(), kTitle);

    // Ctrl+Right plays the next entry.
    key(*w, Qt::Key_Right, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] { return playing(*w, "tone.wav"); }, 5000));

    // Deleting the playing entry stops; the list does not move on to another one.
    w->playList()->listWidget()->setCurrentRow(1);
    w->playList()->deleteSelected();
    EXPECT_FALSE(w->localPlayback().isLoaded());
    EXPECT_EQ(w->windowTitle(), kTitle);
}

TEST_F(PlayerWindowTest, DropsReplaceTheListOnThePictureAndAppendOnTheList) {
    auto w = start();
    auto drop = [&](const QStringList& files, QWidget* target) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : files) {
            urls << QUrl::fromLocalFile(file);
        }
        data.setUrls(urls);
        const QPointF at = target->mapTo(w.get(), target->rect().center());
        // Entered, then dropped, as a drag would: there is no drag session on the offscreen
        // platform, and the entry makes the window the drop's target.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &enter);
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &event);
    };
    w->playList()->addPath(mediaPath("song.ogg"), false);
    drop({mediaPath("clip.webm"), mediaPath("tone.wav")}, w->videoPane());
    ASSERT_TRUE(waitUntil([&] { return playing(*w, "clip.webm"); }, 5000));
    ASSERT_TRUE(w->playlistShown());
    EXPECT_EQ(w->playList()->model().size(), 2u) << "the list was replaced";

    drop({mediaPath("demo.avi")}, w->playList());
    EXPECT_EQ(w->playList()->model().size(), 3u);
    EXPECT_TRUE(playing(*w, "clip.webm")) << "appending leaves the playback alone";
}

TEST_F(PlayerWindowTest, OnTopAndFullScreenFollowPlaybackWithPlayTopAndPlayFull) {
    const auto ini = root() / "system" / "system.ini";
    platform::writeProfileInt(ini, "COMMON", "PLAYTOP", 1);
    platform::writeProfileInt(ini, "COMMON", "PLAYFULL", 1);
    auto w = start(mediaPath("clip.webm"));
    ASSERT_TRUE(waitUntil([&] { return playing(*w, "clip.webm"); }, 5000));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w->playbackHost().displayMode(), 2);
    EXPECT_EQ(w->videoPane()->geometry(), QRect(QPoint(-4, -4), w->size() + QSize(8, 8)));
    w->localPlayback().stopPlayback(zt::StopReason::Stop);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    w->handleEscape();
    EXPECT_EQ(w->playbackHost().displayMode(), 0);
}

TEST_F(PlayerWindowTest, TheBarSwitchesItsLayoutBetween430And431PixelsInsideTheWindow) {
    auto w = start();
    const int frame = w->width() - w->controlBar()->width();
    w->resize(430 + frame, w->height());
    EXPECT_EQ(w->controlBar()->width(), 430);
    EXPECT_FALSE(w->controlBar()->wideLayout());
    w->resize(431 + frame, w->height());
    EXPECT_TRUE(w->controlBar()->wideLayout());
}

TEST_F(PlayerWindowTest, AudioModeShowsTheCompactBarWithThePlayback) {
    auto w = start(mediaPath("song.ogg"));
    ASSERT_TRUE(waitUntil([&] { return playing(*w, "song.ogg"); }, 5000));
    w->modes().toggleAudioMode();
    EXPECT_EQ(w->size(), QSize(380, 61));
    EXPECT_TRUE(w->audioBar()->isVisible());
    EXPECT_EQ(w->audioBar()->geometry(), QRect(0, 0, 380, 61));
    EXPECT_FALSE(w->controlBar()->isVisible());
    EXPECT_FALSE(w->videoPane()->isVisible());
    EXPECT_EQ(w->audioBar()->playbackState(), PlaybackState::Playing);
    EXPECT_EQ(w->audioBar()->titleText(), QStringLiteral(">> song.ogg"));

    // Its own pause and play reach the playback.
    emit w->audioBar()->pauseRequested();
    EXPECT_EQ(w->audioBar()->playbackState(), PlaybackState::Paused);
    emit w->audioBar()->playRequested();
    EXPECT_EQ(w->audioBar()->playbackState(), PlaybackState::Playing);

    // 'L' shows the small play list beside the compact bar instead of widening the window.
    zt::AudioListPopup* popup = w->audioListPopup();
    QListWidget* list = popup->list();
    command(*w, Qt::Key_L);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(w->size(), QSize(380, 61));
    EXPECT_EQ(popup->width(), w->frameGeometry().width());
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("1. song.ogg"));
    EXPECT_EQ(list->currentRow(), 0);
    w->move(w->x() + 30, w->y() + 10);  // it follows the compact window
    EXPECT_EQ(popup->geometry().topLeft(), w->frameGeometry().bottomLeft() + QPoint(0, 1));
    command(*w, Qt::Key_L);
    EXPECT_FALSE(popup->isVisible());

    // Entries added meanwhile show up; the one chosen plays, and a video leaves audio mode.
    w->playList()->addPath(mediaPath("clip.webm"), true);
    command(*w, Qt::Key_L);
    ASSERT_EQ(list->count(), 2);
    emit list->itemActivated(list->item(1));
    ASSERT_TRUE(waitUntil([&] { return playing(*w, "clip.webm"); }, 5000));
    EXPECT_FALSE(w->audioMode());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(w->videoPane()->isVisible());
}

TEST_F(PlayerWindowTest, ShowingTheListWidensTheWindowWithinTheScreen) {
    auto w = start();
    const QRect area = w->screen()->availableGeometry();  // 800 wide offscreen
    ASSERT_LT(380 + 411, area.width());
    struct Case {
        int width;  // before the pane is shown
        int shown;  // with the pane
    };
    for (const Case& c : {Case{380, 380 + 391 + 20}, Case{500, area.width()}}) {
        w->setGeometry(area.left(), area.top(), c.width, 552);
        command(*w, Qt::Key_L);
        ASSERT_TRUE(w->playlistShown());
        EXPECT_TRUE(w->playList()->isVisible());
        EXPECT_EQ(w->playList()->width(), zt::MainWindow::kPlayListWidth);
        EXPECT_EQ(w->width(), c.shown);
        EXPECT_TRUE(area.contains(w->geometry()));
        command(*w, Qt::Key_L);
        EXPECT_FALSE(w->playList()->isVisible());
        EXPECT_EQ(w->width(), c.width) << "hiding gives back what showing took";
    }
}

TEST_F(PlayerWindowTest, ShutdownStopsPlaybackAndThenSavesTheList) {
    auto w = start();
    w->setGeometry(0, 0, 380, 552);
    w->playList()->openPath(mediaPath("clip.webm"));
    ASSERT_TRUE(waitUntil([&] { return playing(*w, "clip.webm"); }, 5000));
    ASSERT_TRUE(w->playlistShown());
    ASSERT_EQ(w->width(), 380 + 391 + 20);
    w->playList()->addDropped({mediaPath("tone.wav")});
    w->requestShutdown();
    EXPECT_FALSE(w->localPlayback().isLoaded());
    QFile list(listFile());
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(list.readAll()),
              "clip.webm," + mediaPath("clip.webm") + "\ntone.wav," + mediaPath("tone.wav") + "\n");
    const auto ini = root() / "system" / "system.ini";
    EXPECT_EQ(platform::getProfileInt(ini, "LPLAYER", "VOL", -1), 10000);
    // The width is saved without the room the pane took: the next start shows the pane again
    // only on demand.
    EXPECT_EQ(platform::getProfileInt(ini, "POSITION", "M_EX", -1), 380);

    // The next start reads it back.
    auto next = start();
    EXPECT_EQ(next->playList()->model().size(), 2u);
    EXPECT_EQ(next->playList()->model().currentIndex(), -1);
}

// The equalizer and picture state stored by an earlier run plays with the first media; 'G'
// pauses the video and saves its picture into the capture folder.
TEST_F(PlayerWindowTest, StoredAdjustmentsPlayAndTheCaptureKeySavesThePicture) {
    const auto ini = root() / "system" / "system.ini";
    platform::writeProfileString(ini, "COMMON", "EQ", "1");
    platform::writeProfileString(ini, "COMMON", "VIDEO", "1");
    platform::writeProfileString(ini, "VIDEO", "I4", "200");
    EqPresetFile(root()).write(
        {{{"기본", kFlatEqBands}, {"bass", {0, 100, 100, 100, 100, 100, 100, 100, 100, 200}}}, 1});
    auto w = start(mediaPath("demo.avi"));
    ASSERT_TRUE(waitUntil([&] { return w->videoPane()->framesShown() > 3; }, 10000));
    auto* player = dynamic_cast<zt::GraphPlayer*>(w->videoPane()->player());
    ASSERT_TRUE(player && player->equalizer() && player->pictureGamma());
    EXPECT_EQ(zt::EqualizerControl(player->equalizer()).gainDb(0), 12.0);
    EXPECT_EQ(zt::EqualizerControl(player->equalizer()).gainDb(9), -12.0);
    EXPECT_EQ(player->converterAdjust().gamma, 2.0);

    key(*w, Qt::Key_G);
    EXPECT_FALSE(w->localPlayback().isPlaying());
    EXPECT_EQ(w->controlBar()->playbackState(), PlaybackState::Paused);
    const QStringList saved = QDir(folder.path() + "/capture").entryList({"cap_*_0.bmp"});
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(QImage(folder.path() + "/capture/" + saved[0]).size(), QSize(320, 240));
    EXPECT_TRUE(w->videoPane()->onScreenMessage().startsWith(QStringLiteral("[ 화면캡춰 :")));
}

TEST_F(PlayerWindowTest, PlayAfterTheListHasEndedStartsItAgainFromTheTop) {
    platform::writeProfileInt(root() / "system" / "system.ini", "COMMON", "LISTREPEAT", 0);
    auto w = start();
    w->playList()->dropFiles({mediaPath("tone.wav"), mediaPath("song.ogg")}, false);
    ASSERT_TRUE(waitUntil([&] { return playing(*w, "song.ogg"); }, 6000));
    ASSERT_TRUE(waitUntil([&] { return !w->localPlayback().isLoaded(); }, 10000));

    w->controlBar()->clickButton(zt::ControlBar::Play);
    ASSERT_TRUE(waitUntil([&] { return playing(*w, "tone.wav"); }, 5000));
    EXPECT_EQ(w->playList()->model().currentIndex(), 0) << "the mark follows what plays";
    w->localPlayback().stopPlayback(zt::StopReason::Stop);
    key(*w, Qt::Key_Space);  // the same from the keyboard, with the current entry stopped
    EXPECT_TRUE(playing(*w, "tone.wav"));
}

// Counts pixels of the caption colour (orange, which the test pictures do not have) in the
// bottom half of `image`, and the height of the rows they cover.
std::pair<int, int> orangeInBottomHalf(const QImage& image) {
    int count = 0;
    int top = image.height();
    int bottom = -1;
    for (int y = image.height() / 2; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) > 220 && qGreen(p) > 90 && qGreen(p) < 170 && qBlue(p) < 70) {
                ++count;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return {count, bottom >= top ? bottom - top + 1 : 0};
}

// A copy of demo.avi with a caption file beside it, shown from the start.
QString captionedClip(const QString& folder) {
    QDir(folder).mkpath("captioned");
    const QString clip = folder + "/captioned/demo.avi";
    QFile::copy(mediaPath("demo.avi"), clip);
    QFile smi(folder + "/captioned/demo.smi");
    smi.open(QIODevice::WriteOnly);
    smi.write("<SAMI><BODY>\n<SYNC Start=0><P Class=KRCC>가나다라\n</BODY></SAMI>\n");
    return clip;
}

TEST_F(PlayerWindowTest, StoredCaptionStyleIsUsedInBothDrawingModes) {
    const QString clip = captionedClip(folder.path());
    ASSERT_TRUE(QFile::exists(clip));
    const auto ini = root() / "system" / "system.ini";
    platform::writeProfileString(ini, "NCAPTION", "COLOR", "FF8000");
    platform::writeProfileInt(ini, "NCAPTION", "SIZE", 48);
    for (const int filter : {1, 0}) {
        SCOPED_TRACE(filter ? "drawn into the picture" : "overlay window");
        platform::writeProfileInt(ini, "NCAPTION", "FILTER", filter);
        auto w = start(clip);
        ASSERT_TRUE(waitUntil([&] { return w->videoPane()->framesShown() > 3; }, 5000));
        auto seen = [&] {
            return filter ? w->videoPane()->currentFrame() : w->videoPane()->grab().toImage();
        };
        // Size 48: glyphs far taller than the 16 of the defaults (30 px in the picture).
        EXPECT_TRUE(waitUntil(
            [&] {
                const auto [count, height] = orangeInBottomHalf(seen());
                return count > 50 && height > 32;
            },
            5000))
            << orangeInBottomHalf(seen()).first << " px, " << orangeInBottomHalf(seen()).second
            << " rows";
        w->requestShutdown();
    }
}

// The caption page of the settings dialog changes the style and the drawing mode of the next
// open, without a restart.
TEST_F(PlayerWindowTest, CaptionStyleFromTheSettingsDialogIsUsedOnTheNextOpen) {
    const QString clip = captionedClip(folder.path());
    ASSERT_TRUE(QFile::exists(clip));
    const auto ini = root() / "system" / "system.ini";
    platform::writeProfileString(ini, "NCAPTION", "COLOR", "FF8000");
    platform::writeProfileInt(ini, "NCAPTION", "SIZE", 16);
    platform::writeProfileInt(ini, "NCAPTION", "FILTER", 1);
    auto w = start(clip);
    // Size 16 drawn into the picture: glyphs of at most the 30 px font height.
    ASSERT_TRUE(waitUntil(
        [&] { return orangeInBottomHalf(w->videoPane()->currentFrame()).first > 50; }, 5000));
    EXPECT_LE(orangeInBottomHalf(w->videoPane()->currentFrame()).second, 30);

    // F5, then size 48 and the overlay window on the caption page, and the dialog closed.
    bool changed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<zt::ConfigDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            return;
        }
        poll.stop();
        zt::ConfigPage2Wnd* page = dialog->captionPage();
        for (QComboBox* combo : {page->sizeCombo(), page->methodCombo()}) {
            const int index = combo == page->sizeCombo() ? combo->findText("48") : 0;
            combo->setCurrentIndex(index);
            emit combo->activated(index);
        }
        changed = true;
        dialog->closeButton()->click();
    });
    poll.start(20);
    key(*w, Qt::Key_F5);
    ASSERT_TRUE(changed);
    EXPECT_EQ(platform::getProfileInt(ini, "NCAPTION", "SIZE", 0), 48);

    ASSERT_TRUE(w->localPlayback().openMedia(clip));
    ASSERT_TRUE(w->videoPane()->overlayMode());
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto [count, height] = orangeInBottomHalf(w->videoPane()->grab().toImage());
            return count > 50 && height > 32;
        },
        5000));
    w->requestShutdown();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    zt::test::ensureApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
