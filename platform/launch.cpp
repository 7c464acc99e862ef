/*
 * Starts detached processes, preferring a relatively named program found in the program folder,
 * and hands strictly validated addresses to the desktop's URL handler.
 */
#include "platform/launch.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "platform/paths.h"

namespace platform {

bool startProgram(const QString& program, const QStringList& arguments) {
    if (program.isEmpty()) {
        return false;
    }
    QString path = program;
    // When the program folder holds no such file, the relative name is passed on unchanged.
    if (QDir::isRelativePath(path)) {
        const QString local =
            QString::fromStdString(pathToUtf8(programPath(program.toStdString())));
        if (QFileInfo(local).isFile()) {
            path = local;
        }
    }
    return QProcess::startDetached(path, arguments, QDir::currentPath());
}

bool openUrl(const QString& url) {
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid() || address.scheme().isEmpty()) {
        return false;
    }
    return QDesktopServices::openUrl(address);
}

}  // namespace platform
