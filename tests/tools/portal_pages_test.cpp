// The portal's pages in a real browser engine: they load without script errors and their named
// functions answer what the player expects of each page kind.
#include "portal_process.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <gtest/gtest.h>

namespace {

// Collects script errors of the page (a syntax error would leave every function undefined).
class RecordingPage : public QWebEnginePage {
  public:
    using QWebEnginePage::QWebEnginePage;
    // Accumulates until the test clears it, so one check sees every error since the last clear.
    QStringList errors;

  protected:
    // Only error-level messages are kept, each prefixed with its script line.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int line, const QString&) override {
        if (level == ErrorMessageLevel) {
            errors << QStringLiteral("%1: %2").arg(line).arg(message);
        }
    }
};

// Waits in a local event loop for loadFinished, giving up after 30 s; on a timeout `ok` stays
// false.
bool load(QWebEnginePage& page, const QUrl& url) {
    QEventLoop loop;
    bool ok = false;
    QObject::connect(&page, &QWebEnginePage::loadFinished, &loop, [&](bool done) {
        ok = done;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    page.load(url);
    loop.exec();
    return ok;
}

// Runs the script and waits up to 10 s for its value. Without an answer the placeholder text comes
// back and fails any comparison.
QVariant call(QWebEnginePage& page, const QString& script) {
    QEventLoop loop;
    QVariant result = QStringLiteral("<no answer>");
    page.runJavaScript(script, [&](const QVariant& value) {
        result = value;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
}

// Consecutive cases with the same URL share one loaded page, so state left by one script, such as
// the login case, is only seen by later cases on that URL. Answers are compared as text, so 0,
// true and an empty QString match the page's number, boolean and empty string.
TEST(PortalPages, AnswerTheNamedFunctionsOfTheirKind) {
    zttest::PortalProcess portal({});
    ASSERT_NE(portal.port(), 0) << portal.output().constData();
    const QString base =
        QStringLiteral("http://127.0.0.1:%1/ZintarSection/Process/").arg(portal.port());

    struct Case {
        const char* page;
        const char* script;
        QVariant expected;
    } cases[] = {
        {"g_logo.asp", "GetWebPage0()", 0},
        {"g_logo.asp", "typeof GetTipText() === 'string' && GetTipText().length > 0", true},
        {"g_logo.asp", "GetPlayFile()", QString()},
        {"g_logo.asp", "GetMainCallPage()", QString()},
        {"g_logo.asp", "ResetLogoPage()", 0},
        {"g_main.asp?page=0&subpage=0&tfont=%EA%B5%B4%EB%A6%BC&cfont=FFFFFF&sfont=2&bfont=bold"
         "&lang=Korea%20Captions&morva=",
         "GetWebPage0()", 0},
        {"g_main.asp", "typeof GetTipText() === 'string' && GetTipText().length > 0", true},
        {"g_main.asp", "GetPlayFile()", QString()},
        {"g_main.asp", "GetEditMode()", 0},
        {"g_main.asp", "GetUserid()", QString()},
        // A user logged in with the page's form is the answer until logging out.
        {"g_main.asp",
         "document.getElementById('userid').value = ' kim '; logIn();"
         "var id = GetUserid(); logOut(); id + '/' + GetUserid()",
         QStringLiteral("kim/")},
        {"g_main.asp?ztmode=1", "GetWebPage0()", 1},
        {"g_main.asp?ztmode=1", "GetPlayFile()", QString()},
        {"g_main.asp?ztmode=1", "document.querySelectorAll('a.film-link').length > 0", true},
        {"g_main.asp?page=1&subpage=0&ifmpage=0", "GetWebPage0()", 1},
        {"zt_movieplay.asp?caption=1001&lang=English%20Captions", "GetWebPage0()", 2},
        {"zt_movieplay.asp?caption=1001&lang=English%20Captions", "GetPlayStatus()", 0},
        {"zt_movieplay.asp?caption=1001&lang=English%20Captions", "GetTotalTime()", 0},
        {"zt_movieplay.asp?caption=1001&lang=English%20Captions", "GetMediaInfoString()",
         QStringLiteral("진타로 데모 영화")},
        {"zt_movieplay.asp?caption=1001&lang=English%20Captions", "GetCaptionSurpport()", 1},
    };
    RecordingPage page;
    QString loaded;
    for (const Case& c : cases) {
        const QString url = base + QString::fromUtf8(c.page);
        // The page is reloaded only when the URL changes, and its title is checked once per load.
        if (url != loaded) {
            ASSERT_TRUE(load(page, QUrl(url))) << c.page;
            loaded = url;
            EXPECT_TRUE(page.title().startsWith(QStringLiteral("진타로(ZINTARO)"))) << c.page;
        }
        const QVariant answer = call(page, QString::fromUtf8(c.script));
        EXPECT_EQ(answer.toString(), c.expected.toString()) << c.page << " " << c.script;
        // Errors are checked after every script and then cleared, so each case reports only its
        // own.
        EXPECT_TRUE(page.errors.isEmpty())
            << c.page << ": " << page.errors.join(QLatin1Char('\n')).toStdString();
        page.errors.clear();
    }
}

// A <video> of the page's own player must be able to seek in clips of the portal: the browser
// only offers seeking when the server answers byte ranges.
TEST(PortalPages, AVideoElementSeeksInAPortalClip) {
    // g_logo.asp only hosts the video, so the relative /media/ URL goes to the same portal.
    zttest::PortalProcess portal({"--media", QStringLiteral(ZT_TEST_MEDIA_DIR)});
    ASSERT_NE(portal.port(), 0) << portal.output().constData();
    RecordingPage page;
    ASSERT_TRUE(
        load(page, QUrl(QStringLiteral("http://127.0.0.1:%1/ZintarSection/Process/g_logo.asp")
                            .arg(portal.port()))));
    // Seeks to 7 s once the metadata is known and records where the seek landed; the trailing 0
    // gives the call a value to return.
    call(page, QStringLiteral(
                   "var v = document.createElement('video'); v.muted = true; v.preload = 'auto';"
                   "window.seekedTo = -1;"
                   "v.addEventListener('loadedmetadata', function() { v.currentTime = 7; });"
                   "v.addEventListener('seeked', function() { window.seekedTo = v.currentTime; });"
                   "v.src = '/media/demo.webm'; document.body.appendChild(v); 0"));
    QVariant seekedTo;
    // Polls every 100 ms until the seeked handler has stored a non-negative time.
    for (int i = 0; i < 200; ++i) {  // up to 20 s
        seekedTo = call(page, QStringLiteral("window.seekedTo"));
        if (seekedTo.toDouble() >= 0) {
            break;
        }
        QEventLoop wait;
        QTimer::singleShot(100, &wait, &QEventLoop::quit);
        wait.exec();
    }
    EXPECT_NEAR(seekedTo.toDouble(), 7.0, 0.1);
    // The seekable range must reach the clip's end, about 12 s; it is only that long when the
    // server answers byte ranges.
    const QVariant seekableEnd =
        call(page, QStringLiteral("var v = document.querySelector('video');"
                                  "v.seekable.length ? v.seekable.end(0) : -1"));
    EXPECT_NEAR(seekableEnd.toDouble(), 12.0, 0.2);
    EXPECT_TRUE(portal.output().contains(" 206 ")) << "the browser asked for no byte range";
}

}  // namespace

// QWebEnginePage needs a QApplication before any page is created.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
