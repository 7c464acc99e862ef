// The demo portal's film page and film menu driven through the page script bridge in the real
// browser engine: the calls really play, pause, seek and change the volume of the page's video,
// and the menu hands over the picked film the way the player's film pick asks for it.
#include "player/portal/engine/page_script_bridge.h"
#include "portal_process.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <functional>

#include <gtest/gtest.h>

namespace zt {
namespace {

void pause(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Asks `check` every 100 ms for at most `ms`; true as soon as it holds.
bool waitFor(const std::function<bool()>& check, int ms) {
    for (int waited = 0; waited < ms; waited += 100) {
        if (check()) {
            return true;
        }
        pause(100);
    }
    return check();
}

bool load(QWebEnginePage& page, const QWebEngineHttpRequest& request) {
    QEventLoop loop;
    bool ok = false;
    QObject::connect(&page, &QWebEnginePage::loadFinished, &loop, [&](bool done) {
        ok = done;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    page.load(request);
    loop.exec();
    return ok;
}

class PortalPageTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        portal = new zttest::PortalProcess({"--media", QStringLiteral(ZT_TEST_MEDIA_DIR)});
    }
    static void TearDownTestSuite() {
        delete portal;
        portal = nullptr;
    }
    void SetUp() override { ASSERT_NE(portal->port(), 0) << portal->output().constData(); }

    static QString base() { return QStringLiteral("http://127.0.0.1:%1").arg(portal->port()); }
    static QUrl process(const QString& page) {
        return QUrl(base() + QStringLiteral("/ZintarSection/Process/") + page);
    }

    ScriptResult call(const char* name, QStringList args = {}, ResultType type = ResultType::None) {
        return bridge.callPageScript(QString::fromLatin1(name), std::move(args), type);
    }
    int callInt(const char* name) { return call(name, {}, ResultType::Int).intValue; }
    double callReal(const char* name) { return call(name, {}, ResultType::Real).real; }
    QString callText(const char* name) { return call(name, {}, ResultType::Text).text; }
    QString caption() {
        return bridge.evaluate(QStringLiteral("document.getElementById('caption').textContent"))
            .toString();
    }

    static zttest::PortalProcess* portal;
    QWebEnginePage page;
    PageScriptBridge bridge{&page};
};

zttest::PortalProcess* PortalPageTest::portal = nullptr;

// The film POST as the player sends it for a picked preview.
QWebEngineHttpRequest filmRequest(const QUrl& url) {
    QWebEngineHttpRequest request(url, QWebEngineHttpRequest::Post);
    request.setHeader("Content-Type", "application/x-www-form-urlencoded");
    request.setPostData("sample=1");
    return request;
}

TEST_F(PortalPageTest, FilmPagePlaysPausesSeeksAndSetsTheVolumeOfItsVideo) {
    const QUrl url = process(QStringLiteral(
        "zt_movieplay.asp?tfont=굴림&cfont=FFFF00&sfont=12&bfont=bold&lang=Korea Captions"
        "&caption=1002"));
    ASSERT_TRUE(load(page, filmRequest(url)));
    EXPECT_EQ(callInt("GetWebPage0"), 2);
    EXPECT_EQ(callText("GetMediaInfoString"), QStringLiteral("서울의 봄밤 (미리보기)"));
    EXPECT_EQ(callInt("GetCaptionSurpport"), 1);
    EXPECT_EQ(callInt("GetPlayStatus"), 0);

    // The media of the film list, as the player's list and caption rules give them.
    call("SetPlayAndSmi", {base() + "/media/demo.avi", base() + "/media/demo.smi",
                           QStringLiteral("Korea Captions")});
    call("SetVolume", {"35"});
    call("PlayStart");
    ASSERT_TRUE(waitFor([&] { return callInt("GetPlayStatus") == 1; }, 15000));
    EXPECT_NEAR(callReal("GetTotalTime"), 12.0, 0.2);
    EXPECT_EQ(callInt("GetMediaWidth"), 640);
    EXPECT_EQ(callInt("GetMediaHeight"), 360);
    EXPECT_EQ(callInt("GetVolume"), 35);

    const double started = callReal("GetCurrentPosition");
    EXPECT_TRUE(waitFor([&] { return callReal("GetCurrentPosition") > started + 1.0; }, 5000))
        << "the position did not advance from " << started;

    call("PlayPause");
    EXPECT_EQ(callInt("GetPlayStatus"), 2);
    const double paused = callReal("GetCurrentPosition");
    pause(600);
    EXPECT_NEAR(callReal("GetCurrentPosition"), paused, 0.05);

    call("SetCurrentPosition", {"7"});
    EXPECT_NEAR(callReal("GetCurrentPosition"), 7.0, 0.1);
    EXPECT_EQ(caption(), QStringLiteral("초록색 글자와 노란색 글자"));
    call("SetLang", {"English Captions"});
    EXPECT_EQ(caption(), QStringLiteral("Green words and yellow words"));
    call("ShowHideCaption", {"0"});
    EXPECT_EQ(caption(), QString());
    call("ShowHideCaption", {"1"});
    EXPECT_EQ(caption(), QStringLiteral("Green words and yellow words"));

    call("SeekMarker", {"4"});  // the chapter of the fourth cue
    EXPECT_NEAR(callReal("GetCurrentPosition"), 8.0, 0.1);
    EXPECT_EQ(caption(), QStringLiteral("Korean and English captions"));

    call("PlayStart");
    EXPECT_TRUE(waitFor([&] { return callReal("GetCurrentPosition") > 8.3; }, 5000));

    // The volume stays within 0..100 percent; text that is no number changes nothing.
    for (const auto& [sent, read] :
         {std::pair{"0", 0}, {"100", 100}, {"250", 100}, {"-5", 0}, {"60", 60}, {"loud", 60}}) {
        call("SetVolume", {QString::fromLatin1(sent)});
        EXPECT_EQ(callInt("GetVolume"), read) << sent;
    }

    // Seeks are clamped to the film.
    call("SetCurrentPosition", {"99"});
    EXPECT_NEAR(callReal("GetCurrentPosition"), 12.0, 0.2);

    call("PlayStop");
    EXPECT_EQ(callInt("GetPlayStatus"), 0);
    EXPECT_NEAR(callReal("GetCurrentPosition"), 0.0, 0.05);
    EXPECT_EQ(caption(), QString());
    // The browser played the WebM rendition of the listed AVI.
    EXPECT_TRUE(portal->output().contains("/media/demo.webm"));
}

// The preview list names a clip the browser has no rendition of: the page's demo clip stands in
// rather than leaving the film page dark.
TEST_F(PortalPageTest, FilmPagePlaysAStandInWhenTheListedMediaHasNoRendition) {
    ASSERT_TRUE(load(page, filmRequest(process(QStringLiteral("zt_movieplay.asp?caption=1003")))));
    call("SetPlayAndSmi", {base() + "/media/film_cd1.avi", base() + "/media/film_cd1.smi",
                           QStringLiteral("English Captions")});
    call("PlayStart");
    EXPECT_TRUE(waitFor([&] { return callInt("GetPlayStatus") == 1; }, 15000));
    EXPECT_NEAR(callReal("GetTotalTime"), 12.0, 0.2);
    const QByteArray log = portal->output();
    EXPECT_TRUE(log.contains("/media/film_cd1.webm") && log.contains(" 404 ")) << log.constData();
}

TEST_F(PortalPageTest, FilmMenuHandsOverThePickedFilmOnce) {
    ASSERT_TRUE(load(page, QWebEngineHttpRequest(process(QStringLiteral("g_logo.asp")))));
    EXPECT_EQ(callText("GetMainCallPage"), QString());
    bridge.evaluate(QStringLiteral("document.getElementById('film-menu').click()"));
    EXPECT_EQ(callText("GetMainCallPage"), QStringLiteral("1"));
    EXPECT_EQ(callText("GetMainCallPage"), QString());

    // The main page in the mode the logo page asked for: the film menu.
    ASSERT_TRUE(load(page, QWebEngineHttpRequest(process(QStringLiteral("g_main.asp?ztmode=1")))));
    EXPECT_EQ(callInt("GetWebPage0"), 1);
    EXPECT_EQ(callText("GetPlayFile"), QString());

    // A click on a film's preview loads the menu again with the pick.
    bool loaded = false;
    QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool ok) { loaded = ok; });
    bridge.evaluate(
        QStringLiteral("document.querySelector('a.note[href*=\"pick=1002\"]').click()"));
    ASSERT_TRUE(waitFor([&] { return loaded; }, 10000));
    EXPECT_EQ(callInt("GetWebPage0"), 1);
    EXPECT_EQ(callText("GetPlayFile"), QStringLiteral("1002"));
    EXPECT_EQ(callInt("GetSampleCheck"), 1);
    call("ResetPlayFile");
    EXPECT_EQ(callText("GetPlayFile"), QString());

    // Typing into the log-in form keeps the player's keys away.
    EXPECT_EQ(callInt("GetEditMode"), 0);
    bridge.evaluate(QStringLiteral("document.getElementById('userid').focus()"));
    EXPECT_EQ(callInt("GetEditMode"), 1);

    // The main menu itself is kind 0.
    ASSERT_TRUE(
        load(page, QWebEngineHttpRequest(process(QStringLiteral("g_main.asp?page=0&subpage=0")))));
    EXPECT_EQ(callInt("GetWebPage0"), 0);
}

}  // namespace
}  // namespace zt

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
