/*
 * Checks the portal's latest-version list against the running version and, once the user agrees
 * through the askUpdate hook, starts the updater detached. It also sends start and exit logs as
 * list loads whose answers are ignored. Both go through the shared XmlListLoader, so each call
 * replaces that loader's rows. checkForUpdate returns 0 at the first step that fails: the setting
 * is off, there is no URL, the list is empty, the version is not newer, the user declines, or the
 * updater does not start.
 */
#include "player/portal/bridge/version_check.h"

#include <QLoggingCategory>
#include <QNetworkInterface>
#include <QProcess>

#include "player/portal/bridge/portal_urls.h"
#include "player/portal/bridge/xml_list_loader.h"

namespace zt {

// Warnings and above are logged unless the category is configured otherwise.
Q_LOGGING_CATEGORY(lcVersion, "zintaro.portal.version", QtWarningMsg)

namespace {

const QString kVersionTitle = QStringLiteral("버젼확인");

QString withoutTrailingBlanks(QString text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace()) {
        --end;
    }
    text.truncate(end);
    return text;
}

}  // namespace

// Only latest loses its trailing blanks. "1.0.7" against "1.0.6" first differs at '7' > '6', so
// the result is true; "1.0.6 " against "1.0.6" compares equal, so it is false.
bool isNewerVersion(const QString& latest, const QString& current) {
    // UTF-8 bytes compare in the same order as the characters they encode.
    return withoutTrailingBlanks(latest).toUtf8() > current.toUtf8();
}

QString updatePromptText(const QString& current, const QString& latest) {
    return QStringLiteral(
               "새로운 버젼이 있습니다. 업데이트 하시겠습니까?\n\n(현재버젼: %1   업데이트버젼: "
               "%2)")
        .arg(current, latest);
}

// Addresses are taken in list order and IPv6 ones are skipped. Only loopback is excluded, so any
// other IPv4 address, link-local included, can be picked.
QString pickLocalAddress(const QList<QHostAddress>& addresses) {
    for (const QHostAddress& address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) {
            return address.toString();
        }
    }
    return QStringLiteral("127.0.0.1");
}

QString localAddress() {
    QList<QHostAddress> addresses;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        if (!interface.flags().testFlag(QNetworkInterface::IsUp)) {
            continue;
        }
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            addresses.append(entry.ip());
        }
    }
    return pickLocalAddress(addresses);
}

VersionCheck::VersionCheck(XmlListLoader& loader, UpdateHooks hooks)
    : loader_(loader), hooks_(std::move(hooks)) {
    // askUpdate and showError get no default: checkForUpdate treats a missing askUpdate as a
    // refusal and skips a missing showError.
    if (!hooks_.startProgram) {
        hooks_.startProgram = [](const QString& program, const QStringList& arguments) {
            return QProcess::startDetached(program, arguments);
        };
    }
}

QString VersionCheck::updaterPath(const QString& programFolder) {
    QString folder = programFolder;
    // Every trailing slash is removed, so "C:/Zt//" gives "C:/Zt/Revamo".
    while (folder.endsWith('/')) {
        folder.chop(1);
    }
    return folder + QStringLiteral("/Revamo");
}

int VersionCheck::checkForUpdate(const VersionCheckSettings& settings) {
    if (settings.updateCheck == 0) {
        return 0;
    }
    const PortalUrlFormat& list = portalUrlFormat(PortalUrl::LastVersion);
    const QString url = portalUrl(PortalUrl::LastVersion, {settings.portalHost, {}});
    if (url.isEmpty() || loader_.load(url, QString::fromLatin1(list.listTag)) == 0) {
        return 0;
    }
    // The version is the first column of the first row.
    const QString latest = withoutTrailingBlanks(loader_.cell(0, 0));
    if (!isNewerVersion(latest, settings.programVersion)) {
        return 0;
    }
    const QString prompt = updatePromptText(settings.programVersion, latest);
    if (!hooks_.askUpdate || !hooks_.askUpdate(prompt, kVersionTitle)) {
        return 0;
    }
    const QString updater = updaterPath(settings.programFolder);
    if (!hooks_.startProgram(updater, {settings.programVersion})) {
        // Closing now would leave the user with neither the old player nor a new one.
        qCWarning(lcVersion) << "updater not started:" << updater;
        if (hooks_.showError) {
            hooks_.showError(QStringLiteral("업데이트 프로그램을 실행할 수 없습니다.\n"
                                            "프로그램을 다시 설치하여 주십시요.\n\n(경로 : %1)")
                                 .arg(updater),
                             kVersionTitle);
        }
        return 0;
    }
    return 1;
}

void VersionCheck::sendUserLog(const VersionCheckSettings& settings, int type, const QString& ip) {
    const QString from = ip.isEmpty() ? localAddress() : ip;
    const QString url = portalUrl(PortalUrl::UserLog, {settings.portalHost, {}},
                                  {QString::fromLatin1(kUserLogId), from, type});
    if (url.isEmpty()) {
        return;
    }
    // Neither the return value nor the rows are read.
    loader_.load(url, QString::fromLatin1(portalUrlFormat(PortalUrl::UserLog).listTag));
}

}  // namespace zt
