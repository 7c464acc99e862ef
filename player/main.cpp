// zintaro: the player's process. Start-up (program folder, command-line file, single instance
// through the local socket "ZINTARO", the skinned controls library), the main window, and the
// end. The main window binds the video-phone engine itself.
#include <unistd.h>
#include <csignal>

#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QProxyStyle>

#include "controls/morvagdi_loader.h"

#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/local_channel.h"
#include "platform/paths.h"
#include "platform/translations.h"
#include "player/core/instance_handover.h"
#include "player/core/main_window.h"
#include "player/core/settings_store.h"
#include "player/core/startup_trace.h"

Q_LOGGING_CATEGORY(lcLibraries, "zintaro.core.libraries", QtWarningMsg)

namespace {

// Tool tips come at once (10 ms), as the player's tips always did.
class PlayerStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == QStyle::SH_ToolTip_WakeUpDelay) {
            return 10;
        }
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// The browser's sandbox cannot run as root; a value the user set is kept.
void allowBrowserAsRoot() {
    if (::geteuid() == 0 && qgetenv("QTWEBENGINE_DISABLE_SANDBOX").isEmpty()) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
}

// The panels show pages of one portal: one page process serves them all, instead of one each
// (the start costs less and each page process holds its own copy of the engine). A limit the
// user set is kept.
void shareOnePageProcess() {
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--renderer-process-limit")) {
        flags += flags.isEmpty() ? "" : " ";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + "--renderer-process-limit=1");
    }
}

}  // namespace

int main(int argc, char** argv) {
    zt::traceStartup("process-start");
    allowBrowserAsRoot();
    shareOnePageProcess();
    // A peer of the local socket or a pipe that went away must not end the player: writes to
    // it fail with EPIPE instead.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("zintaro"));
    app.setQuitOnLastWindowClosed(false);  // the shutdown order ends the program
    app.setStyle(new PlayerStyle);         // the application takes it over
    platform::chooseBrowserCompositing();  // before the first browser view
    platform::installKoreanQtTranslations(app);

    // The file is made absolute against the folder the user started from, before the program
    // folder becomes the current directory.
    const QString file = zt::commandLineFile(app.arguments(), QDir::currentPath());
    const std::filesystem::path folder = platform::startFolder();
    platform::setProgramFolder(folder);
    QDir::setCurrent(QString::fromStdString(platform::pathToUtf8(folder)));

    const bool multiExec = zt::SettingsStore(folder).readInt(zt::SettingId::MultiExec) != 0;
    const platform::LocalMessageClient client;
    if (zt::handOverToRunningPlayer(file, multiExec, folder, client) ==
        zt::StartDecision::HandedOver) {
        return 0;
    }

    // Outlives every window. Without it the bars and the play list draw with plain Qt.
    morvagdi::Library controls;
    if (!controls.load(platform::pathToUtf8(folder))) {
        std::error_code error;
        if (std::filesystem::exists(folder / "libMorvaGDI.so", error)) {
            qCWarning(lcLibraries)
                << "cannot load the skinned controls:" << controls.error().c_str();
        } else {
            qCInfo(lcLibraries) << "skinned controls not installed in" << folder.c_str();
        }
    }
    platform::installKoreanFontSubstitutes();
    {
        zt::MainWindow window(zt::MainWindow::Options{folder, file, true, &controls.api()});
        platform::LocalMessageServer server(&window);
        server.onRaise = [&window] { window.bringToFront(); };
        // With MULTIEXEC a second player runs without the name; it cannot be reached.
        server.listen();
        // A player that is going takes no more files: a start during its shutdown runs itself.
        window.onLeaving = [&server] { server.stopListening(); };
        window.initialise();
        window.show();
        app.exec();
    }
    return 0;
}
