// The player in a desktop session of the test's own: its own bus daemon, gdbus as the desktop's
// media keys and "now playing" panel, and a screensaver service of the test's. The main window
// plays generated media with its real playback.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <optional>

#include "player/core/main_window.h"
#include "player/core/window_modes.h"
#include "player/core/window_settings.h"
#include "player/playback/playback_controller.h"
#include "player/playback/playback_router.h"
#include "player/shell/desktop_session.h"
#include "player/shell/screen_saver_inhibitor.h"
#include "test_properties_recorder.h"
#include "test_screen_saver.h"
#include "test_session_bus.h"
#include "tests/player/playback/playback_test_support.h"

namespace {

using zt::test::gdbusCall;
using zt::test::mediaPath;
using zt::test::waitUntil;

const QString kDest = QStringLiteral("org.mpris.MediaPlayer2.zintaro");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

zt::test::TestSessionBus* bus = nullptr;

QString property(const QString& name) {
    return gdbusCall(kDest, kPath, QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                     {kPlayer, name});
}

QString command(const QString& method, const QStringList& arguments = {}) {
    return gdbusCall(kDest, kPath, kPlayer + QLatin1Char('.') + method, arguments);
}

class DesktopSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(bus && bus->running());
        ASSERT_TRUE(folder.isValid());
        std::filesystem::create_directories(root() / "system");
    }

    std::filesystem::path root() const { return folder.path().toStdString(); }

    std::unique_ptr<zt::MainWindow> start(const QString& file) {
        auto w =
            std::make_unique<zt::MainWindow>(zt::MainWindow::Options{root(), file, false, nullptr});
        w->onFinished = [] {};
        w->taluvoRunning = [] { return false; };
        w->initialise();
        w->show();
        EXPECT_TRUE(waitUntil([&] { return w->playback().isPlaying(); }, 20000));
        return w;
    }

    QTemporaryDir folder;
};

TEST_F(DesktopSessionTest, TheDesktopPlaysPausesAndSeeksAVideoAndTheScreensaverWaits) {
    zt::test::TestScreenSaver saver(bus->address());
    ASSERT_TRUE(saver.registered());
    auto w = start(mediaPath("demo.avi"));
    ASSERT_TRUE(waitUntil([&] { return saver.active() == 1; }, 5000));
    EXPECT_EQ(saver.lastApplication, QStringLiteral("zintaro"));

    EXPECT_EQ(property(QStringLiteral("PlaybackStatus")), QStringLiteral("(<'Playing'>,)"));
    const QString metadata = property(QStringLiteral("Metadata"));
    EXPECT_TRUE(metadata.contains(QStringLiteral("'xesam:title': <'demo'>")))
        << metadata.toStdString();
    EXPECT_TRUE(metadata.contains(QStringLiteral("'mpris:length': <int64 6000000>")))
        << metadata.toStdString();
    EXPECT_TRUE(metadata.contains(QStringLiteral("'xesam:url': <'file:///")))
        << metadata.toStdString();

    EXPECT_EQ(command(QStringLiteral("Pause")), QStringLiteral("()"));
    EXPECT_FALSE(w->playback().isPlaying());
    EXPECT_EQ(property(QStringLiteral("PlaybackStatus")), QStringLiteral("(<'Paused'>,)"));
    ASSERT_TRUE(waitUntil([&] { return saver.active() == 0; }, 5000));

    command(QStringLiteral("PlayPause"));
    EXPECT_TRUE(w->playback().isPlaying());
    ASSERT_TRUE(waitUntil([&] { return saver.active() == 1; }, 5000));

    // Seek +3 s from the start; then straight to 4 s on the current track.
    command(QStringLiteral("Seek"), {QStringLiteral("3000000")});
    EXPECT_TRUE(waitUntil([&] { return w->localPlayback().positionSec() >= 3; }, 3000));
    const QString track = metadata.section(QStringLiteral("'mpris:trackid': <objectpath '"), 1)
                              .section(QLatin1Char('\''), 0, 0);
    // A position for another track is ignored.
    command(QStringLiteral("SetPosition"),
            {QStringLiteral("/org/zintaro/track/999"), QStringLiteral("1000000")});
    waitUntil([] { return false; }, 1200);
    EXPECT_GE(w->localPlayback().positionSec(), 3);
    command(QStringLiteral("SetPosition"), {track, QStringLiteral("4000000")});
    EXPECT_TRUE(waitUntil([&] { return w->localPlayback().positionSec() >= 4; }, 3000));
    EXPECT_TRUE(property(QStringLiteral("Position")).startsWith(QStringLiteral("(<int64 ")));

    EXPECT_EQ(command(QStringLiteral("Stop")), QStringLiteral("()"));
    EXPECT_EQ(property(QStringLiteral("PlaybackStatus")), QStringLiteral("(<'Stopped'>,)"));
    ASSERT_TRUE(waitUntil([&] { return saver.active() == 0; }, 5000));
    EXPECT_EQ(saver.requests(), 2);
}

TEST_F(DesktopSessionTest, VolumeFromTheDesktopIsThePlayersVolume) {
    auto w = start(mediaPath("song.ogg"));
    gdbusCall(kDest, kPath, QStringLiteral("org.freedesktop.DBus.Properties.Set"),
              {kPlayer, QStringLiteral("Volume"), QStringLiteral("<0.25>")});
    // The player keeps its volume in its own steps: near enough is the same.
    EXPECT_NEAR(w->playback().volume(), 2500, 20);
    EXPECT_TRUE(property(QStringLiteral("Volume")).startsWith(QStringLiteral("(<0.25")));
}

