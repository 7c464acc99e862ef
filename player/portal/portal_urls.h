// Addresses of the portal pages the panels show at start and after a loss, and the local
// pages shown while the portal cannot be reached.
#pragma once

#include <QString>
#include <QUrl>
#include <filesystem>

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
};

// "http://%s/%s/Process/%s" with `page`.
QUrl processPageUrl(const PortalAddress& portal, const QString& page);
QUrl logoPageUrl(const PortalAddress& portal);  // "g_logo.asp"
// "g_main.asp?page=0&subpage=0&tfont=..&cfont=..&sfont=..&bfont=..&lang=..&morva=.."
QUrl mainPageUrl(const PortalAddress& portal);

// "file://%s/web/<name>" of the program folder.
QUrl localPageUrl(const std::filesystem::path& programFolder, const QString& name);
bool isLocalPage(const QUrl& url, const std::filesystem::path& programFolder);

}  // namespace zt
