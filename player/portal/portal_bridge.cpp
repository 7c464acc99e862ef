#include "player/portal/portal_bridge.h"

#include <QLabel>
#include <QWidget>

#include "platform/message_box.h"
#include "platform/paths.h"
#include "player/core/player_settings.h"
#include "player/playback/playback_router.h"
#include "player/portal/bridge/page_script_caller.h"
#include "player/portal/bridge/timer_ids.h"
#include "player/portal/bridge/version_check.h"
#include "player/portal/bridge/xml_list_loader.h"
#include "player/portal/deferred_page_ticks.h"
#include "player/portal/engine/page_script_bridge.h"
#include "player/portal/flows/portal_flows.h"
#include "player/portal/panel_load_queue.h"
#include "player/portal/portal_panels.h"
#include "player/portal/portal_playback.h"
#include "player/portal/portal_polling.h"
#include "player/portal/web_panel.h"

namespace zt {

namespace {

constexpr QSize kRemoteStartSize(421, 550);  // the window of a remote start of a play page

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// The panels' own timers; only the end of the start-up wait calls pages (the "TIP" text).
struct PanelTimer {
    int id;
    bool callsPages;
};
constexpr PanelTimer kPanelTimers[] = {
    {timer::kStartupWait, false},
    {timer::kStartupEnd, true},
    {timer::kAfterStartup, false},
    {timer::kPortalProbe, false},
};

VersionCheckSettings versionSettings(const PlayerSettings& player,
                                     const std::filesystem::path& programFolder) {
    VersionCheckSettings s;
    s.portalHost = text(player.portalHost);
    s.updateCheck = player.updateCheck;
    s.programFolder = QString::fromStdString(platform::pathToUtf8(programFolder));
    return s;
}

}  // namespace

PortalBridge::PortalBridge(Window window) : w_(std::move(window)) {
    createPanels();
    createCaller();
    createPlayback();
    createVersionCheck();
    createFlows();
    createNotice();
    claimTimers();
}

PortalBridge::~PortalBridge() {
    for (int id : claimed_) {
        w_.timers.kill(id);
        w_.timers.claim(id, {});
    }
    w_.router.setPortal(nullptr);
    w_.router.localOpened = nullptr;
    w_.router.localStopped = nullptr;
}

// ---- Construction

void PortalBridge::createPanels() {
    PortalPanelsHost host;
    host.showStatus = [this](const QString& c, const QString& t) {
        w_.host.showStatusMessage(c, t);
    };
    host.refreshLayout = [this] { w_.refreshLayout(); };
    host.startupEnded = [this] { w_.startupEnded(); };
    host.panelReady = [this](PanelRole role) { loads_->arrived(role); };
    host.startupSucceeded = [this] { return startupSucceeded(); };
    host.mainPageRequested = [this] {
        if (polling_) {
            polling_->mainPageRequested();
        }
    };
    // The page that was to play the item is gone: its notice, and the error its time limit
    // would show, are no longer true.
    host.portalLost = [this] {
        if (playback_) {
            playback_->hideConnecting();
        }
    };
    panels_ = std::make_unique<PortalPanels>(&w_.widget, w_.timers, w_.programFolder,
                                             PortalAddress{}, std::move(host));
}

void PortalBridge::createCaller() {
    PageScriptCaller::Evaluate pages = panelEvaluator([this](Panel p) { return bridgeOf(p); });
    caller_ = std::make_unique<PageScriptCaller>(
        [this, pages](Panel panel, const QString& source) -> QVariant {
            PageScriptBridge* bridge = bridgeOf(panel);
            if (!bridge || !bridge->hasDocument()) {
                noScript(panel);
                return {};
            }
            return pages(panel, source);
        });
    polling_ = std::make_unique<PortalPolling>(w_.timers, *this);
    // A kept load whose panel has been navigated away since is dropped: the next document
    // arrives on its own.
    loads_ = std::make_unique<PanelLoadQueue>(
        [this] { return callWaiting(); },
        [this](PanelRole role) {
            const bool ready =
                role == PanelRole::Play ? panels_->playPanelReady() : panels_->modePanelReady();
            if (ready) {
                onPanelReady(role);
            }
        });
    ticks_ = std::make_unique<DeferredPageTicks>(w_.timers, [this] { return callWaiting(); });
}

void PortalBridge::createPlayback() {
    PortalPlaybackHooks hooks;
    hooks.playPanelReady = [this] { return panels_->playPanelReady(); };
    hooks.playPanelKind = [this] { return polling_->kinds().playKind(); };
    hooks.returnToLogoPage = [this] { returnToLogoPage(); };
    hooks.showTimes = [this](const QString& p, const QString& d) { showPlaybackTimes(p, d); };
    hooks.showConnectingNotice = [this](const QString& t) { showConnectingNotice(t); };
    playback_ = std::make_unique<PortalPlayback>(*this, w_.host, std::move(hooks));
    w_.router.setPortal(playback_.get());
}

void PortalBridge::createVersionCheck() {
    lists_ = std::make_unique<XmlListLoader>();
    UpdateHooks update;
    update.askUpdate = [this](const QString& text, const QString& title) {
        return platform::messageBox(&w_.widget, text, title, platform::MessageIcon::Information,
                                    platform::MessageButtons::OkCancel) ==
               platform::MessageAnswer::Ok;
    };
    update.showError = [this](const QString& text, const QString& title) {
        platform::messageBox(&w_.widget, text, title, platform::MessageIcon::Critical);
    };
    update.startProgram = [this](const QString& program, const QStringList& arguments) {
        return w_.startProgram && w_.startProgram(program, arguments);
    };
    versionCheck_ = std::make_unique<VersionCheck>(*lists_, std::move(update));
}

void PortalBridge::createNotice() {
    connectingNotice_ = std::make_unique<QLabel>(&w_.widget);
    connectingNotice_->setObjectName(QStringLiteral("connectingNotice"));
    connectingNotice_->setAlignment(Qt::AlignCenter);
    connectingNotice_->setStyleSheet(
        QStringLiteral("background:#202024; color:#e8e8e8; border:1px solid #606068;"));
    connectingNotice_->hide();
}

// Every id the portal starts, with its handler; the ones whose handler calls pages behind the
// one guard.
void PortalBridge::claimTimers() {
    auto claim = [this](int id, bool callsPages, platform::TimerTable::Handler tick) {
        w_.timers.claim(id, callsPages ? pageTimer(this, id, std::move(tick)) : std::move(tick));
        claimed_.push_back(id);
    };
    for (const PollingTimer& t : pollingTimers()) {
        claim(t.id, true, [this, id = t.id] { polling_->handleTimer(id); });
    }
    for (const PanelTimer& t : kPanelTimers) {
        claim(t.id, t.callsPages, [this, id = t.id] { panels_->handleTimer(id); });
    }
}

// ---- Page calls

PageScriptBridge* PortalBridge::bridgeOf(Panel panel) {
    switch (panel) {
        case Panel::Play:
            return &panels_->playPanel().bridge();
        case Panel::Mode:
            return &panels_->modePanel().bridge();
        case Panel::Probe:
            return &panels_->probePanel().bridge();
    }
    return nullptr;
}

// A panel marked ready whose page has no document (its renderer ended, say). The box is shown
// once per document: the polling timers would otherwise stack one box on the next.
void PortalBridge::noScript(Panel panel) {
    bool& shown = noScriptShown_[static_cast<int>(panel)];
    if (shown) {
        return;
    }
    shown = true;
    platform::messageBox(&w_.widget, QString::fromLatin1(kNoScriptMessage), w_.widget.windowTitle(),
                         platform::MessageIcon::Warning);
}

int PortalBridge::callPageScript(Panel panel, const QString& name, QStringList& args,
                                 PageKindBits kindMask, ResultType type) {
    BridgeReadiness readiness;
    readiness.playReady = panels_->playPanelReady();
    readiness.modeReady = panels_->modePanelReady();
    readiness.modeKind = polling_->kinds().modeKind();
    const int made = caller_->call(panel, name, args, kindMask, type, readiness);
    const PageScriptBridge* page = made ? bridgeOf(panel) : nullptr;
    lastCallAnswered_ = !page || page->lastCallAnswered();
    callReturned();
    return made;
}

QVariant PortalBridge::evaluateInPanel(Panel panel, const QString& source) {
    const QVariant value = caller_->evaluate(panel, source);
    callReturned();
    return value;
}

// What waited for the call: the loads first (they set the kinds and restart the timers), then
// the ticks still due.
void PortalBridge::callReturned() {
    if (!caller_->waiting()) {
        loads_->callReturned();
        ticks_->callReturned();
    }
}

int PortalBridge::callPageScript(ScriptCallId id, QStringList args) {
    const NamedScriptCall& entry = namedScriptCall(id);
    return callPageScript(entry.panel, QString::fromLatin1(entry.name), args, entry.kindMask,
                          entry.result);
}

const ScriptResult& PortalBridge::scriptResult() const {
    return caller_->result();
}

bool PortalBridge::callWaiting() const {
    return caller_ && caller_->waiting();
}

platform::TimerTable::Handler PortalBridge::pageTimer(PortalBridge* bridge, int id,
                                                      platform::TimerTable::Handler tick) {
    if (!bridge) {
        return tick;
    }
    return [bridge, id, tick = std::move(tick)] { bridge->ticks_->tick(id, tick); };
}

// ---- Document complete

void PortalBridge::onPanelReady(PanelRole role) {
    if (w_.traceStartup) {
        w_.traceStartup(role == PanelRole::Play ? "play-panel-ready" : "mode-panel-ready");
    }
    if (role == PanelRole::Play) {
        noScriptShown_[static_cast<int>(Panel::Play)] = false;
        // A portal page in playPanel takes the commands back, unless a local file was opened
        // after the page was asked for (a slow portal): that file keeps them. Every portal start
        // stops the local file first, so a page it asked for always takes them.
        if (!w_.router.local().isLoaded()) {
            w_.router.setLocalMode(false);
        }
        if (!polling_->playPanelLoaded()) {
            askKindAgain(role);
            return;
        }
        kindAsked_[0] = 0;
        playback_->playPageLoaded(polling_->kinds().playKind());
    } else if (role == PanelRole::Mode) {
        noScriptShown_[static_cast<int>(Panel::Mode)] = false;
        if (!polling_->modePanelLoaded(playback_->portalState())) {
            askKindAgain(role);
            return;
        }
        kindAsked_[1] = 0;
    }
}

// The page gave no answer to its kind question in time (a busy renderer on a loaded machine):
// without its kind the panel would have no polling timer, so the question is asked again, as
// long as the panel still shows that document.
void PortalBridge::askKindAgain(PanelRole role) {
    constexpr int kMostTimes = 10;  // a page that never answers is left with its old kind
    int& asked = kindAsked_[role == PanelRole::Play ? 0 : 1];
    if (++asked > kMostTimes) {
        asked = 0;
        return;
    }
    const Panel panel = role == PanelRole::Play ? Panel::Play : Panel::Mode;
    const quint64 document = bridgeOf(panel)->documentSerial();
    loads_->arriveAgainLater(
        role, [this, panel, document] { return bridgeOf(panel)->documentSerial() == document; });
}

// ---- What the window forwards

void PortalBridge::applySettings(bool startPortal) {
    const PlayerSettings& player = w_.settings;
    playback_->setStoredVolume(player.volume);
    if (!startPortal) {
        return;
    }
    PortalAddress address{text(player.portalHost), text(player.playSection), text(player.titleFont),
                          text(player.titleColor), player.titleSize,         player.titleBold,
                          player.captionLanguage,  text(player.userId)};
    panels_->setPortal(std::move(address));
    panels_->requestFirstPages();
}

void PortalBridge::startStartupWait() {
    panels_->startStartupWait();
}

void PortalBridge::startRemote(const QString& request) {
    flows_->startRemote(request);
}

void PortalBridge::setCaptionLanguage(int language) {
    if (!w_.router.localMode() && !playback_->setCaptionLanguage(language)) {
        return;  // the page refused: the language stays as it was
    }
    w_.settings.captionLanguage = language;  // for the rest of the run
}

bool PortalBridge::pageIsEditing() {
    callPageScript(ScriptCallId::GetEditMode);
    return scriptResult().intValue > 0;
}

void PortalBridge::showHelp() {
    callPageScript(ScriptCallId::GotoGetMethodPage, helpPageArguments());
}

bool PortalBridge::captionMenu() const {
    return flows_->captionSupport() != 0 || polling_->kinds().playKind() != PageKind::FilmPage;
}

void PortalBridge::setUserId(const QString& userId) {
    PortalAddress address = panels_->portal();
    address.userId = userId;
    panels_->setPortal(std::move(address));
}

// Not while the portal is lost: the log would be lost anyway, and the fetch would hold up the
// shutdown for its whole time limit.
void PortalBridge::sendExitLog() {
    if (!panels_->startupOver() || panels_->networkLost()) {
        return;
    }
    versionCheck_->sendUserLog(versionSettings(w_.settings, w_.programFolder), kUserLogExit);
}

// ---- Start-up and portal playback's window

bool PortalBridge::startupSucceeded() {
    callPageScript(ScriptCallId::GetTipText);
    w_.host.showStatusMessage(QStringLiteral("TIP"), scriptResult().text);
    const VersionCheckSettings settings = versionSettings(w_.settings, w_.programFolder);
    versionCheck_->sendUserLog(settings, kUserLogStart);
    return versionCheck_->checkForUpdate(settings) == 1;
}

void PortalBridge::returnToLogoPage() {
    if (panels_->networkLost()) {
        panels_->showLocalPages();
        return;
    }
    panels_->navigate(PanelRole::Play, logoPageUrl(panels_->portal()), true);
}

void PortalBridge::showPlaybackTimes(const QString& position, const QString& duration) {
    timeText_ = position + QStringLiteral(" / ") + duration;
    w_.refreshBars();
}

void PortalBridge::showConnectingNotice(const QString& text) {
    if (text.isEmpty()) {
        connectingNotice_->hide();
        return;
    }
    const QRect picture = w_.pictureArea();
    connectingNotice_->setText(text);
    connectingNotice_->resize(qMin(picture.width(), 360), 60);
    connectingNotice_->move(picture.center() - connectingNotice_->rect().center());
    connectingNotice_->show();
    connectingNotice_->raise();
}

bool PortalBridge::connectingNoticeShown() const {
    return connectingNotice_->isVisible();
}

// ---- The play flows

void PortalBridge::createFlows() {
    FlowHost host;
    host.settings = [this] {
        const PlayerSettings& p = w_.settings;
        FlowSettings s;
        s.site = panels_->portal().site();
        s.remoteFont = {text(p.remoteCaptionFont), text(p.remoteCaptionColor), p.remoteCaptionSize,
                        p.remoteCaptionBold};
        s.captionLanguage = p.captionLanguage;
        s.videoServerHost = text(p.videoServerHost);
        s.defaultPortalHost = text(p.defaultPortalHost);
        s.topMostWhilePlaying = w_.onTopWhilePlaying();
        return s;
    };
    host.returnToLogoPage = [this] { returnToLogoPage(); };
    host.startPage = [this](const QString& url, const FilmPost* post) {
        w_.router.setLocalMode(false);
        if (post) {
            panels_->navigatePlayPost(QUrl(url), *post);
        } else {
            panels_->navigate(PanelRole::Play, QUrl(url));
        }
    };
    host.navigatePlay = [this](const QString& url) {
        panels_->navigate(PanelRole::Play, QUrl(url));
    };
    host.navigateMode = [this](const QString& url) {
        panels_->navigate(PanelRole::Mode, QUrl(url));
    };
    host.refreshLayout = [this] { w_.refreshLayout(); };
    host.makeTopMost = [this] { w_.makeTopMost(); };
    host.focusPlayPanel = [this] {
        w_.widget.activateWindow();
        panels_->playPanel().widget()->setFocus(Qt::OtherFocusReason);
    };
    host.compactWindow = [this] { w_.compactWindow(kRemoteStartSize); };
    host.playFile = [this](const QString& path) { w_.playFile(path); };
    host.networkLost = [this] { return panels_->networkLost(); };
    host.showLocalMusicPage = [this] {
        panels_->navigate(PanelRole::Play,
                          localPageUrl(w_.programFolder, QStringLiteral("g_music.html")));
        w_.router.setLocalMode(true);
    };
    const FlowParts parts{*this,   w_.timers, polling_->kinds(), *playback_, w_.router,
                          w_.host, *lists_};
    flows_ = std::make_unique<PortalFlows>(parts, std::move(host));
    polling_->setFlows(flows_.get());
    // A local file takes over from a portal item that was still connecting: its notice goes,
    // and so does its time limit, whose error would stop the portal side over the local file.
    w_.router.localOpened = [this](const QString& path) {
        playback_->hideConnecting();
        flows_->localFileOpened(path);
    };
    w_.router.localStopped = [this] { returnToLogoPage(); };
}

}  // namespace zt
