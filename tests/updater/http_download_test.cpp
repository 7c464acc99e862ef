// The installer download against a scripted server on the loopback interface: every answer
// the server can give, what the user is told (once), and whether the file stays.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "scripted_http_server.h"
#include "updater/http_download.h"

using zt::update::HttpDownload;
using zttest::ScriptedHttpServer;

namespace {

// Deterministic bytes that vary from one byte to the next, for the server to send and the test to
// compare.
QByteArray installerBytes(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) {
        bytes[i] = char((i * 7) & 0xFF);
    }
    return bytes;
}

// One download with everything it reported.
struct DownloadRun {
    // Each callback call adds one entry, so the sizes show how often each report came.
    std::vector<QString> failures;
    std::vector<int> progress;
    std::vector<bool> ends;
    int prompts = 0;
    QString path;
    // False when start() refused, in which case download() does not wait at all.
    bool started = false;
};

DownloadRun download(ScriptedHttpServer& server, const QString& path, const QString& folder,
                     std::optional<zt::update::Credentials> login = std::nullopt) {
    DownloadRun run;
    HttpDownload http;
    http.onFailure = [&](const QString& text) { run.failures.push_back(text); };
    http.onProgress = [&](int percent) { run.progress.push_back(percent); };
    http.onEnded = [&](bool ok) { run.ends.push_back(ok); };
    // The prompt's arguments are ignored; only the number of prompts is recorded.
    http.askCredentials = [&](const QString&, bool) {
        ++run.prompts;
        // The first prompt gets the login; a refused one is not asked again.
        return run.prompts == 1 ? login : std::nullopt;
    };
    // The file name is always setup.bin; localPath() is read right after start(), before the
    // transfer ends.
    run.started = http.start(server.url(path), QStringLiteral("setup.bin"), folder);
    run.path = http.localPath();
    QDeadlineTimer deadline(10000);
    // QTest::qWait runs the event loop that the transfer needs; waiting stops at the first onEnded
    // or after 10 s.
    while (run.started && run.ends.empty() && !deadline.hasExpired()) {
        QTest::qWait(10);
    }
    return run;
}

}  // namespace

TEST(HttpDownload, AnswersOfTheServer) {
    ScriptedHttpServer server;
    ASSERT_NE(server.port(), 0);
    // 50 KiB plus 17 bytes, so the size is not a multiple of 1024.
    const QByteArray body = installerBytes(50 * 1024 + 17);
    using Kind = ScriptedHttpServer::Kind;
    struct Case {
        const char* path;
        ScriptedHttpServer::Answer answer;
        bool ok;
        QString failure;  // empty: none
        bool fileKept;
        bool progress;  // percent messages expected
    };
    const QString badHttp = QString::fromLatin1(zt::update::kBadHttpStatus);
    const Case cases[] = {
        {"/with-length", {Kind::File, body}, true, {}, true, true},
        {"/no-length", {Kind::NoLength, body}, true, {}, true, false},
        {"/missing", {Kind::Status, {}, 404}, false, badHttp, false, false},
        {"/server-error", {Kind::Status, {}, 500}, false, badHttp, false, false},
        {"/not-http",
         {Kind::NotHttp},
         false,
         QString::fromLatin1(zt::update::kNoValidResponse),
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Each case scripts its own path on the same server.
        server.script(c.path, c.answer);
        // A fresh folder for each case, so a file kept by one case cannot pass for the next one's.
        QTemporaryDir folder;
        const DownloadRun run = download(server, QString::fromLatin1(c.path), folder.path());
        ASSERT_TRUE(run.started);
        // onEnded must fire exactly once per download, whatever the outcome.
        ASSERT_EQ(run.ends.size(), 1u);
        EXPECT_EQ(run.ends[0], c.ok);
        if (c.failure.isEmpty()) {
            EXPECT_TRUE(run.failures.empty());
        } else {
            ASSERT_EQ(run.failures.size(), 1u);
            EXPECT_EQ(run.failures[0], c.failure);
        }
        // Per the table, a bad HTTP status removes the file, while a non-HTTP answer leaves it in
        // place.
        EXPECT_EQ(QFile::exists(run.path), c.fileKept);
        EXPECT_EQ(run.path, folder.filePath(QStringLiteral("setup.bin")));
        if (c.ok) {
            QFile file(run.path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), body);
        }
        // Without a length no percentage can be computed, so the NoLength case expects no progress
        // report at all.
        EXPECT_EQ(!run.progress.empty(), c.progress);
        if (c.progress) {
            // Percentages must rise without repeats and end at 100.
            EXPECT_TRUE(std::is_sorted(run.progress.begin(), run.progress.end()));
            EXPECT_EQ(std::adjacent_find(run.progress.begin(), run.progress.end()),
                      run.progress.end())
                << "a percent is reported only when it changes";
            EXPECT_EQ(run.progress.back(), 100);
        }
    }
}

