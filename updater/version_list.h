// The portal's list of the latest installer: where the updater asks, and what row 0 holds.
#pragma once

#include <QString>
#include <optional>

namespace zt {
class XmlListLoader;
}

namespace zt::update {

// Tag of the list's rows; each row's columns are the texts of the element's children.
inline constexpr const char* kVersionListTag = "brivo_update";

// "http://<host>/gxml/template/g_s_lastversion2.xml?ver=<version>" (the version
// percent-encoded); empty without a host.
QString versionListUrl(const QString& host, const QString& version);
// "http://<host>/Update/update.asp".
QString updatePageUrl(const QString& host);

struct InstallerEntry {
    QString url;       // column 1
    QString fileName;  // column 2
    QString size;      // column 3, read and not used
};

// Loads the list; row 0's installer, nullopt when the list has no row.
std::optional<InstallerEntry> loadInstallerEntry(XmlListLoader& loader, const QString& url);

}  // namespace zt::update
