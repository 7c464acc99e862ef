/*
 * Reads the program folder's system/server.ini through the platform profile calls and decides
 * whether an installer address points at one of the portal hosts listed there. portalHosts gathers
 * the [SITE] entries and the active host without duplicates. isPortalUrl compares a URL's scheme,
 * host and effective port against each listed host, so callers must pass both functions the same
 * folder for them to agree.
 */
#include "updater/portal_site.h"

#include "platform/ini.h"
#include "player/core/settings_keys.h"

namespace zt::update {

namespace {

// Reads a [section] key as text, capped at kPortalHostBytes; `fallback` comes back when the key is
// missing.
QString readString(const std::filesystem::path& file, std::string_view section,
                   std::string_view key, std::string_view fallback) {
    return QString::fromStdString(
        platform::getProfileString(file, section, key, fallback, kPortalHostBytes));
}

std::string siteKey(int index) {
    return "SITE" + std::to_string(index);
}

int defaultPort(const QString& scheme) {
    return scheme == QLatin1String("https") ? 443 : 80;
}

}  // namespace

std::filesystem::path serverIniPath(const std::filesystem::path& programFolder) {
    return programFolder / "system" / "server.ini";
}

QString activePortalHost(const std::filesystem::path& programFolder) {
    const auto ini = serverIniPath(programFolder);
    // SETPOS picks which SITE<n> key is active, e.g. SETPOS=3 reads SITE3; a missing SETPOS reads
    // SITE1.
    const int position = platform::getProfileInt(ini, kSiteSection, "SETPOS", 1);
    return readString(ini, kSiteSection, siteKey(position), kDefaultPortalHost);
}

QStringList portalHosts(const std::filesystem::path& programFolder) {
    const auto ini = serverIniPath(programFolder);
    QStringList hosts;
    for (int i = 1; i <= kSiteCount; ++i) {
        // Blank and repeated entries are skipped, keeping first-seen order; the comparison is
        // exact, so entries differing only in letter case both stay.
        const QString host = readString(ini, kSiteSection, siteKey(i), "").trimmed();
        if (!host.isEmpty() && !hosts.contains(host)) {
            hosts.append(host);
        }
    }
    // The active host goes last, which adds the default host when SETPOS names a SITE key that is
    // missing.
    const QString active = activePortalHost(programFolder).trimmed();
    if (!active.isEmpty() && !hosts.contains(active)) {
        hosts.append(active);
    }
    return hosts;
}

QString homeVersion(const std::filesystem::path& programFolder, const QString& fallback) {
    return QString::fromStdString(platform::getProfileString(
        serverIniPath(programFolder), "HOME", "VER", fallback.toStdString(), kPortalHostBytes));
}

bool isPortalUrl(const QUrl& url, const QStringList& hosts) {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return false;
    }
    const int port = url.port(defaultPort(scheme));
    for (const QString& host : hosts) {
        // Each allowed host is parsed with the URL's own scheme, so "name:port" yields a port, and
        // an entry carrying a path such as "name/dir" fails the empty-path test.
        const QUrl allowed(scheme + QStringLiteral("://") + host);
        if (allowed.isValid() && !allowed.host().isEmpty() &&
            allowed.host().compare(url.host(), Qt::CaseInsensitive) == 0 &&
            allowed.port(defaultPort(scheme)) == port && allowed.path().isEmpty()) {
            return true;
        }
    }
    return false;
}

}  // namespace zt::update
