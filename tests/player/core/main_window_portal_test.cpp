// The main window against the demo portal (zt-portal on a free loopback port) in the real
// browser engine, offscreen: the panels' pages and kinds, the start-up tip, the keys a page
// keeps while it is edited, portal playback of the film page under the player's keys, the loss
// of the network and its return through the probe, the version check and the user logs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTcpServer>
#include <QTemporaryDir>

#include "platform/ini.h"
#include "platform/message_box.h"
#include "platform/timer_table.h"
#include "player/core/main_window.h"
#include "player/portal/engine/page_script_bridge.h"
#include "player/portal/portal_panels.h"
#include "player/portal/portal_playback.h"
#include "player/portal/portal_polling.h"
#include "player/portal/web_panel.h"
#include "portal_process.h"

namespace {

bool runUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file, target)) {
            return false;
        }
    }
    return true;
}

zttest::PortalProcess* demoPortal = nullptr;

class MainWindowPortalTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        demoPortal = new zttest::PortalProcess({"--media", QStringLiteral(ZT_TEST_MEDIA_DIR)});
    }
    static void TearDownTestSuite() {
        delete demoPortal;
        demoPortal = nullptr;
    }

    void SetUp() override {
        ASSERT_NE(demoPortal->port(), 0) << demoPortal->output().constData();
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(copyTree(QStringLiteral(ZT_DIST_DIR "/web"), folder.path() + "/web"));
        QDir(folder.path()).mkpath("system");
    }
    void TearDown() override {
        if (window && !window->closing()) {
            window->requestShutdown();
            runUntil([&] { return finished; }, 10000);
        }
        window.reset();
    }

    std::filesystem::path root() const { return folder.path().toStdString(); }

    // A player whose server.ini names the portal on `port`, started up and active.
    void startPlayer(quint16 port) {
        platform::writeProfileString(root() / "system" / "server.ini", "SITE", "SITE1",
                                     QStringLiteral("127.0.0.1:%1").arg(port).toStdString());
        window = std::make_unique<zt::MainWindow>(zt::MainWindow::Options{root(), {}, true});
        window->onFinished = [this] { finished = true; };
        window->taluvoRunning = [] { return false; };
        window->openUrl = [this](const QString& url) { return opened << url, true; };
        window->startProgram = [this](const QString& program, const QStringList& args) {
            started << program + ' ' + args.join(' ');
            return false;  // no updater in the test's program folder
        };
        window->initialise();
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(runUntil([&] { return window->startupState() == 2; }, 20000));
    }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(window.get(), &down);
    }

    QVariant inPage(zt::WebPanel& panel, const QString& script) {
        return panel.bridge().evaluate(script);
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(demoPortal->port()); }

    QTemporaryDir folder;
    std::unique_ptr<zt::MainWindow> window;
    platform::ScopedMessageBoxRecorder boxes{platform::MessageAnswer::Cancel};
    QStringList opened;
    QStringList started;
    bool finished = false;
};

