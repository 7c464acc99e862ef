#include "player/portal/portal_urls.h"

#include "platform/paths.h"

namespace zt {

namespace {

QString webFolder(const std::filesystem::path& programFolder) {
    return QString::fromStdString(platform::pathToUtf8(programFolder / "web"));
}

}  // namespace

QUrl processPageUrl(const PortalAddress& portal, const QString& page) {
    return QUrl(QStringLiteral("http://%1/%2/Process/%3").arg(portal.host, portal.section, page),
                QUrl::TolerantMode);
}

QUrl logoPageUrl(const PortalAddress& portal) {
    return processPageUrl(portal, QStringLiteral("g_logo.asp"));
}

QUrl mainPageUrl(const PortalAddress& portal) {
    const QString query =
        QStringLiteral(
            "g_main.asp?page=0&subpage=0&tfont=%1&cfont=%2&sfont=%3&bfont=%4&lang=%5"
            "&morva=%6")
            .arg(portal.titleFont, portal.titleColor, QString::number(portal.titleSize),
                 portal.titleBold ? QStringLiteral("bold") : QStringLiteral("none"),
                 portal.captionLanguage == 1 ? QStringLiteral("English Captions")
                                             : QStringLiteral("Korea Captions"),
                 portal.userId);
    return processPageUrl(portal, query);
}

QUrl localPageUrl(const std::filesystem::path& programFolder, const QString& name) {
    return QUrl::fromLocalFile(webFolder(programFolder) + QLatin1Char('/') + name);
}

bool isLocalPage(const QUrl& url, const std::filesystem::path& programFolder) {
    return url.isLocalFile() &&
           url.toLocalFile().startsWith(webFolder(programFolder) + QLatin1Char('/'));
}

}  // namespace zt
