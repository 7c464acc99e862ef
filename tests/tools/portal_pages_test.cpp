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
    QStringList errors;

  protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int line, const QString&) override {
        if (level == ErrorMessageLevel) {
            errors << QStringLiteral("%1: %2").arg(line).arg(message);
        }
    }
};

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
    };
    RecordingPage page;
    QString loaded;
    for (const Case& c : cases) {
        const QString url = base + QString::fromUtf8(c.page);
        if (url != loaded) {
            ASSERT_TRUE(load(page, QUrl(url))) << c.page;
            loaded = url;
            EXPECT_TRUE(page.title().startsWith(QStringLiteral("진타로(ZINTARO)"))) << c.page;
        }
        const QVariant answer = call(page, QString::fromUtf8(c.script));
        EXPECT_EQ(answer.toString(), c.expected.toString()) << c.page << " " << c.script;
        EXPECT_TRUE(page.errors.isEmpty())
            << c.page << ": " << page.errors.join(QLatin1Char('\n')).toStdString();
        page.errors.clear();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
