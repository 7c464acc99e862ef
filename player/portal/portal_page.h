// The page object of a web panel. A link to a `zintaro:` URL (a portal page asking the player
// to play an item, or offering to install it) starts MorvaFinder from the program folder with
// that URL, as the desktop would for any browser; the panel itself stays where it is.
#pragma once

#include <QWebEnginePage>
#include <functional>

namespace zt {

class PortalPage : public QWebEnginePage {
  public:
    explicit PortalPage(QObject* parent = nullptr);

    // Starts the helper with the URL; replaced in tests. Default: MorvaFinder of the program
    // folder, detached.
    std::function<bool(const QUrl& url)> startFinder;

    static bool isFinderUrl(const QUrl& url);

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};

}  // namespace zt