TEST_F(MainWindowPortalTest, PanelsTipEditModeHelpHomeAndTheLogs) {
    startPlayer(demoPortal->port());
    EXPECT_EQ(window->statusCaption(), QStringLiteral("TIP"));
    EXPECT_EQ(window->statusText(), QStringLiteral("진타로 데모 포털에 오신 것을 환영합니다."));
    EXPECT_TRUE(boxes.requests().empty()) << "1.0.6 is no newer version";
    EXPECT_TRUE(window->timers().isActive(13));
    const zt::PageKinds& kinds = window->polling()->kinds();
    EXPECT_EQ(kinds.playKind(), 0);
    EXPECT_EQ(kinds.modeKind(), 0);
    EXPECT_EQ(window->timers().period(107), 1000) << "the logo page's main-page poll";
    const QByteArray log = demoPortal->output();
    EXPECT_TRUE(log.contains("/gxml/template/g_s_lastversion.xml"));
    EXPECT_TRUE(log.contains("g_i_zintaro.xml?userid=zintar_log&ip=")) << log.constData();
    EXPECT_TRUE(log.contains("&type=3"));

    // Typing into the mode page's log-in field keeps the player's keys away.
    zt::WebPanel& mode = window->portal()->modePanel();
    inPage(mode, QStringLiteral("document.getElementById('userid').focus()"));
    press(Qt::Key_L);
    EXPECT_FALSE(window->commandState().playListShown);
    inPage(mode, QStringLiteral("document.activeElement.blur()"));
    press(Qt::Key_L);
    EXPECT_TRUE(window->commandState().playListShown);
    press(Qt::Key_L);  // the play list is shown: keys go to the player even while editing

    // F8 asks the mode page for its help page, the arguments in order; F9 opens the home page.
    inPage(mode, QStringLiteral("window.GotoGetMethodPage = function() {"
                                " window.helpArgs = Array.from(arguments).join('|'); }"));
    press(Qt::Key_F8);
    EXPECT_EQ(inPage(mode, QStringLiteral("window.helpArgs")).toString(),
              QStringLiteral("9|0|no login|/zintaro.asp?subpage=0"));
    press(Qt::Key_F9);
    EXPECT_EQ(opened, QStringList{base() + '/'});

    window->requestShutdown();
    ASSERT_TRUE(runUntil([&] { return finished; }, 10000));
    EXPECT_TRUE(demoPortal->output().contains("&type=4")) << "the exit log";
}

