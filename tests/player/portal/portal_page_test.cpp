// A `zintaro:` link in a portal page starts MorvaFinder with the whole URL, and the panel
// stays on its page; other links navigate as before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QWebEngineView>

#include "player/portal/portal_page.h"

namespace {

// Checks the condition, then pumps events through QTest::qWait in 20 ms steps until it holds,
// returning false once `ms` (20 s by default) has passed. Pumping events is what lets loadFinished
// and the runJavaScript callback arrive while the test waits.
bool waitFor(const std::function<bool()>& condition, int ms = 20000) {
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QTest::qWait(20);
    }
    return true;
}

}  // namespace

TEST(PortalPage, ZintaroLinksStartTheHelper) {
    QWebEngineView view;
    // The page is parented to the view, so the view deletes it.
    auto* page = new zt::PortalPage(&view);
    view.setPage(page);
    QList<QUrl> started;
    // Replaces the real start with a recorder that reports success, so no program runs and each
    // URL handed over is kept for the checks below.
    page->startFinder = [&](const QUrl& url) {
        started << url;
        return true;
    };
    bool loaded = false;
    QObject::connect(page, &QWebEnginePage::loadFinished, [&](bool) { loaded = true; });
    // The page's own URL after setHtml; the last check compares against it to show that the click
    // did not navigate the panel.
    const QUrl base(QStringLiteral("http://127.0.0.1:9/ZintarSection/Process/page.asp"));
    // Each `&amp;` in the attribute decodes to `&`, which is why the expected URL below has plain
    // ampersands.
    page->setHtml(QStringLiteral("<a id='play' href='zintaro:?CODE=1&amp;NUM=123&amp;SAMPLE=1&amp;"
                                 "KEY=5&amp;VER=1.0.6'>play</a>"),
                  base);
    view.show();
    ASSERT_TRUE(waitFor([&] { return loaded; }));
    // A real click: pages may not open other programs without the user's gesture.
    QPoint at;
    // The script returns the centre of the link's box as [x, y]. `at` stays a null point until the
    // callback runs, and the wait below uses that as "no answer yet".
    page->runJavaScript(QStringLiteral("(function(){var r=document.getElementById('play')"
                                       ".getBoundingClientRect();return [r.x+r.width/2,"
                                       "r.y+r.height/2];})()"),
                        [&](const QVariant& v) {
                            const QVariantList xy = v.toList();
                            at = QPoint(xy.value(0).toInt(), xy.value(1).toInt());
                        });
    ASSERT_TRUE(waitFor([&] { return !at.isNull(); }));
    // Mouse events go to the focus proxy when the view has one, since that widget takes the input;
    // otherwise they go to the view itself.
    QWidget* surface = view.focusProxy() ? view.focusProxy() : &view;
    QTest::mouseClick(surface, Qt::LeftButton, {}, at);
    ASSERT_TRUE(waitFor([&] { return !started.isEmpty(); }));
    // Waits a little after the first start so that a second start from the same click would show
    // up in the count.
    QTest::qWait(200);
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0].toString(QUrl::FullyEncoded),
              QStringLiteral("zintaro:?CODE=1&NUM=123&SAMPLE=1&KEY=5&VER=1.0.6"));
    EXPECT_EQ(page->url(), base) << "the panel keeps its page";
}

// The scheme must be exactly `zintaro`, in any letter case: a host named zintaro under http does
// not count, and neither does a longer scheme that begins with it.
TEST(PortalPage, OnlyItsOwnSchemeIsTakenAside) {
    EXPECT_TRUE(zt::PortalPage::isFinderUrl(QUrl(QStringLiteral("zintaro:?CODE=1"))));
    EXPECT_TRUE(zt::PortalPage::isFinderUrl(QUrl(QStringLiteral("ZINTARO://x?CODE=1"))));
    EXPECT_FALSE(zt::PortalPage::isFinderUrl(QUrl(QStringLiteral("http://zintaro/?CODE=1"))));
    EXPECT_FALSE(zt::PortalPage::isFinderUrl(QUrl(QStringLiteral("zintarox:?CODE=1"))));
}

int main(int argc, char** argv) {
    // Qt WebEngine needs this attribute set before the QApplication is built.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
