// What the updater and the installer helper read from the program folder's "system/server.ini":
// the active portal host, every portal host the user may use, and the [HOME] version; and the
// rule that an installer is only fetched from one of those hosts.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <filesystem>

namespace zt::update {

// "<folder>/system/server.ini".
std::filesystem::path serverIniPath(const std::filesystem::path& programFolder);

// [SITE] "SITE<SETPOS>" (SETPOS default 1), at most 255 bytes; the default portal host when
// the key is missing.
QString activePortalHost(const std::filesystem::path& programFolder);

// Every non-empty [SITE] "SITE1".."SITE10", and the active host (which may be the default).
QStringList portalHosts(const std::filesystem::path& programFolder);

// [HOME] "VER", `fallback` when missing.
QString homeVersion(const std::filesystem::path& programFolder, const QString& fallback);

// True when `url` is http or https on one of `hosts` ("name" or "name:port"; a host without a
// port means the scheme's default port). Names compare case-insensitively.
bool isPortalUrl(const QUrl& url, const QStringList& hosts);

}  // namespace zt::update
