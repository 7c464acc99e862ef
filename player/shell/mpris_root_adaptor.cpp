/*
 * Answers the root interface: a fixed identity, the URI schemes the service accepts, and the MIME
 * types of the file-type table. Raise and Quit are forwarded to the service.
 */
#include "player/shell/mpris_root_adaptor.h"

#include "player/shell/file_type_table.h"
#include "player/shell/mpris_service.h"

namespace zt {

MprisRootAdaptor::MprisRootAdaptor(MprisService* service)
    : QDBusAbstractAdaptor(service), service_(service) {}

QString MprisRootAdaptor::identity() const {
    return QStringLiteral("진타로(ZINTARO)");
}

QStringList MprisRootAdaptor::supportedUriSchemes() const {
    return MprisService::uriSchemes();
}

QStringList MprisRootAdaptor::supportedMimeTypes() const {
    QStringList types;
    // Types are collected in table order, each only once, and empty second slots are skipped;
    // video/mpeg appears once even though three rows list it.
    for (const FileType& type : fileTypes()) {
        for (std::string_view mime : type.mimeTypes) {
            // The view's size is passed explicitly rather than relying on a terminating null.
            const QString name = QString::fromLatin1(mime.data(), qsizetype(mime.size()));
            if (!name.isEmpty() && !types.contains(name)) {
                types << name;
            }
        }
    }
    return types;
}

void MprisRootAdaptor::Raise() {
    service_->raise();
}

void MprisRootAdaptor::Quit() {
    service_->quit();
}

}  // namespace zt