// The player lists file, http, https, mms and rtsp addresses as ones it opens: OpenUri of a
// file plays it as a second start would; an address it cannot open is answered with an error.
TEST_F(DesktopSessionTest, OpenUriPlaysTheFileOrAnswersThatItCannot) {
    auto w = start(mediaPath("demo.avi"));
    const QString song = QUrl::fromLocalFile(mediaPath("song.ogg")).toString();
    EXPECT_EQ(command(QStringLiteral("OpenUri"), {song}), QStringLiteral("()"));
    EXPECT_TRUE(waitUntil(
        [&] {
            return w->playback().isPlaying() &&
                   property(QStringLiteral("Metadata")).contains(QStringLiteral("'song'"));
        },
        10000))
        << property(QStringLiteral("Metadata")).toStdString();

    for (const char* uri : {"ftp://127.0.0.1/film.avi", "not an address", "file://"}) {
        SCOPED_TRACE(uri);
        const QString reply = command(QStringLiteral("OpenUri"), {QString::fromUtf8(uri)});
        EXPECT_TRUE(reply.startsWith(QStringLiteral("error:"))) << reply.toStdString();
        EXPECT_TRUE(reply.contains(QStringLiteral("NotSupported"))) << reply.toStdString();
    }
    EXPECT_TRUE(property(QStringLiteral("Metadata")).contains(QStringLiteral("'song'")))
        << "what plays stays";
}

// A player that is going gives its name up at once, so that a player started during its
// shutdown is the one the desktop finds under it.
TEST_F(DesktopSessionTest, AQuitGivesTheBusNameUpAtOnce) {
    auto w = start(mediaPath("demo.avi"));
    ASSERT_FALSE(property(QStringLiteral("PlaybackStatus")).isEmpty());
    gdbusCall(kDest, kPath, QStringLiteral("org.mpris.MediaPlayer2.Quit"), {});
    ASSERT_TRUE(w->closing());
    const QString after = property(QStringLiteral("PlaybackStatus"));
    EXPECT_TRUE(after.contains(QStringLiteral("ServiceUnknown"))) << after.toStdString();
}

TEST_F(DesktopSessionTest, MusicAloneLeavesTheScreensaverAndTheEndOfTheProgramReleasesIt) {
    zt::test::TestScreenSaver saver(bus->address());
    {
        auto w = start(mediaPath("song.ogg"));
        waitUntil([] { return false; }, 500);
        EXPECT_EQ(saver.requests(), 0);
    }
    {
        auto w = start(mediaPath("demo.avi"));
        ASSERT_TRUE(waitUntil([&] { return saver.active() == 1; }, 5000));
    }  // the window goes while the video plays
    waitUntil([&] { return saver.active() == 0; }, 3000);
    EXPECT_EQ(saver.active(), 0u);
}

// A request withdrawn before the service answered is given back as soon as the answer comes;
// without the service nothing is held.
TEST_F(DesktopSessionTest, AnInhibitWithdrawnBeforeItsAnswerIsGivenBack) {
    {
        zt::ScreenSaverInhibitor alone(QDBusConnection::sessionBus());
        alone.setInhibited(true);
        waitUntil([] { return false; }, 300);
        EXPECT_FALSE(alone.held());
    }
    zt::test::TestScreenSaver saver(bus->address());
    zt::ScreenSaverInhibitor inhibitor(QDBusConnection::sessionBus());
    inhibitor.setInhibited(true);
    inhibitor.setInhibited(false);  // before the event loop ran: the answer is still on its way
    ASSERT_TRUE(waitUntil([&] { return saver.requests() == 1 && saver.active() == 0; }, 3000));
    EXPECT_FALSE(inhibitor.held());
    inhibitor.setInhibited(true);
    ASSERT_TRUE(waitUntil([&] { return inhibitor.held(); }, 3000));
    EXPECT_EQ(saver.active(), 1u);
}

// The interface's status changes reach listeners as they happen, without being asked.
TEST_F(DesktopSessionTest, StatusChangesAreAnnounced) {
    QDBusConnection listener =
        QDBusConnection::connectToBus(bus->address(), QStringLiteral("listener"));
    zt::test::PropertiesRecorder recorder;
    ASSERT_TRUE(listener.connect(
        QString(), kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"), &recorder, SLOT(changed(QDBusMessage))));
    auto w = start(mediaPath("demo.avi"));
    w->playback().pause();
    w->playback().stopPlayback(zt::StopReason::Stop);
    // The pause is announced too: the announcements settle on the stop.
    waitUntil([&] { return !recorder.statuses.isEmpty() && recorder.statuses.back() == "Stopped"; },
              5000);
    ASSERT_TRUE(waitUntil([&] { return recorder.statuses.size() >= 2; }, 5000));
    EXPECT_EQ(recorder.statuses.front(), QStringLiteral("Playing"));
    EXPECT_EQ(recorder.statuses.back(), QStringLiteral("Stopped"));
    QDBusConnection::disconnectFromBus(QStringLiteral("listener"));
}

}  // namespace

int main(int argc, char** argv) {
    // The bus comes first: the program's session bus is fixed at its first use.
    zt::test::TestSessionBus session;
    bus = &session;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    zt::test::ensureApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
