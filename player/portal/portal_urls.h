// The pages the panels show at start and after a loss, and the local pages shown while the
// portal cannot be reached, as QUrls for the browser. The formats themselves are the bridge's
// one table (player/portal/bridge/portal_urls.h); this only fills them from the portal settings.
#pragma once

#include <QString>
#include <QUrl>
#include <filesystem>

#include "player/portal/bridge/portal_urls.h"

namespace zt {

struct PortalAddress {
    QString host;     // "host" or "host:port"; empty: no portal
    QString section;  // first path element of every "Process" page
    // The main page's font group and language, inserted as they stand (not encoded).
    QString titleFont;
    QString titleColor;
    int titleSize = 2;
    int titleBold = 1;
    int captionLanguage = 0;  // 0 "Korea Captions", 1 "English Captions"
    QString userId;

    PortalSite site() const { return {host, section}; }
};

// `id` of the bridge's table filled for `portal`; empty for a host that is no plain host.
QUrl portalPageUrl(PortalUrl id, const PortalAddress& portal, const UrlValues& values = {});
QUrl logoPageUrl(const PortalAddress& portal);  // "g_logo.asp"
// "g_main.asp?page=0&subpage=0&tfont=..&cfont=..&sfont=..&bfont=..&lang=..&morva=.."
QUrl mainPageUrl(const PortalAddress& portal);

// "file://%s/web/<name>" of the program folder, for the local pages of the table
// ("g_logo.html", "g_ztmode.html", "g_music.html"); empty for any other name.
QUrl localPageUrl(const std::filesystem::path& programFolder, const QString& name);
bool isLocalPage(const QUrl& url, const std::filesystem::path& programFolder);

}  // namespace zt
