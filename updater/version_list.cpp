/*
 * Builds the portal URLs the updater asks and reads row 0 of the installer list into an
 * InstallerEntry; an empty URL, as versionListUrl gives without a host, skips the load.
 */
#include "updater/version_list.h"

#include <QUrl>

#include "player/portal/bridge/xml_list_loader.h"

namespace zt::update {

QString versionListUrl(const QString& host, const QString& version) {
    if (host.isEmpty()) {
        return {};
    }
    // Only the version is percent-encoded, so characters such as & or spaces cannot split the
    // query; the host goes in as given.
    return QStringLiteral("http://%1/gxml/template/g_s_lastversion2.xml?ver=%2")
        .arg(host, QString::fromLatin1(QUrl::toPercentEncoding(version)));
}

QString updatePageUrl(const QString& host) {
    return QStringLiteral("http://%1/Update/update.asp").arg(host);
}

std::optional<InstallerEntry> loadInstallerEntry(XmlListLoader& loader, const QString& url) {
    if (url.isEmpty() ||
        loader.load(url, QString::fromLatin1(kVersionListTag), RowSource::ChildTexts) == 0) {
        return std::nullopt;
    }
    // Column 0 of the row is not read.
    return InstallerEntry{loader.cell(0, 1), loader.cell(0, 2), loader.cell(0, 3)};
}

}  // namespace zt::update
