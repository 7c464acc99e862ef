// The panels' lifecycle against a portal on 127.0.0.1: up at start, down at start (local pages
// after about four seconds) and back again through the probe of timer 900.
#include "player/portal/portal_panels.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

#include <optional>

#include "platform/timer_table.h"
#include "player/portal/web_panel.h"
#include "tiny_http_server.h"

namespace {

// Pumps events for up to `ms` ms and then returns done() once more, so a success that lands on the
// last pass still counts.
bool runUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

// A port that nobody listens on (taken and released at once).
quint16 freePort() {
    // Port 0 lets the system pick a free port. The server closes when `probe` goes out of scope,
    // so the port is returned with no listener.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

class PortalPanelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The three local pages are copied from the build's web folder into `<temp>/web`, because
        // the panels fall back to files there; the down-at-start test checks paths ending in
        // `/web/g_logo.html`.
        ASSERT_TRUE(folder.isValid());
        QDir(folder.path()).mkpath("web");
        for (const char* page : {"g_logo.html", "g_ztmode.html", "player.css"}) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(ZT_DIST_DIR "/web/") + page,
                                    folder.path() + "/web/" + page))
                << page;
        }
        window.resize(800, 500);
    }

    // Status messages are kept as "caption|text" and ends of startup are counted; the other host
    // hooks do nothing. Timer events from the table go to the panels' handleTimer, which is how
    // timers 13 and 900 reach them.
    std::unique_ptr<zt::PortalPanels> makePanels(quint16 port) {
        zt::PortalPanelsHost host;
        host.showStatus = [this](const QString& c, const QString& t) { statuses << c + "|" + t; };
        host.refreshLayout = [] {};
        host.startupEnded = [this] { ++startupEnded; };
        host.panelReady = [](zt::PanelRole) {};
        zt::PortalAddress portal;
        portal.host = QStringLiteral("127.0.0.1:%1").arg(port);
        portal.section = QStringLiteral("ZintarSection");
        portal.titleFont = QStringLiteral("굴림");
        portal.titleColor = QStringLiteral("FFFFFF");
        auto panels = std::make_unique<zt::PortalPanels>(
            &window, timers, std::filesystem::path(folder.path().toStdString()), portal, host);
        timers.onTimer = [p = panels.get()](int id) { p->handleTimer(id); };
        return panels;
    }

    QTemporaryDir folder;
    QWidget window;
    platform::TimerTable timers;
    QStringList statuses;
    int startupEnded = 0;
};

// A document counts as usable only when its load succeeded and its title is not one of the
// browser's error-page titles; the two Korean titles are such error pages.
TEST(WebPanel, ErrorPagesAndFailedLoadsAreNotUsable) {
    EXPECT_TRUE(zt::WebPanel::isUsableDocument(true, QStringLiteral("portal")));
    EXPECT_FALSE(zt::WebPanel::isUsableDocument(false, QStringLiteral("portal")));
    EXPECT_FALSE(zt::WebPanel::isUsableDocument(true, QStringLiteral("서버를 찾지 못하였습니다.")));
    EXPECT_FALSE(zt::WebPanel::isUsableDocument(true, QStringLiteral("표시할 페이지 없음")));
}

// A portal that cannot be reached gets the player's own pages; the panel draws no browser error
// page in between (nobody should see it, and drawing it is most of the page process's start).
TEST(WebPanel, AFailedLoadDrawsNoBrowserErrorPage) {
    QWidget window;
    zt::WebPanel panel(&window, 20020, QStringLiteral("playPanel"));
    std::optional<bool> usable;
    panel.onDocumentComplete = [&](bool ok) { usable = ok; };
    // A port from freePort has no listener, so the load fails at once with a refused connection.
    panel.navigate(QUrl(QStringLiteral("http://127.0.0.1:%1/Process/g_logo.asp").arg(freePort())));
    ASSERT_TRUE(runUntil([&] { return usable.has_value(); }, 8000));
    EXPECT_FALSE(*usable);
    std::optional<QString> text;
    // Reads the view's visible text; an empty text means no error page was drawn.
    static_cast<QWebEngineView*>(panel.widget())->page()->toPlainText([&](const QString& t) {
        text = t;
    });
    ASSERT_TRUE(runUntil([&] { return text.has_value(); }, 5000));
    EXPECT_TRUE(text->trimmed().isEmpty()) << text->left(80).toStdString();
}

