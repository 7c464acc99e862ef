/*
 * Owns the three web panels and drives the portal's connection state through the main window's
 * timer table. The start-up wait ticks every 200 ms until both the play and mode panels show a
 * usable portal page or the tick count passes its limit; a separate end timer then chooses between
 * success and the local fallback pages. connectFailCount_ counts start-up ticks while waiting and
 * afterwards marks a lost portal. In that lost state the zero-sized probe panel reloads the logo
 * page on a repeating timer until a usable document arrives and the portal pages are requested
 * again.
 */
#include "player/portal/portal_panels.h"

#include <QWidget>

#include "platform/timer_table.h"
#include "player/portal/bridge/timer_ids.h"
#include "player/portal/web_panel.h"

namespace zt {

namespace {
constexpr int kProbeAfterLoss = 5000;          // ms
constexpr int kProbeAfterFailedStart = 10000;  // ms
}  // namespace

PortalPanels::PortalPanels(QWidget* parent, platform::TimerTable& timers,
                           std::filesystem::path programFolder, PortalAddress portal,
                           PortalPanelsHost host)
    : programFolder_(std::move(programFolder)),
      portal_(std::move(portal)),
      host_(std::move(host)),
      timers_(timers),
      play_(std::make_unique<WebPanel>(parent, 20020, QStringLiteral("playPanel"))),
      mode_(std::make_unique<WebPanel>(parent, 20021, QStringLiteral("modePanel"))),
      probe_(std::make_unique<WebPanel>(parent, 20022, QStringLiteral("probePanel"))) {
    // The probe panel is only a reachability test, so it takes no room in the layout.
    probe_->widget()->setFixedSize(0, 0);
    play_->onDocumentComplete = [this](bool usable) { onDocument(PanelRole::Play, usable); };
    mode_->onDocumentComplete = [this](bool usable) { onDocument(PanelRole::Mode, usable); };
    probe_->onDocumentComplete = [this](bool usable) { onDocument(PanelRole::Probe, usable); };
}

PortalPanels::~PortalPanels() = default;

void PortalPanels::requestFirstPages() {
    // Without a portal host nothing is requested, so neither ready flag is set from here.
    if (portal_.host.isEmpty()) {
        return;
    }
    requestPortalPages();
}

void PortalPanels::requestPortalPages() {
    navigate(PanelRole::Play, logoPageUrl(portal_), true);
    navigate(PanelRole::Mode, mainPageUrl(portal_));
    if (host_.mainPageRequested) {
        host_.mainPageRequested();
    }
}

void PortalPanels::startStartupWait() {
    // With kStartupTicks at 20, a wait that never sees both panels ready gives up after about 4 s.
    timers_.start(timer::kStartupWait, 200);
}

bool PortalPanels::handleTimer(int id) {
    switch (id) {
        case timer::kStartupWait:
            startupTick();
            return true;
        case timer::kStartupEnd:
            // Killed in its own tick so the end of the wait runs once.
            timers_.kill(timer::kStartupEnd);
            startupEnd();
            return true;
        case timer::kAfterStartup:
            // A delay after a successful start; its tick only ends it.
            timers_.kill(timer::kAfterStartup);
            return true;
        case timer::kPortalProbe:
            probe();
            return true;
        default:
            return false;
    }
}

void PortalPanels::navigate(PanelRole role, const QUrl& url, bool noHistory) {
    switch (role) {
        case PanelRole::Play:
            // Cleared before navigating, so a start-up tick between the request and the document's
            // completion cannot take the old page as ready.
            playReady_ = false;
            play_->navigate(url, noHistory);
            break;
        case PanelRole::Mode:
            modeReady_ = false;
            mode_->navigate(url, noHistory);
            break;
        // The probe has no ready flag; its result is handled only in onDocument.
        case PanelRole::Probe:
            probe_->navigate(url, noHistory);
            break;
    }
}

void PortalPanels::navigatePlayPost(const QUrl& url, const FilmPost& post) {
    playReady_ = false;
    play_->navigatePost(url, post.body, post.headers);
}

void PortalPanels::showLocalPages() {
    navigate(PanelRole::Play, localPageUrl(programFolder_, QStringLiteral("g_logo.html")));
    navigate(PanelRole::Mode, localPageUrl(programFolder_, QStringLiteral("g_ztmode.html")));
}

void PortalPanels::onDocument(PanelRole role, bool usable) {
    if (role == PanelRole::Probe) {
        // An unusable probe page, or a probe completing while the portal is not lost, changes
        // nothing and the repeating probe timer tries again.
        if (!usable || !connectFailCount_) {
            return;  // timer 900 keeps retrying
        }
        // The probe stops before the portal pages are requested, and the zeroed count makes
        // networkLost() false again.
        timers_.kill(timer::kPortalProbe);
        connectFailCount_ = 0;
        requestPortalPages();
        host_.showStatus(QStringLiteral("시스템"),
                         QStringLiteral("네트워크가 정상적으로 연결되었습니다."));
        return;
    }
    WebPanel& panel = role == PanelRole::Play ? *play_ : *mode_;
    bool& ready = role == PanelRole::Play ? playReady_ : modeReady_;
    // The local pages stand in for the portal; they never make a panel ready.
    if (usable && isLocalPage(panel.url(), programFolder_)) {
        return;
    }
    if (!usable) {
        // An unusable document in either panel enters the lost state; only the status text differs
        // between the two panels.
        ready = false;
        enterNetworkLost(role == PanelRole::Play
                             ? QStringLiteral("네트워크가 끊어졌습니다.")
                             : QStringLiteral("네트워크가 끊어졌습니다. 재연결을 시도합니다."));
        return;
    }
    ready = true;
    if (host_.panelReady) {
        host_.panelReady(role);
    }
}

void PortalPanels::enterNetworkLost(const QString& message) {
    if (connectFailCount_ != 0) {
        return;  // already lost (or still counting the start-up wait)
    }
    // A count of 1 makes networkLost() true once start-up is over and makes a failure of the other
    // panel return at once.
    connectFailCount_ = 1;
    showLocalPages();
    if (host_.portalLost) {
        host_.portalLost();
    }
    // The probe timer is not killed in its own tick, so it fires every 5 s until onDocument kills
    // it.
    timers_.start(timer::kPortalProbe, kProbeAfterLoss);
    host_.refreshLayout();
    host_.showStatus(QStringLiteral("시스템"), message);
}

void PortalPanels::startupTick() {
    // Both panels ready ends the wait early; the end runs 100 ms later from its own timer.
    if (playReady_ && modeReady_) {
        timers_.kill(timer::kStartupWait);
        timers_.start(timer::kStartupEnd, 100);
        return;
    }
    // Example: with neither panel ready the count reaches 21 on the twenty-first tick, about 4.2 s
    // in, and the wait ends as a failure.
    if (++connectFailCount_ > kStartupTicks) {
        timers_.kill(timer::kStartupWait);
        timers_.start(timer::kStartupEnd, 100);
    }
}

void PortalPanels::startupEnd() {
    // A count of kStartupTicks or more is taken as a failed start.
    if (connectFailCount_ >= kStartupTicks) {
        showLocalPages();
        host_.refreshLayout();
        host_.showStatus(QStringLiteral("에러"),
                         QStringLiteral("진타로(ZINTARO)에 연결할 수 없습니다."));
        // The count stays non-zero, so once startupOver_ is set networkLost() is true and the
        // first usable probe page brings the portal pages back.
        timers_.start(timer::kPortalProbe, kProbeAfterFailedStart);
    } else {
        connectFailCount_ = 0;
        host_.refreshLayout();
        // When the host started an update, a 10 ms quit-for-update timer replaces the 3 s
        // after-start-up timer.
        const bool updating = host_.startupSucceeded && host_.startupSucceeded();
        timers_.start(updating ? timer::kQuitForUpdate : timer::kAfterStartup,
                      updating ? 10 : 3000);
    }
    // Set before startupEnded, so anything the callback asks already sees the final state.
    startupOver_ = true;
    host_.startupEnded();
}

void PortalPanels::probe() {
    // Without a portal host the repeating probe timer fires without loading anything.
    if (portal_.host.isEmpty()) {
        return;
    }
    navigate(PanelRole::Probe, logoPageUrl(portal_), true);
}

}  // namespace zt