TEST(HttpDownload, FailuresCarryTheirCauseInsteadOfAPlaceholder) {
    ScriptedHttpServer server;
    server.script("/broken", {ScriptedHttpServer::Kind::BrokenBody, installerBytes(200000)});
    QTemporaryDir folder;
    const DownloadRun broken = download(server, QStringLiteral("/broken"), folder.path());
    ASSERT_EQ(broken.failures.size(), 1u);
    EXPECT_TRUE(broken.failures[0].startsWith(
        QStringLiteral("An error occurred while downloading the file, Error:")));
    EXPECT_FALSE(broken.failures[0].contains(QLatin1String("%1")));
    // The fixed prefix is 52 characters, so more than 55 requires a cause of at least four
    // characters after the colon.
    EXPECT_GT(broken.failures[0].size(), 55) << "the cause follows the colon";
    EXPECT_FALSE(QFile::exists(broken.path));

    // A port nobody listens on: the connection itself fails.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        // The probe finds a free port and releases it when the block ends, so the port has no
        // listener when the download tries it.
        closedPort = probe.serverPort();
    }
    DownloadRun refused;
    HttpDownload http;
    http.onFailure = [&](const QString& text) { refused.failures.push_back(text); };
    http.onEnded = [&](bool ok) { refused.ends.push_back(ok); };
    // The address has no scheme; the rules test shows that such text is treated as http.
    ASSERT_TRUE(http.start(QStringLiteral("127.0.0.1:%1/setup.bin").arg(closedPort),
                           QStringLiteral("setup.bin"), folder.path()));
    QDeadlineTimer deadline(10000);
    while (refused.ends.empty() && !deadline.hasExpired()) {
        QTest::qWait(10);
    }
    ASSERT_EQ(refused.failures.size(), 1u);
    EXPECT_TRUE(refused.failures[0].startsWith(
        QStringLiteral("An error occurred connecting to the server, Error:")));
    EXPECT_FALSE(refused.failures[0].contains(QLatin1String("%1")));
    // A failed connection leaves no file behind.
    EXPECT_FALSE(QFile::exists(http.localPath()));
}

TEST(HttpDownload, ALinkWithTheFileNameIsNotFollowed) {
    ScriptedHttpServer server;
    server.script("/setup", {ScriptedHttpServer::Kind::File, "installer"});
    QTemporaryDir folder;
    const QString victim = folder.filePath(QStringLiteral("victim"));
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("precious");
    }
    // setup.bin already exists as a symbolic link to victim; the download must replace the link
    // and not write through it.
    ASSERT_TRUE(QFile::link(victim, folder.filePath(QStringLiteral("setup.bin"))));
    const DownloadRun run = download(server, QStringLiteral("/setup"), folder.path());
    ASSERT_EQ(run.ends, std::vector<bool>{true});
    EXPECT_FALSE(QFileInfo(run.path).isSymLink());
    QFile received(run.path);
    ASSERT_TRUE(received.open(QIODevice::ReadOnly));
    EXPECT_EQ(received.readAll(), "installer");
    QFile untouched(victim);
    ASSERT_TRUE(untouched.open(QIODevice::ReadOnly));
    EXPECT_EQ(untouched.readAll(), "precious");
}

TEST(HttpDownload, LoginIsAskedAndTheRequestRetried) {
    ScriptedHttpServer server;
    const QByteArray body = installerBytes(3000);
    // The fourth field is the user:password the server accepts, matching the login that the first
    // case supplies.
    server.script("/login", {ScriptedHttpServer::Kind::Login, body, 200, "kim:secret"});
    QTemporaryDir folder;

    const DownloadRun granted = download(server, QStringLiteral("/login"), folder.path(),
                                         zt::update::Credentials{"kim", "secret"});
    EXPECT_EQ(granted.prompts, 1);
    ASSERT_EQ(granted.ends, std::vector<bool>{true});
    EXPECT_TRUE(granted.failures.empty());
    // The retried request carried Basic credentials, the base64 of "kim:secret".
    EXPECT_EQ(server.requests().last().authorization,
              "Basic " + QByteArray("kim:secret").toBase64());

    // Declined: the refusal is a failure, never the 401 page saved as the installer.
    const DownloadRun declined = download(server, QStringLiteral("/login"), folder.path());
    EXPECT_EQ(declined.prompts, 1);
    ASSERT_EQ(declined.ends, std::vector<bool>{false});
    ASSERT_EQ(declined.failures.size(), 1u);
    EXPECT_EQ(declined.failures[0], QString::fromLatin1(zt::update::kBadHttpStatus));
    EXPECT_FALSE(QFile::exists(declined.path));
}

