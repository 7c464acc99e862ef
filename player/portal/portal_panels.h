// The three browser panels and their lifecycle: first pages, document complete, the start-up
// wait for the portal (timers 11 and 12), the network-lost state with the local pages and the
// probe (timer 900) that brings the portal back. The timers are the main window's; it hands
// their ticks here. UI thread only.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <memory>

#include "player/portal/portal_urls.h"

class QWidget;

namespace platform {
class TimerTable;
}

namespace zt {

class WebPanel;

enum class PanelRole { Play, Mode, Probe };

// What the panels need from the main window.
struct PortalPanelsHost {
    std::function<void(const QString& caption, const QString& text)> showStatus;
    std::function<void()> refreshLayout;
    // End of the start-up wait (after timer 12), in every case.
    std::function<void()> startupEnded;
    // A portal page finished in a panel and is usable (page kind and polling come later).
    std::function<void(PanelRole)> panelReady;
    // End of a successful start-up wait: "TIP" text, start-up log and version check. Returns
    // true when an update was started (the program then closes).
    std::function<bool()> startupSucceeded;
    // modePanel is sent to the portal's main page (its page kind starts over).
    std::function<void()> mainPageRequested;
    // The portal was lost: both panels go to the local pages, and a portal item that was
    // still connecting goes with its page.
    std::function<void()> portalLost;
};

class PortalPanels {
  public:
    static constexpr int kStartupTicks = 20;  // of 200 ms

    PortalPanels(QWidget* parent, platform::TimerTable& timers, std::filesystem::path programFolder,
                 PortalAddress portal, PortalPanelsHost host);
    ~PortalPanels();

    WebPanel& playPanel() { return *play_; }
    WebPanel& modePanel() { return *mode_; }
    WebPanel& probePanel() { return *probe_; }

    // The portal the panels show (set before the first pages).
    void setPortal(PortalAddress portal) { portal_ = std::move(portal); }
    // The first portal pages (nothing without a portal host).
    void requestFirstPages();
    // Timer 11: waits for both panels, at most kStartupTicks ticks.
    void startStartupWait();
    // Ticks of timers 11, 12, 13 and 900; false for other ids.
    bool handleTimer(int id);

    // Navigation by the player clears the panel's ready flag first.
    void navigate(PanelRole role, const QUrl& url, bool noHistory = false);
    // playPanel loads `url` as the film page's POST (its ready flag cleared first).
    void navigatePlayPost(const QUrl& url, const FilmPost& post);
    void showLocalPages();

    bool playPanelReady() const { return playReady_; }
    bool modePanelReady() const { return modeReady_; }
    // Start-up ticks while waiting, afterwards non-zero while the portal is unreachable.
    int connectFailCount() const { return connectFailCount_; }
    bool networkLost() const { return startupOver_ && connectFailCount_ != 0; }
    bool startupOver() const { return startupOver_; }
    const PortalAddress& portal() const { return portal_; }

  private:
    void onDocument(PanelRole role, bool usable);
    void enterNetworkLost(const QString& message);
    void startupTick();
    void startupEnd();
    void probe();
    void requestPortalPages();

    std::filesystem::path programFolder_;
    PortalAddress portal_;
    PortalPanelsHost host_;
    platform::TimerTable& timers_;
    std::unique_ptr<WebPanel> play_;
    std::unique_ptr<WebPanel> mode_;
    std::unique_ptr<WebPanel> probe_;
    bool playReady_ = false;  // a portal page (not an error or local page) is shown
    bool modeReady_ = false;
    int connectFailCount_ = 0;
    bool startupOver_ = false;
};

}  // namespace zt