TEST_F(PortalPanelsTest, AReachablePortalEndsTheWaitEarly) {
    TinyHttpServer portal;
    ASSERT_TRUE(portal.start());
    // The portal is a TinyHttpServer, which answers every request with a small page.
    auto panels = makePanels(portal.serverPort());
    QElapsedTimer clock;
    clock.start();
    panels->requestFirstPages();
    panels->startStartupWait();
    ASSERT_TRUE(runUntil([&] { return startupEnded == 1; }, 8000));
    EXPECT_LT(clock.elapsed(), 3500) << "well before the 20 ticks";
    EXPECT_TRUE(panels->playPanelReady());
    EXPECT_TRUE(panels->modePanelReady());
    EXPECT_EQ(panels->connectFailCount(), 0);
    EXPECT_FALSE(panels->networkLost());
    EXPECT_TRUE(timers.isActive(13));
    EXPECT_FALSE(timers.isActive(900));
    EXPECT_EQ(panels->playPanel().url().path(),
              QStringLiteral("/ZintarSection/Process/g_logo.asp"));
    EXPECT_TRUE(panels->modePanel().url().query().startsWith("page=0&subpage=0&tfont="));
    // There is at least one request for each panel's first page.
    EXPECT_GE(portal.requests(), 2);

    // The portal goes away: the next page of the mode panel fails and the panels go local.
    portal.close();
    // The portal is closed, so this navigation of the mode panel is the first to fail after a good
    // start.
    panels->navigate(zt::PanelRole::Mode, zt::mainPageUrl(panels->portal()));
    ASSERT_TRUE(runUntil([&] { return panels->networkLost(); }, 8000));
    EXPECT_EQ(statuses.last(),
              QStringLiteral("시스템|네트워크가 끊어졌습니다. 재연결을 시도합니다."));
    // After a loss following a good start, the probe repeats every 5000 ms; when the portal was
    // down at start, the next test expects 10000 ms.
    EXPECT_EQ(timers.period(900), 5000);
    ASSERT_TRUE(runUntil([&] { return panels->modePanel().url().isLocalFile(); }, 3000));
    // A second error page while lost changes nothing.
    const auto seen = statuses.size();
    // Sends the play panel back to the portal while the network is already lost. The panel may
    // leave its local page for a moment; the check is only that no second status and no second
    // connect failure follow.
    panels->navigate(zt::PanelRole::Play, zt::logoPageUrl(panels->portal()), true);
    runUntil([&] { return !panels->playPanel().url().isLocalFile(); }, 1500);
    // A condition that is never true turns runUntil into a fixed 1.5 s pause that still handles
    // events.
    runUntil([] { return false; }, 1500);
    EXPECT_EQ(statuses.size(), seen);
    EXPECT_EQ(panels->connectFailCount(), 1);
}

// Nothing listens on the port, so both first pages fail.
TEST_F(PortalPanelsTest, APortalDownAtStartShowsLocalPagesAndComesBackThroughTheProbe) {
    const quint16 port = freePort();
    auto panels = makePanels(port);
    QElapsedTimer clock;
    clock.start();
    panels->requestFirstPages();
    panels->startStartupWait();
    ASSERT_TRUE(runUntil([&] { return startupEnded == 1; }, 8000));
    const qint64 waited = clock.elapsed();
    // The wait ends only after about four seconds, when the panels give up on the portal.
    EXPECT_GT(waited, 3800);
    EXPECT_LT(waited, 6000);
    EXPECT_TRUE(panels->networkLost());
    EXPECT_TRUE(statuses.contains(QStringLiteral("에러|진타로(ZINTARO)에 연결할 수 없습니다.")));
    EXPECT_EQ(timers.period(900), 10000);
    ASSERT_TRUE(runUntil(
        [&] {
            return panels->playPanel().url().isLocalFile() &&
                   panels->modePanel().url().isLocalFile();
        },
        3000));
    EXPECT_TRUE(panels->playPanel().url().path().endsWith("/web/g_logo.html"));
    EXPECT_TRUE(panels->modePanel().url().path().endsWith("/web/g_ztmode.html"));
    EXPECT_FALSE(panels->playPanelReady()) << "a local page is no portal";

    // The portal comes up; the probe of timer 900 finds it within its period.
    TinyHttpServer portal;
    // The server comes up on the same port the panels were given, so the next probe of timer 900
    // reaches it.
    ASSERT_TRUE(portal.start(port));
    clock.restart();
    // The 13 s budget covers one full probe period of 10 s.
    ASSERT_TRUE(runUntil([&] { return !panels->networkLost(); }, 13000));
    EXPECT_LT(clock.elapsed(), 12000);
    EXPECT_EQ(statuses.last(), QStringLiteral("시스템|네트워크가 정상적으로 연결되었습니다."));
    EXPECT_FALSE(timers.isActive(900));
    ASSERT_TRUE(
        runUntil([&] { return panels->playPanelReady() && panels->modePanelReady(); }, 5000));
    EXPECT_EQ(panels->playPanel().url().host(), QStringLiteral("127.0.0.1"));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
