// The updater's version list as the portal answers it: which row and which columns give the
// installer, and what counts as "no update".
#include <gtest/gtest.h>

#include <QTest>

#include "player/portal/bridge/xml_list_loader.h"
#include "scripted_http_server.h"
#include "updater/version_list.h"

using zttest::ScriptedHttpServer;

// Each case is served over real HTTP and read by a real XmlListLoader. The first brivo_update
// element wins wherever it is nested, and the spaces around the URL are trimmed. Values given only
// as attributes leave the fields empty, while the row still counts as found. A missing <s> gives
// an empty size. A document with no row, or one that is not well-formed XML, gives no entry.
TEST(VersionList, RowZeroGivesTheInstaller) {
    ScriptedHttpServer server;
    struct Case {
        const char* name;
        QByteArray document;
        bool found;
        const char* url;
        const char* file;
        const char* size;
    };
    const Case cases[] = {
        {"children in order",
         "<brivo><brivo_update><v>1.0.7</v><u> http://p/Update/files/Up </u><f>Up</f>"
         "<s>123</s></brivo_update></brivo>",
         true, "http://p/Update/files/Up", "Up", "123"},
        {"the first of two rows",
         "<brivo><brivo_update><v>1</v><u>http://p/a</u><f>a</f></brivo_update>"
         "<brivo_update><v>2</v><u>http://p/b</u><f>b</f></brivo_update></brivo>",
         true, "http://p/a", "a", ""},
        {"attributes do not count",
         "<brivo><brivo_update version='1.0.7' url='http://p/x'><v>1.0.7</v></brivo_update>"
         "</brivo>",
         true, "", "", ""},
        {"nested deeper",
         "<a><b><brivo_update><v>1</v><u>http://p/n</u><f>n</f></brivo_update>"
         "</b></a>",
         true, "http://p/n", "n", ""},
        {"no row", "<brivo></brivo>", false, "", "", ""},
        {"not XML", "<brivo><brivo_update>", false, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // script overwrites the answer for the same key, so every case is served at one path.
        server.script("/gxml/template/g_s_lastversion2.xml?ver=1.0.6",
                      {ScriptedHttpServer::Kind::File, c.document});
        zt::XmlListLoader loader;
        // versionListUrl must produce exactly the scripted path and query, or the server answers
        // 404 and no entry is found.
        const auto entry = zt::update::loadInstallerEntry(
            loader, zt::update::versionListUrl(server.host(), QStringLiteral("1.0.6")));
        ASSERT_EQ(entry.has_value(), c.found);
        if (entry) {
            EXPECT_EQ(entry->url, QString::fromLatin1(c.url));
            EXPECT_EQ(entry->fileName, QString::fromLatin1(c.file));
            EXPECT_EQ(entry->size, QString::fromLatin1(c.size));
        }
    }
}

TEST(VersionList, Urls) {
    EXPECT_EQ(zt::update::versionListUrl(QStringLiteral("127.0.0.1:8350"), QStringLiteral("1.0.6")),
              QStringLiteral("http://127.0.0.1:8350/gxml/template/g_s_lastversion2.xml?ver=1.0.6"));
    // Started without a version the updater asks with the host text; it stays one value.
    EXPECT_EQ(zt::update::versionListUrl(QStringLiteral("p"), QStringLiteral("a b&c=d")),
              QStringLiteral("http://p/gxml/template/g_s_lastversion2.xml?ver=a%20b%26c%3Dd"));
    // An empty host yields an empty URL rather than one with no host.
    EXPECT_EQ(zt::update::versionListUrl(QString(), QStringLiteral("1.0.6")), QString());
    EXPECT_EQ(zt::update::updatePageUrl(QStringLiteral("p:1")),
              QStringLiteral("http://p:1/Update/update.asp"));
}
