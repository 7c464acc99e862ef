#include "installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/registry.h"
#include "scheme_registration.h"

namespace setup {

namespace {

// Settings files the user may have changed: an installer never replaces one that exists.
bool isKeptSetting(const QString& relative, const QString& target) {
    return relative.startsWith(QLatin1String("system/")) &&
           QFileInfo::exists(target + QLatin1Char('/') + relative);
}

}  // namespace

QString defaultInstallFolder() {
    const auto path =
        platform::readRegistryString(platform::RegistryHive::LocalMachine, kInstallKey, kPathValue);
    if (path && !path->empty()) {
        const QFileInfo installed(QString::fromStdString(*path));
        if (installed.absoluteDir().exists()) {
            return installed.absolutePath();
        }
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/zintaro/program");
}

Installation::Installation(const Payload& payload, const QString& target)
    : payload_(payload), target_(QDir::cleanPath(QDir(target).absolutePath())) {}

QString Installation::playerPath() const {
    return target_ + QLatin1Char('/') + QString::fromLatin1(kPlayerProgram);
}

bool Installation::installFile(int index, QString& error) const {
    const PayloadFile& file = payload_.files.at(index);
    if (!isSafeRelativePath(file.path)) {
        error = QStringLiteral("unsafe path %1").arg(file.path);
        return false;
    }
    if (isKeptSetting(file.path, target_)) {
        return true;
    }
    const QString destination = target_ + QLatin1Char('/') + file.path;
    if (!QDir().mkpath(QFileInfo(destination).absolutePath())) {
        error = QStringLiteral("cannot create the folder of %1").arg(destination);
        return false;
    }
    // A new file renamed over the old one: a program that is running keeps its old image. The
    // new file gets a name of its own, created without following links: whatever already lies
    // beside the destination (a link placed in the folder, another installer's file at work)
    // is neither written through nor renamed into place.
    QTemporaryFile out(destination + QStringLiteral(".XXXXXX.zt-new"));
    if (!out.open() || out.write(file.data) != file.data.size() || !out.flush()) {
        error = QStringLiteral("%1: %2").arg(destination, out.errorString());
        return false;
    }
    const QString temporary = out.fileName();
    out.close();
    QFile::Permissions mode =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (file.executable) {
        mode |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    }
    if (!out.setPermissions(mode)) {
        error = QStringLiteral("%1: %2").arg(temporary, out.errorString());
        return false;
    }
    if (::rename(QFile::encodeName(temporary).constData(),
                 QFile::encodeName(destination).constData()) != 0) {
        error = QStringLiteral("%1: %2").arg(destination, QString::fromLocal8Bit(strerror(errno)));
        return false;  // the temporary file goes with `out`
    }
    out.setAutoRemove(false);
    return true;
}

bool Installation::writeRegistry(QString& error) const {
    using platform::RegistryHive;
    if (!platform::writeRegistryString(RegistryHive::LocalMachine, kInstallKey, kPathValue,
                                       playerPath().toStdString()) ||
        !platform::writeRegistryString(RegistryHive::LocalMachine, kInstallKey, kVersionValue,
                                       payload_.version.toStdString())) {
        error = QStringLiteral("cannot write %1")
                    .arg(QString::fromStdString(
                        platform::registryHivePath(RegistryHive::LocalMachine).string()));
        return false;
    }
    return true;
}

bool Installation::registerScheme(QString& error) const {
    return registerUrlScheme(target_ + QLatin1Char('/') + QString::fromLatin1(kFinderProgram),
                             error);
}

bool Installation::run(const std::function<void(int, int)>& progress, QString& error,
                       QString* warning) const {
    for (int i = 0; i < fileCount(); ++i) {
        if (!installFile(i, error)) {
            return false;
        }
        if (progress) {
            progress(i + 1, fileCount());
        }
    }
    // The scheme comes before the version: whoever waits for "Ver" finds everything in place.
    // Without it the player still works; only web pages cannot reach it.
    QString schemeError;
    if (!registerScheme(schemeError) && warning) {
        *warning = schemeError;
    }
    return writeRegistry(error);
}

}  // namespace setup
