// The main window's side of the portal play flows: what the flows may do to the window (the
// panels, the item that plays, notices, the play list), wired once. The flows themselves live
// in player/portal/flows.
#include <QLabel>

#include "player/core/main_window.h"
#include "player/playback/playlist/playlist_pane.h"
#include "player/portal/bridge/xml_list_loader.h"
#include "player/portal/flows/portal_flows.h"
#include "player/portal/panel_load_queue.h"
#include "player/portal/portal_panels.h"
#include "player/portal/portal_playback.h"
#include "player/portal/portal_polling.h"
#include "player/portal/web_panel.h"

namespace zt {

namespace {
constexpr QSize kRemoteStartSize(421, 550);
}  // namespace

// Builds the load queue and the portal flows, and hands the flows a FlowHost whose callbacks each
// reach into the window's parts. It dereferences polling_ while constructing PortalFlows, and the
// callbacks use portal_, playback_, portalPlayback_, lists_, modes_ and timers_, so it must run
// after those exist; createPortalBridge calls it last, after polling_, portalPlayback_ and lists_
// are made.
void MainWindow::createPortalFlows() {
    // A kept load whose panel has been navigated away since is dropped: the next document
    // arrives on its own.
    loads_ = std::make_unique<PanelLoadQueue>(
        [this] { return pageCallWaiting(); },
        [this](PanelRole role) {
            // The queue asks pageCallWaiting() before running a kept load. When the load runs, the
            // panel's readiness is checked again, and onPanelReady runs only if the panel is still
            // ready.
            const bool ready =
                role == PanelRole::Play ? portal_->playPanelReady() : portal_->modePanelReady();
            if (ready) {
                onPanelReady(role);
            }
        });
    FlowHost host;
    // A fresh snapshot is built on each call, so the flows see current settings and the current
    // on-top-while-playing choice, not the values at wiring time.
    host.settings = [this] {
        const PlayerSettings& p = settings_.player;
        auto text = [](const std::string& s) { return QString::fromStdString(s); };
        FlowSettings s;
        s.site = portal_->portal().site();
        s.remoteFont = {text(p.remoteCaptionFont), text(p.remoteCaptionColor), p.remoteCaptionSize,
                        p.remoteCaptionBold};
        s.captionLanguage = p.captionLanguage;
        s.videoServerHost = text(p.videoServerHost);
        s.defaultPortalHost = text(p.defaultPortalHost);
        s.topMostWhilePlaying = modes_->onTopWhilePlaying();
        return s;
    };
    // This is routed by what is loaded. A portal item stops through portal playback, and anything
    // else stops through the local side of the router.
    host.stop = [this] {
        if (playback_->portalActive()) {
            portalPlayback_->stopPlayback(2);  // the caller navigates playPanel next
        } else {
            playback_->stopPlayback(1);
        }
    };
    host.returnToLogoPage = [this] { returnToLogoPage(); };
    // Local mode is switched off before navigating, so commands go to the portal page. A film post
    // goes with its data through navigatePlayPost, and without one the address is loaded plainly.
    host.startPage = [this](const QString& url, const FilmPost* post) {
        playback_->setLocalMode(false);
        if (post) {
            portal_->navigatePlayPost(QUrl(url), *post);
        } else {
            portal_->navigate(PanelRole::Play, QUrl(url));
        }
    };
    host.navigatePlay = [this](const QString& url) {
        portal_->navigate(PanelRole::Play, QUrl(url));
    };
    host.navigateMode = [this](const QString& url) {
        portal_->navigate(PanelRole::Mode, QUrl(url));
    };
    host.setContentId = [this](const QString& id) { portalPlayback_->setContentId(id); };
    host.contentId = [this] { return portalPlayback_->contentId(); };
    host.play = [this] { portalPlayback_->play(); };
    host.showConnecting = [this](const QString& text) { portalPlayback_->showConnecting(text); };
    host.connectingShown = [this] { return portalPlayback_->connectingShown(); };
    host.hideConnecting = [this] { portalPlayback_->hideConnecting(); };
    host.showStatus = [this](const QString& c, const QString& t) { showStatusMessage(c, t); };
    host.showTitle = [this](const QString& title) { setTitleSuffix(title); };
    host.refreshLayout = [this] { layoutChildren(); };
    host.makeTopMost = [this] { modes_->setTopMost(true); };
    // The window is activated first so that focus given to the play panel's widget lands in an
    // active window.
    host.focusPlayPanel = [this] {
        activateWindow();
        portal_->playPanel().widget()->setFocus(Qt::OtherFocusReason);
    };
    host.compactWindow = [this] {
        placement_->setPlaylistShown(false);
        resize(kRemoteStartSize);
    };
    // Returns the list's first cell, or an empty string when the list fails to load.
    host.firstListCell = [this](const QString& url, const QString& tag) {
        return lists_->load(url, tag) ? lists_->cell(0, 0) : QString();
    };
    host.playFile = [this](const QString& path) { playListAddAndPlay({path}); };
    host.networkLost = [this] { return portal_->networkLost(); };
    // Unlike startPage, this navigates first and then turns local mode on, so commands go to local
    // playback while the bundled music page shows.
    host.showLocalMusicPage = [this] {
        portal_->navigate(PanelRole::Play,
                          localPageUrl(options_.programFolder, QStringLiteral("g_music.html")));
        playback_->setLocalMode(true);
    };
    // Polling gets the flows so its timers can drive them. Local file opens are forwarded to the
    // flows.
    flows_ = std::make_unique<PortalFlows>(*this, *timers_, polling_->kinds(), std::move(host));
    polling_->setFlows(flows_.get());
    playback_->localOpened = [this](const QString& path) { flows_->localFileOpened(path); };
}

// Does nothing before the flows exist, for example without web panels.
void MainWindow::startRemoteRequest(const QString& request) {
    if (flows_) {
        flows_->startRemote(request);
    }
}

}  // namespace zt