TEST_F(MainWindowPortalTest, AFilmPagePlaysUnderThePlayersKeysUntilItsEnd) {
    startPlayer(demoPortal->port());
    zt::PortalPanels& panels = *window->portal();
    panels.navigate(
        zt::PanelRole::Play,
        QUrl(base() + QStringLiteral("/ZintarSection/Process/zt_movieplay.asp?tfont=굴림"
                                     "&cfont=FFFFFF&sfont=10&bfont=bold&lang=Korea "
                                     "Captions&caption=1002")));
    zt::PortalPlayback& portal = *window->portalPlayback();
    ASSERT_TRUE(runUntil([&] { return portal.isLoaded(); }, 15000));
    EXPECT_EQ(window->polling()->kinds().playKind(), 2);
    EXPECT_EQ(window->timers().period(108), 500) << "the film page's list step";
    EXPECT_TRUE(window->router().portalActive());
    // What the film pick will do: the media of the film list, then the player's play command.
    ASSERT_EQ(window->callPageScript(zt::ScriptCallId::SetPlayAndSmiFilm,
                                     {base() + "/media/demo.avi", base() + "/media/demo.smi",
                                      QStringLiteral("Korea Captions")}),
              1);
    zt::WebPanel& play = panels.playPanel();
    auto page = [&](const char* script) { return inPage(play, QString::fromLatin1(script)); };

    press(Qt::Key_Space);
    EXPECT_EQ(portal.portalState(), 1);
    ASSERT_TRUE(runUntil([&] { return portal.durationSec() == 12; }, 15000))
        << "the first running tick reads the length";
    EXPECT_EQ(window->windowTitle(), QStringLiteral("진타로(ZINTARO)-서울의 봄밤"));
    EXPECT_EQ(window->statusText(), QStringLiteral("서울의 봄밤"));
    ASSERT_TRUE(runUntil([&] { return portal.positionSec() >= 1; }, 5000));
    runUntil([] { return false; }, 1100);  // one more tick shows the position
    EXPECT_TRUE(window->timeText().endsWith(QStringLiteral(" / 00:00:12")))
        << window->timeText().toStdString();
    EXPECT_NE(window->timeText(), QStringLiteral("00:00:00 / 00:00:12"));

    press(Qt::Key_Down);
    EXPECT_EQ(page("GetVolume()").toInt(), 95);
    EXPECT_EQ(portal.volume(), 9500);
    press(Qt::Key_Up);
    EXPECT_EQ(page("GetVolume()").toInt(), 100);

    press(Qt::Key_C);
    EXPECT_FALSE(page("captionsShown").toBool());
    ASSERT_FALSE(boxes.requests().empty());
    EXPECT_EQ(boxes.requests().back().text, QStringLiteral("자막상태 : 숨김"));
    press(Qt::Key_C);
    EXPECT_TRUE(page("captionsShown").toBool());
    press(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(page("captionLanguage").toString(), QStringLiteral("en"));
    press(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(page("captionLanguage").toString(), QStringLiteral("ko"));

    press(Qt::Key_Space);
    EXPECT_EQ(page("state").toString(), QStringLiteral("paused"));
    EXPECT_EQ(portal.portalState(), 2);
    press(Qt::Key_Space);
    EXPECT_EQ(page("state").toString(), QStringLiteral("playing"));

    // Ten seconds on reaches the end of the 12-second film; the tick stops it.
    const int before = portal.positionSec();
    press(Qt::Key_Right);
    EXPECT_NEAR(page("GetCurrentPosition()").toDouble(), std::min(before + 10, 12), 0.6);
    ASSERT_TRUE(runUntil([&] { return portal.portalState() == 0; }, 5000));
    EXPECT_FALSE(window->timers().isActive(1));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("진타로(ZINTARO)"));
    ASSERT_TRUE(runUntil([&] { return panels.playPanelReady(); }, 10000));
    EXPECT_TRUE(play.url().path().endsWith(QStringLiteral("/g_logo.asp")));
    EXPECT_EQ(window->polling()->kinds().playKind(), 0);
    EXPECT_FALSE(portal.isLoaded());
}

TEST_F(MainWindowPortalTest, AnErrorPageLosesTheNetworkAndTheProbeBringsThePortalBack) {
    startPlayer(demoPortal->port());
    zt::PortalPanels& panels = *window->portal();
    panels.navigate(zt::PanelRole::Mode,
                    QUrl(QStringLiteral("http://127.0.0.1:%1/nothing").arg(closedPort())));
    ASSERT_TRUE(runUntil([&] { return panels.networkLost(); }, 10000));
    EXPECT_EQ(window->statusText(),
              QStringLiteral("네트워크가 끊어졌습니다. 재연결을 시도합니다."));
    EXPECT_EQ(window->timers().period(900), 5000);
    ASSERT_TRUE(runUntil([&] { return !panels.networkLost(); }, 12000)) << "the probe";
    EXPECT_EQ(window->statusText(), QStringLiteral("네트워크가 정상적으로 연결되었습니다."));
    ASSERT_TRUE(
        runUntil([&] { return panels.playPanelReady() && panels.modePanelReady(); }, 10000));
    EXPECT_TRUE(runUntil([&] { return window->timers().isActive(107); }, 3000));
    EXPECT_EQ(window->polling()->kinds().modeKind(), 0);
    EXPECT_EQ(window->callPageScript(zt::ScriptCallId::GetTipText), 1);
    EXPECT_FALSE(window->scriptResult().text.isEmpty());
}

TEST_F(MainWindowPortalTest, ANewerVersionIsOfferedAndAnUpdaterThatCannotStartKeepsThePlayer) {
    // The portal announces a newer version than the player's own 1.0.6.
    zttest::PortalProcess newer({"--latest-version", "1.0.7"});
    ASSERT_NE(newer.port(), 0) << newer.output().constData();

    boxes.setAnswer(platform::MessageAnswer::Ok);
    startPlayer(newer.port());
    ASSERT_EQ(boxes.requests().size(), 2u);
    EXPECT_EQ(boxes.requests()[0].title, QStringLiteral("버젼확인"));
    EXPECT_EQ(boxes.requests()[0].text,
              QStringLiteral("새로운 버젼이 있습니다. 업데이트 하시겠습니까?\n\n(현재버젼: 1.0.6   "
                             "업데이트버젼: 1.0.7)"));
    EXPECT_EQ(boxes.requests()[0].buttons, platform::MessageButtons::OkCancel);
    EXPECT_EQ(boxes.requests()[1].icon, platform::MessageIcon::Critical);
    EXPECT_EQ(started, QStringList{folder.path() + "/Revamo 1.0.6"});
    // The player says so and stays open.
    EXPECT_FALSE(window->timers().isActive(10));
    EXPECT_TRUE(window->timers().isActive(13));
    runUntil([] { return false; }, 300);
    EXPECT_FALSE(finished);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
