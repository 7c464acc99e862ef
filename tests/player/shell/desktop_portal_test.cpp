// The desktop's media keys on portal playback: the film page of the demo portal (zt-portal on a
// free loopback port) plays in the real browser engine, and gdbus on a bus of the test's own
// drives it and reads it as it does local files; the test's screensaver service is held off
// while the film plays.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ini.h"
#include "platform/message_box.h"
#include "player/core/main_window.h"
#include "player/core/window_modes.h"
#include "player/core/window_settings.h"
#include "player/playback/playback_router.h"
#include "player/portal/portal_bridge.h"
#include "player/portal/portal_panels.h"
#include "player/portal/portal_playback.h"
#include "portal_process.h"
#include "test_screen_saver.h"
#include "test_session_bus.h"

namespace {

using zt::test::gdbusCall;

// Set by main before any test runs; the test asserts it is set and that its daemon is running
// before using it.
zt::test::TestSessionBus* bus = nullptr;

// Spins the Qt event loop in slices of at most 20 ms until done returns true or ms milliseconds
// pass, then checks done once more, so a condition met during the last slice still counts. Waiting
// this way lets D-Bus replies, page scripts and timers be delivered meanwhile.
bool runUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

// The result is gdbus's printed reply for the player's MPRIS object, or text starting with "error:
// " when the call fails.
QString mpris(const QString& method, const QStringList& arguments = {}) {
    return gdbusCall(QStringLiteral("org.mpris.MediaPlayer2.zintaro"),
                     QStringLiteral("/org/mpris/MediaPlayer2"), method, arguments);
}

// Replies come in gdbus's GVariant text form, e.g. "(<'Playing'>,)" for PlaybackStatus.
QString property(const QString& name) {
    return mpris(QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                 {QStringLiteral("org.mpris.MediaPlayer2.Player"), name});
}

QString command(const QString& name, const QStringList& arguments = {}) {
    return mpris(QStringLiteral("org.mpris.MediaPlayer2.Player.") + name, arguments);
}

TEST(DesktopPortalTest, TheDesktopPlaysPausesAndSeeksAPortalFilm) {
    ASSERT_TRUE(bus && bus->running());
    // The portal serves the test media folder; a port of 0 means it did not start, and its output
    // is printed to show why.
    zttest::PortalProcess portal({"--media", QStringLiteral(ZT_TEST_MEDIA_DIR)});
    ASSERT_NE(portal.port(), 0) << portal.output().constData();
    QTemporaryDir folder;
    const QString web = QStringLiteral(ZT_DIST_DIR "/web");
    // The built web pages are copied into web/ of a temporary program folder, which becomes the
    // window's root.
    QDirIterator files(web, QDir::Files);
    QDir(folder.path()).mkpath(QStringLiteral("web"));
    QDir(folder.path()).mkpath(QStringLiteral("system"));
    while (files.hasNext()) {
        const QString file = files.next();
        QFile::copy(file, folder.path() + QStringLiteral("/web/") + QFileInfo(file).fileName());
    }
    const std::filesystem::path root = folder.path().toStdString();
    // Points SITE1 in system/server.ini at the loopback portal, so the window's portal pages are
    // fetched from the demo server.
    platform::writeProfileString(root / "system" / "server.ini", "SITE", "SITE1",
                                 "127.0.0.1:" + std::to_string(portal.port()));
    // Any message box the window raises is recorded and answered with Cancel instead of waiting
    // for a click.
    platform::ScopedMessageBoxRecorder boxes{platform::MessageAnswer::Cancel};
    // The screensaver service is registered before the window starts, so it is on the bus when the
    // film first asks for an inhibit.
    zt::test::TestScreenSaver saver(bus->address());

    zt::MainWindow window(zt::MainWindow::Options{root, {}, true});
    bool finished = false;
    window.onFinished = [&] { finished = true; };
    // These two stubs report the other program as not running and refuse to launch anything.
    window.taluvoRunning = [] { return false; };
    window.startProgram = [](const QString&, const QStringList&) { return false; };
    window.initialise();
    window.show();
    // Navigation only starts once startupState has reached 2, waited for up to 20 s.
    ASSERT_TRUE(runUntil([&] { return window.startupState() == 2; }, 20000));

    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(portal.port());
    window.portal()->navigate(
        zt::PanelRole::Play,
        QUrl(base + QStringLiteral("/ZintarSection/Process/zt_movieplay.asp?tfont=굴림"
                                   "&cfont=FFFFFF&sfont=10&bfont=bold&lang=Korea "
                                   "Captions&caption=1002")));
    zt::PortalPlayback& film = window.portalBridge()->playback();
    ASSERT_TRUE(runUntil([&] { return film.isLoaded(); }, 15000));
    // The page script gets the film, its subtitle file and the caption language, all served by the
    // portal; it must return 1.
    ASSERT_EQ(
        window.portalBridge()->callPageScript(
            zt::ScriptCallId::SetPlayAndSmiFilm,
            {base + "/media/demo.avi", base + "/media/demo.smi", QStringLiteral("Korea Captions")}),
        1);

    // A method with no return value prints "()".
    EXPECT_EQ(command(QStringLiteral("Play")), QStringLiteral("()"));
    // The wait ends at a 12 s duration, which MPRIS then reports in microseconds: 12 × 1,000,000 =
    // 12000000.
    ASSERT_TRUE(runUntil([&] { return film.durationSec() == 12; }, 15000));
    EXPECT_EQ(property(QStringLiteral("PlaybackStatus")), QStringLiteral("(<'Playing'>,)"));
    const QString metadata = property(QStringLiteral("Metadata"));
    EXPECT_TRUE(metadata.contains(QStringLiteral("'xesam:title': <'서울의 봄밤'>")))
        << metadata.toStdString();
    EXPECT_TRUE(metadata.contains(QStringLiteral("'mpris:length': <int64 12000000>")))
        << metadata.toStdString();
    const QString us = QStringLiteral("zintaro");
    // Only holds by "zintaro" are counted, since the browser engine can hold one of its own while
    // the video plays and active() alone would count both.
    EXPECT_TRUE(runUntil([&] { return saver.activeFor(us) == 1; }, 5000));

    command(QStringLiteral("Pause"));
    // The state is read right after the call returns, without waiting: 2 after Pause, 1 after
    // PlayPause.
    EXPECT_EQ(film.portalState(), 2);
    EXPECT_TRUE(runUntil([&] { return saver.activeFor(us) == 0; }, 5000));
    command(QStringLiteral("PlayPause"));
    EXPECT_EQ(film.portalState(), 1);

    // The offset is in microseconds: 5000000 moves 5 s forward from where the film is.
    command(QStringLiteral("Seek"), {QStringLiteral("5000000")});
    EXPECT_TRUE(runUntil([&] { return film.positionSec() >= 5; }, 5000));

    command(QStringLiteral("Stop"));
    EXPECT_TRUE(runUntil([&] { return film.portalState() == 0; }, 5000));
    EXPECT_TRUE(runUntil([&] { return saver.activeFor(us) == 0; }, 5000));

    // The window is shut down and given up to 10 s to call onFinished before the portal process
    // and bus are torn down.
    window.requestShutdown();
    runUntil([&] { return finished; }, 10000);
}

}  // namespace

int main(int argc, char** argv) {
    zt::test::TestSessionBus session;  // before anything uses the session bus
    bus = &session;
    // The browser engine needs this attribute set before the QApplication is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
