// Which hosts an installer may come from, and what server.ini gives the updater.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "updater/portal_site.h"

using zt::update::isPortalUrl;

namespace {

// Creates system/server.ini inside the temporary folder. ASSERT_TRUE in a void helper only returns
// from the helper, so if the open fails the calling test goes on and its later checks fail against
// a missing file.
void writeServerIni(const QTemporaryDir& folder, const QByteArray& text) {
    QDir(folder.path()).mkpath(QStringLiteral("system"));
    QFile file(folder.filePath(QStringLiteral("system/server.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Goes through QString::toStdString, which gives UTF-8, to make the std::filesystem::path the
// updater functions take.
std::filesystem::path pathOf(const QTemporaryDir& folder) {
    return std::filesystem::path(folder.path().toStdString());
}

}  // namespace

TEST(PortalSite, InstallerUrlsOnlyFromThePortalHosts) {
    // One host carries an explicit port and one is written with capitals, so the table can test
    // both port matching and case-insensitive names.
    const QStringList hosts = {QStringLiteral("127.0.0.1:8350"), QStringLiteral("Portal.Example")};
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8350/Update/files/ZintaroSetup", true},
        {"http://127.0.0.1:8351/Update/files/ZintaroSetup", false},  // another port
        {"http://127.0.0.1/Update/files/ZintaroSetup", false},       // port 80 is not 8350
        {"http://portal.example/files/s", true},                     // name case, port 80
        {"http://portal.example:80/files/s", true},
        {"http://portal.example:8080/files/s", false},
        {"https://portal.example/files/s", true},
        {"http://portal.example.evil.test/files/s", false},
        {"http://evil.test/?portal.example", false},
        {"http://user@evil.test/files/s", false},
        {"file:///tmp/setup", false},
        {"ftp://portal.example/s", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(isPortalUrl(QUrl(QString::fromLatin1(c.url)), hosts), c.allowed);
    }
}

// SETPOS=2 makes SITE2 the active host. portalHosts keeps the SITE keys in order and skips past
// the missing SITE3 to reach SITE4. homeVersion reads VER from [HOME], so its fallback "x" is not
// used.
TEST(PortalSite, HostsAndVersionFromServerIni) {
    QTemporaryDir folder;
    writeServerIni(folder,
                   "[SITE]\nSETPOS=2\nSITE1=a.example\nSITE2=127.0.0.1:9000\nSITE4=b.example\n"
                   "[HOME]\nVER=1.0.5\n");
    EXPECT_EQ(zt::update::activePortalHost(pathOf(folder)), QStringLiteral("127.0.0.1:9000"));
    EXPECT_EQ(zt::update::portalHosts(pathOf(folder)),
              (QStringList{"a.example", "127.0.0.1:9000", "b.example"}));
    EXPECT_EQ(zt::update::homeVersion(pathOf(folder), QStringLiteral("x")),
              QStringLiteral("1.0.5"));

    // A position naming a missing key falls back to the default portal, which is then allowed.
    QTemporaryDir other;
    writeServerIni(other, "[SITE]\nSETPOS=3\nSITE1=a.example\n");
    EXPECT_EQ(zt::update::activePortalHost(pathOf(other)), QStringLiteral("127.0.0.1:8350"));
    EXPECT_EQ(zt::update::portalHosts(pathOf(other)), (QStringList{"a.example", "127.0.0.1:8350"}));
    EXPECT_EQ(zt::update::homeVersion(pathOf(other), QStringLiteral("fallback")),
              QStringLiteral("fallback"));
}
