// MorvaFinder: the desktop's handler of `zintaro:` URLs. A portal page (or the player's own
// panel) opens such a URL; its query carries the request, and this program hands it to the
// running player or installs the player first. Each `QuitMsg` is the line "QuitMsg" on
// standard output; the program ends when its work is done.
#include <QApplication>
#include <QNetworkProxyFactory>
#include <cstdio>

#include "installer_control/finder_control.h"
#include "installer_control/finder_request.h"
#include "platform/fonts.h"
#include "platform/paths.h"
#include "updater/portal_site.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("MorvaFinder"));
    app.setQuitOnLastWindowClosed(false);  // the progress window closing ends nothing
    platform::installKoreanFontSubstitutes();
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    const std::filesystem::path folder = platform::executableFolder();
    platform::setProgramFolder(folder);

    const QStringList arguments = app.arguments().mid(1);
    const auto params =
        arguments.isEmpty() ? std::nullopt : zt::finder::parseFinderUrl(arguments.first());
    if (!params) {
        std::fprintf(stderr, "usage: MorvaFinder 'zintaro:?CODE=..&NUM=..'\n");
        return 2;
    }
    zt::finder::FinderControl control(*params, zt::update::portalHosts(folder));
    control.onQuitMsg = [] {
        std::fputs("QuitMsg\n", stdout);
        std::fflush(stdout);
    };
    control.onFinished = [] { QCoreApplication::exit(0); };
    if (!control.start()) {
        return 0;  // a request without CODE asks for nothing
    }
    return app.exec();
}
