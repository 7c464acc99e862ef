/*
 * Builds the QUrls for the portal's start pages and the program's local fallback pages by filling
 * the bridge's URL formats, either from a PortalAddress or from the program folder. An empty
 * format result becomes an empty QUrl, which callers can test with isEmpty.
 */
#include "player/portal/portal_urls.h"

#include <array>

#include "platform/paths.h"

namespace zt {

namespace {

// The folder the local pages live under, as text for the prefix test in isLocalPage.
QString webFolder(const std::filesystem::path& programFolder) {
    return QString::fromStdString(platform::pathToUtf8(programFolder / "web"));
}

struct LocalPage {
    const char* name;
    PortalUrl id;
};
// The only names localPageUrl accepts, each mapped to its id in the bridge's table.
constexpr std::array<LocalPage, 3> kLocalPages{{
    {"g_logo.html", PortalUrl::LocalLogo},
    {"g_ztmode.html", PortalUrl::LocalMode},
    {"g_music.html", PortalUrl::LocalMusic},
}};

}  // namespace

QUrl portalPageUrl(PortalUrl id, const PortalAddress& portal, const UrlValues& values) {
    const QString url = portalUrl(id, portal.site(), values);
    return url.isEmpty() ? QUrl() : QUrl(url, QUrl::TolerantMode);
}

QUrl logoPageUrl(const PortalAddress& portal) {
    return portalPageUrl(PortalUrl::Logo, portal);
}

QUrl mainPageUrl(const PortalAddress& portal) {
    const CaptionFontSet fonts{portal.titleFont, portal.titleColor, portal.titleSize,
                               portal.titleBold};
    // The font values come first and the user id is appended after them as the last value.
    UrlValues values = fontQueryValues(fonts, portal.captionLanguage);
    values.append(portal.userId);
    return portalPageUrl(PortalUrl::MainPage, portal, values);
}

QUrl localPageUrl(const std::filesystem::path& programFolder, const QString& name) {
    for (const LocalPage& page : kLocalPages) {
        // Names compare exactly, case included.
        if (name == QLatin1String(page.name)) {
            const QString url = zt::localPageUrl(
                page.id, QString::fromStdString(platform::pathToUtf8(programFolder)));
            return url.isEmpty() ? QUrl() : QUrl(url, QUrl::TolerantMode);
        }
    }
    return {};
}

bool isLocalPage(const QUrl& url, const std::filesystem::path& programFolder) {
    // The trailing '/' keeps a sibling folder such as "webx" from matching. A URL that is not a
    // local file is never a local page.
    return url.isLocalFile() &&
           url.toLocalFile().startsWith(webFolder(programFolder) + QLatin1Char('/'));
}

}  // namespace zt
