// Revamo: the updater. Started by the player from its own folder with the player's version as
// its only argument; without it the version comes from server.ini [HOME] VER.
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QNetworkProxyFactory>

#include "controls/morvagdi_loader.h"
#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/paths.h"
#include "player/core/settings_keys.h"
#include "updater/portal_site.h"
#include "updater/updater_dialog.h"

int main(int argc, char** argv) {
    if (::geteuid() == 0 && qgetenv("QTWEBENGINE_DISABLE_SANDBOX").isEmpty()) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");  // the browser's sandbox cannot run as root
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Revamo"));
    platform::chooseBrowserCompositing();
    platform::installKoreanFontSubstitutes();
    QNetworkProxyFactory::setUseSystemConfiguration(true);

    // The program folder is the current folder at start: the player starts us from its own.
    const std::filesystem::path folder = platform::utf8ToPath(QDir::currentPath().toStdString());
    platform::setProgramFolder(folder);

    QString version;
    for (const QString& argument : app.arguments().mid(1)) {
        if (!argument.startsWith(QLatin1Char('-'))) {
            version = argument;
            break;
        }
    }
    if (version.isEmpty()) {
        version = zt::update::homeVersion(
            folder, QString::fromLatin1(zt::kDefaultPortalHost.data(),
                                        qsizetype(zt::kDefaultPortalHost.size())));
    }

    morvagdi::Library controls;
    const morvagdi::Api* api = nullptr;
    if (controls.load(platform::pathToUtf8(folder)) || controls.load()) {
        api = &controls.api();
    }
    zt::update::UpdaterDialog dialog(folder, version, api);
    dialog.show();
    return dialog.exec() == QDialog::Accepted ? 0 : 1;
}
