/*
 * Tests XmlListLoader end to end against a fake server. load fetches a URL, keeps the rows of one
 * tag, and returns 1 on success or 0 otherwise. rowCount, row and cell then read the kept rows.
 * Failures, timeouts and a load started during another load's wait are covered.
 */
#include "player/portal/bridge/xml_list_loader.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTimer>

#include "fake_portal_server.h"

namespace zt {
namespace {

// Two rows: the first with two attributes and the second with one, so missing columns can be
// checked.
const QByteArray kMovieList =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><list>"
    "<brivo_playlist url=\"mms://video/flssenibj306614844366/a.wmv\" title=\"영화\"/>"
    "<brivo_playlist url=\"mms://video/b.wmv\"/></list>";

class XmlListLoaderTest : public testing::Test {
  protected:
    QString url(const QString& target) const { return "http://" + server.host() + target; }

    test::FakePortalServer server;
    XmlListLoader loader{2000};
};

// A row or column outside the table reads as "" rather than failing. row gives the raw row, with
// each value followed by a semicolon.
TEST_F(XmlListLoaderTest, LoadsRowsOfTheTag) {
    server.answer("/gxml/template/g_s_movie.xml?num=123", kMovieList);
    EXPECT_EQ(loader.load(url("/gxml/template/g_s_movie.xml?num=123"), "brivo_playlist"), 1);
    ASSERT_EQ(loader.rowCount(), 2);
    EXPECT_EQ(loader.cell(0, 0), "mms://video/flssenibj306614844366/a.wmv");
    EXPECT_EQ(loader.cell(0, 1), QStringLiteral("영화"));
    EXPECT_EQ(loader.cell(0, 2), "");
    EXPECT_EQ(loader.row(1), "mms://video/b.wmv;");
    EXPECT_EQ(loader.cell(2, 0), "");
    EXPECT_EQ(loader.cell(-1, 0), "");
    EXPECT_EQ(server.requests(), QList<QString>{"/gxml/template/g_s_movie.xml?num=123"});
}

// Every load replaces the rows: a load that finds nothing leaves none of the old ones.
TEST_F(XmlListLoaderTest, FailedLoadsLeaveNoRows) {
    // Every failure is preceded by a good load, so each case shows that the failure empties the
    // rows.
    server.answer("/list", kMovieList);
    server.answer("/broken", "<list><brivo_playlist url=\"x\"></list>");
    server.answer("/error", kMovieList, 500);
    // A port is bound and then released, so a connection to it is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QString refused = QStringLiteral("http://127.0.0.1:%1/list").arg(closed.serverPort());
    closed.close();

    const std::vector<std::pair<QString, QString>> failures = {
        {url("/list"), "other_tag"},          // tag found nowhere
        {url("/broken"), "brivo_playlist"},   // malformed XML
        {url("/error"), "brivo_playlist"},    // HTTP error, even with a list as its body
        {url("/missing"), "brivo_playlist"},  // 404
        {refused, "brivo_playlist"},          // nobody listens
        {"not a url", "brivo_playlist"},     {"file:///etc/hostname", "brivo_playlist"},
    };
    for (const auto& [address, tag] : failures) {
        SCOPED_TRACE(address.toStdString());
        ASSERT_EQ(loader.load(url("/list"), "brivo_playlist"), 1);
        ASSERT_EQ(loader.rowCount(), 2);
        EXPECT_EQ(loader.load(address, tag), 0);
        EXPECT_EQ(loader.rowCount(), 0);
        EXPECT_EQ(loader.cell(0, 0), "");
    }
}

// The silent server accepts but never answers. The 1500 ms bound leaves slack above the 300 ms
// timeout, and the single request shows there was no retry.
TEST_F(XmlListLoaderTest, ASilentServerTimesOut) {
    server.setSilent(true);
    loader.setTimeoutMs(300);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(loader.load(url("/slow"), "brivo_playlist"), 0);
    EXPECT_LT(clock.elapsed(), 1500);
    EXPECT_EQ(loader.rowCount(), 0);
    EXPECT_EQ(server.requests().size(), 1);
}

// A timer that fires during the wait and asks for another list is refused; the waiting load
// gets its own rows.
TEST_F(XmlListLoaderTest, LoadDuringAWaitIsRefused) {
    // load waits in an event loop, so the zero-delay timer fires inside that wait. The nested load
    // gets 0 without sending a request, and the outer load keeps its two rows.
    server.answer("/list", kMovieList);
    int nested = -1;
    QTimer::singleShot(0, [&] { nested = loader.load(url("/list"), "brivo_playlist"); });
    EXPECT_EQ(loader.load(url("/list"), "brivo_playlist"), 1);
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(loader.rowCount(), 2);
    EXPECT_EQ(server.requests().size(), 1);
}

}  // namespace
}  // namespace zt