TEST(HttpDownload, DestroyingDuringAStalledTransferReturnsAtOnce) {
    ScriptedHttpServer server;
    server.script("/stall", {ScriptedHttpServer::Kind::Stall, installerBytes(100000)});
    QTemporaryDir folder;
    QString path;
    bool reported = false;
    {
        HttpDownload http;
        http.onFailure = [&](const QString&) { reported = true; };
        http.onEnded = [&](bool) { reported = true; };
        ASSERT_TRUE(http.start(server.url(QStringLiteral("/stall")), QStringLiteral("s.bin"),
                               folder.path()));
        path = http.localPath();
        QDeadlineTimer deadline(5000);
        // Waits until the server holds the connection, so the cancel meets a live transfer.
        while (server.openConnections() == 0 && !deadline.hasExpired()) {
            QTest::qWait(10);
        }
        QTest::qWait(200);  // the headers have arrived; the body never comes
        ASSERT_TRUE(http.isRunning());
        QElapsedTimer clock;
        clock.start();
        // cancel() must return within a second even though the body never arrives.
        http.cancel();
        EXPECT_LT(clock.elapsed(), 1000);
    }
    EXPECT_FALSE(reported) << "a cancelled transfer is not a failure to report";
    EXPECT_FALSE(QFile::exists(path));
    QDeadlineTimer deadline(3000);
    // The server may notice the close a little later, so this polls for up to 3 s.
    while (server.openConnections() > 0 && !deadline.hasExpired()) {
        QTest::qWait(10);
    }
    EXPECT_EQ(server.openConnections(), 0) << "the connection is closed, not left hanging";
}

TEST(HttpDownload, AnUnusableAddressOrNameIsReportedAndNothingIsMade) {
    QTemporaryDir folder;
    // Neither a non-http scheme nor a name that reduces to nothing may create a file; start()
    // returns false and reports once.
    const struct {
        const char* url;
        const char* name;
    } cases[] = {{"ftp://portal.example/Setup", "Setup"}, {"http://portal.example/x", ".."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        std::vector<QString> failures;
        HttpDownload http;
        http.onFailure = [&](const QString& text) { failures.push_back(text); };
        EXPECT_FALSE(
            http.start(QString::fromLatin1(c.url), QString::fromLatin1(c.name), folder.path()));
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_TRUE(failures[0].startsWith(
            QStringLiteral("An error occurred while attempting to download the file, Error:")));
        EXPECT_FALSE(failures[0].contains(QLatin1String("%1")));
    }
    // Nothing was left in the folder, not even a partial file.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST(HttpDownload, AddressAndFileNameRules) {
    struct UrlCase {
        const char* text;
        const char* url;  // empty: unusable
    };
    const UrlCase urls[] = {
        {"http://portal.example/Update/files/Setup", "http://portal.example/Update/files/Setup"},
        {"127.0.0.1:8350/Update/files/Setup", "http://127.0.0.1:8350/Update/files/Setup"},
        {"https://portal.example/s", "https://portal.example/s"},
        {"ftp://portal.example/s", ""},
        {"", ""},
    };
    for (const UrlCase& c : urls) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(zt::update::downloadUrl(QString::fromLatin1(c.text)).toString(),
                  QString::fromLatin1(c.url));
    }
    struct NameCase {
        const char* name;
        const char* safe;
    };
    // Only the last path part survives, whether it is split on '/' or '\\'; ".." and names ending
    // in a separator become empty.
    const NameCase names[] = {
        {"ZintaroUpgrade", "ZintaroUpgrade"},
        {"../../home/user/.profile", ".profile"},
        {"/etc/passwd", "passwd"},
        {"..\\..\\evil", "evil"},
        {"..", ""},
        {"folder/", ""},
        {"", ""},
    };
    for (const NameCase& c : names) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(zt::update::safeFileName(QString::fromLatin1(c.name)),
                  QString::fromLatin1(c.safe));
    }
}

int main(int argc, char** argv) {
    // Created before any test runs, since the tests spin the event loop through QTest::qWait.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
