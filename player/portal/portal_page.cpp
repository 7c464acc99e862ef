/*
 * Intercepts links to the helper scheme in the web panels: each one launches an external helper
 * program with the fully encoded URL instead of loading, and any other navigation goes to the
 * default handling.
 */
#include "player/portal/portal_page.h"

#include "platform/launch.h"

namespace zt {

PortalPage::PortalPage(QObject* parent) : QWebEnginePage(parent) {
    startFinder = [](const QUrl& url) {
        return platform::startProgram(QStringLiteral("MorvaFinder"),
                                      {url.toString(QUrl::FullyEncoded)});
    };
}

bool PortalPage::isFinderUrl(const QUrl& url) {
    return url.scheme().compare(QLatin1String("zintaro"), Qt::CaseInsensitive) == 0;
}

bool PortalPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (isFinderUrl(url)) {
        if (startFinder) {
            startFinder(url);
        }
        // Refused even when no starter is set, so the panel never leaves its current page for such
        // a link.
        return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

}  // namespace zt
