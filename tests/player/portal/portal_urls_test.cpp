#include "player/portal/portal_urls.h"

#include <gtest/gtest.h>

namespace {

// Each field shows up in the main page's query: size 2 gives sfont=2, bold 1 gives bfont=bold, the
// default caption language gives "Korea Captions", and an empty user id leaves morva= empty.
zt::PortalAddress portal() {
    zt::PortalAddress p;
    p.host = QStringLiteral("127.0.0.1:8350");
    p.section = QStringLiteral("ZintarSection");
    p.titleFont = QStringLiteral("굴림");
    p.titleColor = QStringLiteral("FFFFFF");
    p.titleSize = 2;
    p.titleBold = 1;
    return p;
}

TEST(PortalUrls, FirstPagesFollowTheirFormats) {
    EXPECT_EQ(zt::logoPageUrl(portal()).toString(),
              QStringLiteral("http://127.0.0.1:8350/ZintarSection/Process/g_logo.asp"));
    const QUrl main = zt::mainPageUrl(portal());
    EXPECT_EQ(main.path(), QStringLiteral("/ZintarSection/Process/g_main.asp"));
    EXPECT_EQ(main.query(QUrl::FullyDecoded),
              QStringLiteral("page=0&subpage=0&tfont=굴림&cfont=FFFFFF&sfont=2&bfont=bold"
                             "&lang=Korea Captions&morva="));
    auto english = portal();
    english.captionLanguage = 1;
    english.titleBold = 0;
    english.userId = QStringLiteral("kim");
    EXPECT_TRUE(zt::mainPageUrl(english)
                    .query(QUrl::FullyDecoded)
                    .endsWith("&bfont=none&lang=English Captions&morva=kim"));
}

TEST(PortalUrls, LocalPagesAreFilesOfTheWebFolder) {
    const std::filesystem::path folder = "/opt/진타로 player";
    const QUrl logo = zt::localPageUrl(folder, QStringLiteral("g_logo.html"));
    EXPECT_TRUE(logo.isLocalFile());
    EXPECT_EQ(logo.toLocalFile(), QStringLiteral("/opt/진타로 player/web/g_logo.html"));
    EXPECT_TRUE(zt::isLocalPage(logo, folder));
    // A sibling folder whose name begins with `web` does not count; the file must be inside `web`
    // itself.
    EXPECT_FALSE(zt::isLocalPage(QUrl::fromLocalFile("/opt/진타로 player/webx/a.html"), folder));
    EXPECT_FALSE(zt::isLocalPage(zt::logoPageUrl(portal()), folder));
}

}  // namespace
