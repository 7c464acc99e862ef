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
#include <QListWidget>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <future>

#include "platform/ini.h"
#include "platform/local_channel.h"
#include "platform/message_box.h"
#include "platform/timer_table.h"
#include "player/core/main_window.h"
#include "player/core/private_messages.h"
#include "player/core/window_modes.h"
#include "player/core/window_settings.h"
#include "player/core/window_title.h"
#include "player/playback/playback_router.h"
#include "player/playback/playlist/playlist_pane.h"
#include "player/playback/video_pane.h"
#include "player/portal/engine/page_script_bridge.h"
#include "player/portal/flows/portal_flows.h"
#include "player/portal/portal_bridge.h"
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

    // `script` in `panel`'s page through the player's own caller, so that it never runs while
    // a call of the player waits, nor makes the player's calls fail while it waits itself.
    QVariant inPage(zt::WebPanel& panel, const QString& script) {
        zt::PortalPanels& panels = *window->portal();
        const zt::Panel which = &panel == &panels.playPanel()   ? zt::Panel::Play
                                : &panel == &panels.modePanel() ? zt::Panel::Mode
                                                                : zt::Panel::Probe;
        return bridge().evaluateInPanel(which, script);
    }

    zt::PortalBridge& bridge() { return *window->portalBridge(); }

    // Waits until playPanel holds a ready page whose path ends with `page`.
    bool waitForPlayPage(const QString& page, int ms = 10000) {
        zt::PortalPanels& panels = *window->portal();
        return runUntil(
            [&] {
                return panels.playPanelReady() && panels.playPanel().url().path().endsWith(page);
            },
            ms);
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
    EXPECT_EQ(window->title().statusCaption(), QStringLiteral("TIP"));
    EXPECT_EQ(window->title().statusText(),
              QStringLiteral("진타로 데모 포털에 오신 것을 환영합니다."));
    EXPECT_TRUE(boxes.requests().empty()) << "1.0.6 is no newer version";
    EXPECT_TRUE(window->timers().isActive(13));
    const zt::PageKinds& kinds = bridge().polling().kinds();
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
    zt::PortalPlayback& portal = bridge().playback();
    ASSERT_TRUE(runUntil([&] { return portal.isLoaded(); }, 15000));
    EXPECT_EQ(bridge().polling().kinds().playKind(), 2);
    EXPECT_EQ(window->timers().period(108), 500) << "the film page's list step";
    EXPECT_TRUE(window->router().portalActive());
    // What the film pick will do: the media of the film list, then the player's play command.
    ASSERT_EQ(bridge().callPageScript(zt::ScriptCallId::SetPlayAndSmiFilm,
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
    EXPECT_EQ(window->title().statusText(), QStringLiteral("서울의 봄밤"));
    ASSERT_TRUE(runUntil([&] { return portal.positionSec() >= 1; }, 5000));
    runUntil([] { return false; }, 1100);  // one more tick shows the position
    EXPECT_TRUE(bridge().timeText().endsWith(QStringLiteral(" / 00:00:12")))
        << bridge().timeText().toStdString();
    EXPECT_NE(bridge().timeText(), QStringLiteral("00:00:00 / 00:00:12"));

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
    EXPECT_EQ(bridge().polling().kinds().playKind(), 0);
    EXPECT_FALSE(portal.isLoaded());
}

// A channel entry of the play list ("CH...") goes to the film page as its 1-based place in the
// list: the page moves to the chapter of that number.
TEST_F(MainWindowPortalTest, AChannelEntryOfThePlayListTakesTheFilmPageToThatChapter) {
    startPlayer(demoPortal->port());
    zt::PortalPanels& panels = *window->portal();
    panels.navigate(
        zt::PanelRole::Play,
        QUrl(base() + QStringLiteral("/ZintarSection/Process/zt_movieplay.asp?caption=1002")));
    ASSERT_TRUE(runUntil([&] { return bridge().playback().isLoaded(); }, 15000));
    ASSERT_EQ(bridge().callPageScript(zt::ScriptCallId::SetPlayAndSmiFilm,
                                      {base() + "/media/demo.avi", base() + "/media/demo.smi",
                                       QStringLiteral("Korea Captions")}),
              1);
    zt::PlaylistPane& list = *window->playList();
    for (const char* entry : {"CH01", "CH02", "CH03", "CH04"}) {
        list.addPath(QString::fromLatin1(entry), true);
    }
    ASSERT_EQ(list.model().size(), 4u);
    list.listWidget()->clearSelection();
    list.listWidget()->item(3)->setSelected(true);
    list.playSelected();
    EXPECT_NEAR(inPage(panels.playPanel(), QStringLiteral("GetCurrentPosition()")).toDouble(), 8.0,
                0.1);
}

TEST_F(MainWindowPortalTest, AnErrorPageLosesTheNetworkAndTheProbeBringsThePortalBack) {
    startPlayer(demoPortal->port());
    zt::PortalPanels& panels = *window->portal();
    panels.navigate(zt::PanelRole::Mode,
                    QUrl(QStringLiteral("http://127.0.0.1:%1/nothing").arg(closedPort())));
    ASSERT_TRUE(runUntil([&] { return panels.networkLost(); }, 10000));
    EXPECT_EQ(window->title().statusText(),
              QStringLiteral("네트워크가 끊어졌습니다. 재연결을 시도합니다."));
    EXPECT_EQ(window->timers().period(900), 5000);
    ASSERT_TRUE(runUntil([&] { return !panels.networkLost(); }, 12000)) << "the probe";
    EXPECT_EQ(window->title().statusText(),
              QStringLiteral("네트워크가 정상적으로 연결되었습니다."));
    ASSERT_TRUE(
        runUntil([&] { return panels.playPanelReady() && panels.modePanelReady(); }, 10000));
    EXPECT_TRUE(runUntil([&] { return window->timers().isActive(107); }, 3000));
    EXPECT_EQ(bridge().polling().kinds().modeKind(), 0);
    EXPECT_EQ(bridge().callPageScript(zt::ScriptCallId::GetTipText), 1);
    EXPECT_FALSE(bridge().scriptResult().text.isEmpty());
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

// runUntil for conditions that ask a page: asked every 300 ms, so that the player's own timers
// find the pages free in between (a page takes one call at a time).
bool runUntilPage(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        runUntil([] { return false; }, 300);
    }
    return done();
}

// The request lines of the portal's log that contain `part`.
QList<QByteArray> requestsWith(const QByteArray& log, const QByteArray& part) {
    QList<QByteArray> lines;
    for (const QByteArray& line : log.split('\n')) {
        if (line.contains(part)) {
            lines << line;
        }
    }
    return lines;
}

// A copy of the demo portal's pages with one template list replaced by `xml`.
bool siteWithList(const QTemporaryDir& site, const QString& name, const QByteArray& xml) {
    if (!copyTree(QStringLiteral(ZT_SOURCE_DIR "/tools/portal/site"), site.path())) {
        return false;
    }
    QFile file(site.path() + "/gxml/template/" + name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(xml) == xml.size();
}

TEST_F(MainWindowPortalTest, AFilmPickedInTheFilmMenuPlaysWithItsCaptions) {
    const qsizetype logStart = demoPortal->output().size();
    startPlayer(demoPortal->port());
    zt::PortalPanels& panels = *window->portal();
    zt::WebPanel& mode = panels.modePanel();
    zt::WebPanel& play = panels.playPanel();
    const zt::PageKinds& kinds = bridge().polling().kinds();
    zt::PortalPlayback& portal = bridge().playback();

    // The logo page's link asks for the film menu (the main page request, timer 107).
    inPage(play, QStringLiteral("document.getElementById('film-menu').click()"));
    ASSERT_TRUE(runUntil([&] { return kinds.modeKind() == 1 && panels.modePanelReady(); }, 10000));
    EXPECT_TRUE(mode.url().toString().contains(QStringLiteral("/g_main.asp?ztmode=1")));
    inPage(mode, QStringLiteral("document.querySelector('a.film-link').click()"));
    ASSERT_TRUE(runUntil([&] { return portal.contentId() == QStringLiteral("1001"); }, 10000));
    EXPECT_EQ(window->title().statusText(),
              QStringLiteral("서버에 접속 중입니다. 잠시만 기다려 주십시요."));
    EXPECT_TRUE(portal.connectingShown());

    ASSERT_TRUE(runUntil([&] { return portal.portalState() == 1; }, 15000));
    EXPECT_EQ(kinds.playKind(), 2);
    EXPECT_EQ(inPage(play, QStringLiteral("ztCalls.join('|')")).toString(),
              QStringLiteral("SetPlayAndSmi(%1/media/demo.avi,%1/media/demo.smi,Korea Captions)|"
                             "PlayStart()|GetCaptionSurpport()|ChangeDivPos(굴림,FFFFFF,10,1)")
                  .arg(base()));
    EXPECT_EQ(inPage(play, QStringLiteral("document.body.getAttribute('data-sample')")).toString(),
              QStringLiteral("0"));
    EXPECT_EQ(bridge().flows().captionSupport(), 1);
    EXPECT_TRUE(window->commandState().captionMenu);
    const QByteArray log = demoPortal->output().mid(logStart);
    const QList<QByteArray> pages = requestsWith(log, "/zt_movieplay.asp?");
    ASSERT_EQ(pages.size(), 1) << log.constData();
    EXPECT_TRUE(pages[0].contains(" POST /ZintarSection/Process/zt_movieplay.asp?tfont="));
    EXPECT_TRUE(pages[0].contains("&sfont=10&bfont=bold&lang=Korea%20Captions&caption=1001 200"));
    EXPECT_EQ(requestsWith(log, "/gxml/template/g_s_movie.xml?num=1001 ").size(), 1);

    // The film plays with its Korean captions; the notice goes with the first position.
    ASSERT_TRUE(runUntilPage(
        [&] {
            return !inPage(play, QStringLiteral("document.getElementById('caption').textContent"))
                        .toString()
                        .isEmpty();
        },
        8000));
    EXPECT_TRUE(runUntil([&] { return !portal.connectingShown(); }, 5000));
    EXPECT_EQ(inPage(play, QStringLiteral("captionLanguage")).toString(), QStringLiteral("ko"));

    // The same film again is no new start.
    inPage(mode, QStringLiteral("document.querySelector('a.film-link').click()"));
    runUntil([] { return false; }, 1500);
    EXPECT_EQ(requestsWith(demoPortal->output().mid(logStart), "/zt_movieplay.asp?").size(), 1);

    // Another film's preview: the page's POST says so, and its media comes from the sample list.
    inPage(mode, QStringLiteral("document.querySelector('a.note').click()"));
    ASSERT_TRUE(runUntil(
        [&] {
            return requestsWith(demoPortal->output().mid(logStart),
                                "/gxml/template/g_s_sample.xml?num=1002 ")
                       .size() == 1;
        },
        15000));
    const QList<QByteArray> preview =
        requestsWith(demoPortal->output().mid(logStart), "&caption=1002 200");
    ASSERT_EQ(preview.size(), 1);
    EXPECT_TRUE(preview[0].contains(" POST /ZintarSection/Process/zt_movieplay.asp?tfont="));
    EXPECT_TRUE(preview[0].contains(" form sample=1"));
    EXPECT_EQ(bridge().flows().state().sampleFlag, 1);
}

TEST_F(MainWindowPortalTest, ARemoteFilmWithAnEmptyListStillAsksForCaptionsAndTheirStyle) {
    QTemporaryDir site;
    ASSERT_TRUE(siteWithList(site, QStringLiteral("g_s_movie.xml"), "<brivo></brivo>\n"));
    zttest::PortalProcess empty({"--root", site.path(), "--media", ZT_TEST_MEDIA_DIR});
    ASSERT_NE(empty.port(), 0) << empty.output().constData();
    startPlayer(empty.port());

    // The installer control's two messages, over the player's local socket, in order.
    platform::LocalMessageServer server(window.get());
    const QString name = QStringLiteral("zt-remote-%1").arg(QCoreApplication::applicationPid());
    ASSERT_EQ(server.listen(name), platform::LocalMessageServer::ListenResult::Listening);
    const platform::LocalMessageClient client(name);
    for (const platform::Message message : {platform::Message{zt::UM_REMOTE_EXTRA, 7, 0},
                                            platform::Message{zt::UM_REMOTE_PLAY, 1003, 10}}) {
        auto answer = std::async(std::launch::async, [&] { return client.send(message, 5000); });
        ASSERT_TRUE(runUntil(
            [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            6000));
        EXPECT_EQ(answer.get(), std::optional<intptr_t>(1));
    }
    zt::PortalPlayback& portal = bridge().playback();
    EXPECT_EQ(portal.contentId(), QStringLiteral("1003"));
    EXPECT_EQ(window->size(), QSize(421, 550));
    zt::WebPanel& play = window->portal()->playPanel();
    ASSERT_TRUE(runUntilPage(
        [&] {
            return bridge().polling().kinds().playKind() == 2 &&
                   inPage(play, QStringLiteral("ztCalls.length")).toInt() >= 2;
        },
        15000));
    EXPECT_EQ(inPage(play, QStringLiteral("ztCalls.join('|')")).toString(),
              QStringLiteral("GetCaptionSurpport()|ChangeDivPos(굴림,FFFFFF,10,1)"));
    EXPECT_EQ(portal.portalState(), 0) << "no media, no play command";
    const QByteArray log = empty.output();
    const QList<QByteArray> pages = requestsWith(log, "/zt_movieplay.asp?");
    ASSERT_EQ(pages.size(), 1) << log.constData();
    EXPECT_TRUE(pages[0].contains(" POST /ZintarSection/Process/zt_movieplay.asp?force=7&tfont="));
    EXPECT_TRUE(pages[0].contains("&caption=1003 200"));
    EXPECT_EQ(requestsWith(log, "/gxml/template/g_s_movie.xml?num=1003 ").size(), 1);
}

TEST_F(MainWindowPortalTest, AForcedChannelItemStartsAgainAndAnEqualOneDoesNot) {
    startPlayer(demoPortal->port());
    zt::PortalPanels& panels = *window->portal();
    zt::WebPanel& mode = panels.modePanel();
    const zt::PageKinds& kinds = bridge().polling().kinds();
    zt::PortalPlayback& portal = bridge().playback();
    auto menuLoads = [&] {
        return requestsWith(demoPortal->output(), "/g_channelmode.asp?").size();
    };
    // The channel menu loaded (once more than `before` times) and polled again.
    auto channelMenuLoaded = [&](qsizetype before) {
        return runUntil(
            [&] {
                return menuLoads() > before && kinds.modeKind() == 8 && panels.modePanelReady() &&
                       window->timers().isActive(104);
            },
            10000);
    };
    auto starts = [&] {
        return requestsWith(demoPortal->output(), "/zt_ztchannelplay.asp?num=401 ").size();
    };

    const qsizetype before = menuLoads();
    inPage(mode, QStringLiteral("document.querySelector('[data-page=\"g_channelmode.asp\"]')"
                                ".click()"));
    ASSERT_TRUE(channelMenuLoaded(before));
    inPage(mode, QStringLiteral("pick(ZT_ITEMS.channel[0], false)"));
    ASSERT_TRUE(runUntil([&] { return portal.portalState() == 1; }, 15000));
    EXPECT_EQ(portal.contentId(), QStringLiteral("401"));
    EXPECT_EQ(kinds.playKind(), 8);
    EXPECT_EQ(starts(), 1);
    EXPECT_EQ(requestsWith(demoPortal->output(), "/gxml/template/g_s_ucc.xml?num=401 ").size(), 1);

    // The item that plays, picked again: the page is told (reset), nothing restarts.
    const qsizetype loads = menuLoads();
    inPage(mode, QStringLiteral("pick(ZT_ITEMS.channel[0], false)"));
    ASSERT_TRUE(channelMenuLoaded(loads));
    ASSERT_TRUE(runUntilPage(
        [&] { return inPage(mode, QStringLiteral("channelFile")).toString().isEmpty(); }, 5000));
    runUntil([] { return false; }, 1200);
    EXPECT_EQ(starts(), 1);
    EXPECT_EQ(portal.portalState(), 1);

    // Forced by the page: it starts again.
    inPage(mode, QStringLiteral("pick(ZT_ITEMS.channel[0], true)"));
    ASSERT_TRUE(runUntil([&] { return starts() == 2; }, 10000));
    ASSERT_TRUE(runUntil([&] { return portal.portalState() == 1; }, 15000));
}

// A page that takes a moment to answer: playPanel's new page completes while a call into
// modePanel still waits. Its kind is asked once that call has returned.
TEST_F(MainWindowPortalTest, APageThatCompletesWhileACallWaitsStillGetsItsKind) {
    startPlayer(demoPortal->port());
    zt::PortalPanels& panels = *window->portal();
    inPage(panels.modePanel(),
           QStringLiteral(
               "window.GetEditMode = function() {"
               " var until = Date.now() + 1500; while (Date.now() < until) {} return 0; }"));
    panels.navigate(
        zt::PanelRole::Play,
        QUrl(base() + QStringLiteral("/ZintarSection/Process/zt_tvplay.asp?mpath=301")));
    bridge().callPageScript(zt::ScriptCallId::GetEditMode);
    ASSERT_TRUE(panels.playPanelReady()) << "the page completed during the call";
    EXPECT_EQ(bridge().polling().kinds().playKind(), 0) << "not asked inside the waiting call";
    EXPECT_TRUE(runUntil([&] { return bridge().polling().kinds().playKind() == 1; }, 3000));
}

// A page whose renderer is too busy to answer its kind question within the time limit: the
// question is asked again until the page answers, instead of leaving the panel with kind 0.
TEST_F(MainWindowPortalTest, APageThatAnswersItsKindTooLateIsAskedAgain) {
    QTemporaryDir site;
    ASSERT_TRUE(copyTree(QStringLiteral(ZT_SOURCE_DIR "/tools/portal/site"), site.path()));
    QFile page(site.path() + "/Process/slow_kind.asp");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write(
        "<!DOCTYPE html><html><head><title>slow</title><script>var asked = 0;\n"
        "function GetWebPage0() { if (asked++ === 0) { var until = Date.now() + 1000;"
        " while (Date.now() < until) {} } return 1; }\n</script></head><body></body></html>");
    page.close();
    zttest::PortalProcess slow({"--root", site.path(), "--media", ZT_TEST_MEDIA_DIR});
    ASSERT_NE(slow.port(), 0) << slow.output().constData();
    startPlayer(slow.port());
    zt::PortalPanels& panels = *window->portal();
    panels.playPanel().bridge().setTimeLimit(300);
    panels.navigate(zt::PanelRole::Play,
                    QUrl(QStringLiteral("http://127.0.0.1:%1/ZintarSection/Process/slow_kind.asp")
                             .arg(slow.port())));
    ASSERT_TRUE(runUntil([&] { return panels.playPanelReady(); }, 10000));
    EXPECT_TRUE(runUntil([&] { return bridge().polling().kinds().playKind() == 1; }, 5000));
    EXPECT_GE(inPage(panels.playPanel(), QStringLiteral("asked")).toInt(), 2);
}

// Timers run while a page call waits for its answer; one whose handler calls pages keeps that
// tick until the call has returned (the page would refuse its call), the others tick on.
TEST_F(MainWindowPortalTest, ATimerThatCallsPagesWaitsForTheCallToReturn) {
    startPlayer(demoPortal->port());
    inPage(
        window->portal()->modePanel(),
        QStringLiteral("window.GetEditMode = function() {"
                       " var until = Date.now() + 800; while (Date.now() < until) {} return 0; }"));
    constexpr int kCallsPages = 9001;  // ids of this test only
    constexpr int kPlain = 9002;
    int pageTicks = 0;
    int plainTicks = 0;
    platform::TimerTable& timers = window->timers();
    const auto stopBoth = qScopeGuard([&] {  // before the counters go
        timers.kill(kCallsPages);
        timers.kill(kPlain);
    });
    timers.start(kCallsPages, 20,
                 zt::PortalBridge::pageTimer(&bridge(), kCallsPages, [&] { ++pageTicks; }));
    timers.start(kPlain, 20, [&] { ++plainTicks; });
    runUntil([&] { return pageTicks > 0 && plainTicks > 0; }, 2000);  // both tick when free
    pageTicks = plainTicks = 0;

    ASSERT_EQ(bridge().callPageScript(zt::ScriptCallId::GetEditMode), 1);
    EXPECT_EQ(pageTicks, 0);
    EXPECT_GT(plainTicks, 0) << "timers do run during the wait";
    EXPECT_TRUE(runUntil([&] { return pageTicks > 0; }, 2000)) << "and tick again after it";

    // Two of one period started together: each tick of the second falls inside the first one's
    // call, and still runs once that call has returned (dropped, it would never run).
    inPage(
        window->portal()->modePanel(),
        QStringLiteral("window.GetEditMode = function() {"
                       " var until = Date.now() + 100; while (Date.now() < until) {} return 0; }"));
    constexpr int kFirst = 9003;
    constexpr int kSecond = 9004;
    int firstTicks = 0;
    int secondTicks = 0;
    const auto stopPair = qScopeGuard([&] {
        timers.kill(kFirst);
        timers.kill(kSecond);
    });
    timers.start(kFirst, 300, zt::PortalBridge::pageTimer(&bridge(), kFirst, [&] {
                     ++firstTicks;
                     bridge().callPageScript(zt::ScriptCallId::GetEditMode);
                 }));
    timers.start(kSecond, 300,
                 zt::PortalBridge::pageTimer(&bridge(), kSecond, [&] { ++secondTicks; }));
    ASSERT_TRUE(runUntil([&] { return firstTicks >= 4; }, 10000));
    EXPECT_GE(secondTicks, firstTicks - 1);
}

TEST_F(MainWindowPortalTest, ALocalAudioFileShowsTheLyricsListBesideIt) {
    startPlayer(demoPortal->port());
    zt::PortalPanels& panels = *window->portal();
    zt::WebPanel& play = panels.playPanel();
    ASSERT_TRUE(window->router().openMedia(QStringLiteral(ZT_TEST_MEDIA_DIR "/demo.mp3")));
    ASSERT_TRUE(waitForPlayPage(QStringLiteral("/zt_lyics_list.asp")));
    EXPECT_EQ(
        inPage(play, QStringLiteral("document.getElementById('subject').textContent")).toString(),
        QStringLiteral("demo.mp3"));
    EXPECT_FALSE(window->router().portalActive()) << "the commands stay with the local file";
    // The page is what the picture area shows: music has no picture to cover it with.
    EXPECT_TRUE(play.widget()->isVisible());
    EXPECT_FALSE(window->videoPane()->isVisible());
    ASSERT_TRUE(window->router().openMedia(QStringLiteral(ZT_TEST_MEDIA_DIR "/demo.webm")));
    EXPECT_TRUE(window->videoPane()->isVisible()) << "a film's picture takes the area";
    EXPECT_FALSE(play.widget()->isVisible());
}

// Stopping takes the picture area back to the portal's logo page: the lyrics of the song that
// stopped do not stay there.
TEST_F(MainWindowPortalTest, StoppingALocalFileBringsBackTheLogoPage) {
    startPlayer(demoPortal->port());
    zt::PortalPanels& panels = *window->portal();
    zt::WebPanel& play = panels.playPanel();
    ASSERT_TRUE(window->router().openMedia(QStringLiteral(ZT_TEST_MEDIA_DIR "/demo.mp3")));
    ASSERT_TRUE(waitForPlayPage(QStringLiteral("/zt_lyics_list.asp")));
    window->router().stopPlayback(zt::StopReason::Stop);
    EXPECT_TRUE(waitForPlayPage(QStringLiteral("/g_logo.asp")));
    EXPECT_TRUE(play.widget()->isVisible());
    EXPECT_FALSE(panels.networkLost());
}

// A portal item whose page has not come yet (a slow portal) is left behind by a local file, or
// by the loss of the portal: its connecting notice goes with it, and its time limit neither
// shows its error over what plays now nor stops the local file.
TEST_F(MainWindowPortalTest, AnItemLeftWhileConnectingTakesItsNoticeAlong) {
    struct Case {
        const char* name;
        bool localFile;  // else the slow portal drops the connection: the portal is lost
    };
    for (const Case& c : {Case{"local file", true}, Case{"portal lost", false}}) {
        SCOPED_TRACE(c.name);
        startPlayer(demoPortal->port());
        zt::PortalPanels& panels = *window->portal();
        zt::PortalPlayback& portal = bridge().playback();
        portal.setConnectingLimitMs(1500);
        // From here the portal accepts and never answers.
        QTcpServer slow;
        ASSERT_TRUE(slow.listen(QHostAddress::LocalHost, 0));
        zt::PortalAddress address = panels.portal();
        address.host = QStringLiteral("127.0.0.1:%1").arg(slow.serverPort());
        panels.setPortal(address);

        const size_t boxesBefore = boxes.requests().size();
        bridge().startRemote(QStringLiteral("remote:77,20,0"));
        ASSERT_TRUE(portal.connectingShown());
        ASSERT_TRUE(runUntil([&] { return slow.hasPendingConnections(); }, 5000));
        if (c.localFile) {
            ASSERT_TRUE(window->router().openMedia(QStringLiteral(ZT_TEST_MEDIA_DIR "/demo.webm")));
        } else {
            while (QTcpSocket* socket = slow.nextPendingConnection()) {
                socket->abort();
            }
            slow.close();
            ASSERT_TRUE(runUntil([&] { return panels.networkLost(); }, 10000));
        }
        EXPECT_FALSE(portal.connectingShown());
        runUntil([] { return false; }, 2500);  // past the time limit
        for (size_t i = boxesBefore; i < boxes.requests().size(); ++i) {
            EXPECT_FALSE(boxes.requests()[i].text.startsWith(
                QStringLiteral("해당 서버에 연결할 수 없습니다.")))
                << "the abandoned item's error";
        }
        if (c.localFile) {
            EXPECT_TRUE(window->router().localMode());
            EXPECT_TRUE(window->router().isPlaying()) << "the local file still plays";
            EXPECT_TRUE(window->timers().isActive(1)) << "and its tick still runs";
        }
        TearDown();
        finished = false;
    }
}

// A slow portal's play page that arrives after the user opened a local film: the film keeps
// the player's keys and its tick; the page that came late does not take them.
TEST_F(MainWindowPortalTest, APlayPageThatComesAfterALocalFileLeavesItTheKeys) {
    startPlayer(demoPortal->port());
    zt::PortalPanels& panels = *window->portal();
    QTcpServer slow;
    ASSERT_TRUE(slow.listen(QHostAddress::LocalHost, 0));
    zt::PortalAddress address = panels.portal();
    address.host = QStringLiteral("127.0.0.1:%1").arg(slow.serverPort());
    panels.setPortal(address);

    bridge().startRemote(QStringLiteral("remote:77,20,0"));
    ASSERT_TRUE(runUntil([&] { return slow.hasPendingConnections(); }, 5000));
    QTcpSocket* socket = slow.nextPendingConnection();
    ASSERT_TRUE(window->router().openMedia(QStringLiteral(ZT_TEST_MEDIA_DIR "/demo.webm")));
    ASSERT_TRUE(window->router().isPlaying());

    // Now the TV page comes, with a player that says it plays.
    socket->write(
        "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n"
        "<html><head><title>TV</title><script>"
        "function GetWebPage0() { return 1; }"
        "function GetPlayStatus() { return 1; }"
        "</script></head><body></body></html>");
    socket->flush();
    socket->disconnectFromHost();
    ASSERT_TRUE(runUntil(
        [&] { return panels.playPanelReady() && bridge().polling().kinds().playKind() == 1; },
        10000));
    runUntil([] { return false; }, 300);
    EXPECT_TRUE(window->router().localMode());
    EXPECT_FALSE(window->router().portalActive());
    press(Qt::Key_Space);
    EXPECT_TRUE(window->router().local().isLoaded());
    EXPECT_FALSE(window->router().local().isPlaying()) << "Space paused the local film";
}

TEST_F(MainWindowPortalTest, ALocalAudioFileShowsTheLocalMusicPageWhileThePortalIsLost) {
    startPlayer(closedPort());
    zt::PortalPanels& panels = *window->portal();
    ASSERT_TRUE(panels.networkLost());
    ASSERT_TRUE(window->router().openMedia(QStringLiteral(ZT_TEST_MEDIA_DIR "/demo.ogg")));
    EXPECT_TRUE(runUntil(
        [&] {
            return panels.playPanel().url().toString().endsWith(
                QStringLiteral("/web/g_music.html"));
        },
        5000));
    EXPECT_TRUE(window->router().localMode());
    EXPECT_TRUE(panels.playPanel().widget()->isVisible());
    // Not an audio file: the play panel stays as it is.
    ASSERT_TRUE(window->router().openMedia(QStringLiteral(ZT_TEST_MEDIA_DIR "/demo.webm")));
    runUntil([] { return false; }, 500);
    EXPECT_TRUE(panels.playPanel().url().toString().endsWith(QStringLiteral("/web/g_music.html")));
}

TEST_F(MainWindowPortalTest, AFilmPageWithoutCaptionsHasNoCaptionEntriesInTheMenu) {
    startPlayer(demoPortal->port());
    zt::PortalPanels& panels = *window->portal();
    panels.navigate(
        zt::PanelRole::Play,
        QUrl(base() + QStringLiteral("/ZintarSection/Process/zt_movieplay.asp?caption=1003")));
    ASSERT_TRUE(runUntil(
        [&] {
            return bridge().polling().kinds().playKind() == 2 && window->timers().isActive(108);
        },
        10000));
    inPage(panels.playPanel(),
           QStringLiteral("window.GetCaptionSurpport = function() { return 0; }"));
    ASSERT_TRUE(runUntil([&] { return !window->timers().isActive(108); }, 3000));
    EXPECT_EQ(bridge().flows().captionSupport(), 0);
    EXPECT_FALSE(window->commandState().captionMenu);
}

TEST_F(MainWindowPortalTest, ARemotePortalPageStartOpensThatModeOfTheMainPage) {
    startPlayer(demoPortal->port());
    zt::PortalPanels& panels = *window->portal();
    window->onMessage({zt::UM_REMOTE_PLAY, 1410, 90});  // page 14 - 10, sub-page 10 - 10
    ASSERT_TRUE(runUntil(
        [&] { return bridge().polling().kinds().modeKind() == 8 && panels.modePanelReady(); },
        10000));
    EXPECT_TRUE(panels.modePanel().url().toString().endsWith(
        QStringLiteral("/g_main.asp?page=4&subpage=0&ifmpage=0")));
    EXPECT_TRUE(bridge().playback().contentId().isEmpty());
    EXPECT_TRUE(window->timers().isActive(104)) << "the channel menu is polled";
}

// Each mode page of the main page: a pick starts its play page in playPanel.
TEST_F(MainWindowPortalTest, EveryModePageStartsItsPlayPage) {
    struct Case {
        const char* modePage;
        int modeKind;
        const char* pick;
        const char* playPage;  // path and query the play panel shows
        int playKind;
        const char* contentId;  // kept while the page has a player (TV)
        int menuPoll;           // the menu's polling timer, checked after the start (0: not:
        int menuPollMs;         // gallery menus load themselves again); TV's goes to 1000 ms
    };
    const Case cases[] = {
        {"g_tvmode.asp", 2, "pick(ZT_ITEMS.tv[1])", "/zt_tvplay.asp?tfont=", 1, "302", 102, 1000},
        {"g_shoppingmode.asp", 16, "pick(ZT_ITEMS.shopping[0])", "/g_shoppingplay.asp?mpath=501",
         16, "", 105, 1000},
        {"g_gallerymode.asp", 64, "pick(ZT_ITEMS.gallery[0], false)", "/zt_galleryplay.asp?num=701",
         32, "", 0, 0},
        {"g_gallerymode.asp", 64, "pick(ZT_ITEMS.gallery[1], true)", "/zt_galleryplay2.asp?num=702",
         32, "", 0, 0},
        {"g_gamemode.asp", 4, "pick(ZT_ITEMS.game[0])", "/g_gameplay.asp?path=snake", 4, "", 103,
         500},
    };
    startPlayer(demoPortal->port());
    zt::PortalPanels& panels = *window->portal();
    zt::WebPanel& mode = panels.modePanel();
    zt::WebPanel& play = panels.playPanel();
    const zt::PageKinds& kinds = bridge().polling().kinds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playPage);
        panels.navigate(zt::PanelRole::Mode, QUrl(base() + "/ZintarSection/Process/" + c.modePage));
        ASSERT_TRUE(runUntil(
            [&] { return kinds.modeKind() == c.modeKind && panels.modePanelReady(); }, 10000));
        inPage(mode, QString::fromLatin1(c.pick));
        ASSERT_TRUE(runUntil(
            [&] {
                return panels.playPanelReady() && kinds.playKind() == c.playKind &&
                       play.url().toString().contains(QString::fromLatin1(c.playPage));
            },
            10000))
            << play.url().toString().toStdString();
        if (*c.contentId) {
            EXPECT_EQ(bridge().playback().contentId(), QString::fromLatin1(c.contentId));
        }
        if (c.menuPoll) {
            EXPECT_EQ(window->timers().period(c.menuPoll), c.menuPollMs);
        }
    }
    // The TV programme asked for its type; the TV poll runs every second after a start.
    EXPECT_TRUE(requestsWith(demoPortal->output(), "/zt_tvplay.asp?tfont=")
                    .value(0)
                    .contains("&mpath=302&tvtype=1 200"));

    // The game has the keyboard and its name; its end button returns to the logo page.
    ASSERT_TRUE(runUntil([&] { return window->timers().isActive(20); }, 5000));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("진타로(ZINTARO)-진타로 뱀 게임"));
    EXPECT_EQ(window->title().statusCaption(), QStringLiteral("게임"));
    inPage(play, QStringLiteral("document.getElementById('end').click()"));
    ASSERT_TRUE(runUntil([&] { return play.url().path().endsWith("/g_logo.asp"); }, 5000));
    EXPECT_EQ(window->title().statusText(),
              QStringLiteral("게임을 종료합니다. 잠시만 기다려주세요."));
    ASSERT_TRUE(runUntil([&] { return kinds.playKind() == 0; }, 10000));
    EXPECT_FALSE(window->timers().isActive(20));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
