// The main window's side of the portal bridge: callPageScript over the three web panels, the
// page kinds and polling timers after each document complete, portal playback, the keys the
// mode page keeps while it is edited, help, the start-up tip, the version check and the start
// and exit logs.
#include <QLabel>

#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/timer_table.h"
#include "player/core/main_window.h"
#include "player/core/private_messages.h"
#include "player/core/startup_trace.h"
#include "player/portal/bridge/page_script_caller.h"
#include "player/portal/bridge/version_check.h"
#include "player/portal/bridge/xml_list_loader.h"
#include "player/portal/engine/page_script_bridge.h"
#include "player/portal/panel_load_queue.h"
#include "player/portal/portal_panels.h"
#include "player/portal/portal_playback.h"
#include "player/portal/portal_polling.h"
#include "player/portal/web_panel.h"

namespace zt {

void MainWindow::createPortalBridge() {
    // Each call first checks that the panel has a bridge with a loaded document. Otherwise
    // noScript warns once and the call yields an empty QVariant.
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
    polling_ = std::make_unique<PortalPolling>(*timers_, *this);

    PortalPlaybackHooks hooks;
    hooks.playPanelReady = [this] { return portal_->playPanelReady(); };
    hooks.playPanelKind = [this] { return polling_->kinds().playKind(); };
    hooks.returnToLogoPage = [this] { returnToLogoPage(); };
    hooks.showTimes = [this](const QString& p, const QString& d) { showPlaybackTimes(p, d); };
    hooks.showConnectingNotice = [this](const QString& text) { showConnectingNotice(text); };
    portalPlayback_ = std::make_unique<PortalPlayback>(*this, *this, std::move(hooks));
    // The router gets the portal side, which it uses while a portal item is loaded.
    playback_->setPortal(portalPlayback_.get());

    lists_ = std::make_unique<XmlListLoader>();
    UpdateHooks update;
    // Returns true only when the user answers Ok.
    update.askUpdate = [this](const QString& text, const QString& title) {
        return platform::messageBox(this, text, title, platform::MessageIcon::Information,
                                    platform::MessageButtons::OkCancel) ==
               platform::MessageAnswer::Ok;
    };
    update.showError = [this](const QString& text, const QString& title) {
        platform::messageBox(this, text, title, platform::MessageIcon::Critical);
    };
    update.startProgram = [this](const QString& program, const QStringList& arguments) {
        return startProgram(program, arguments);
    };
    versionCheck_ = std::make_unique<VersionCheck>(*lists_, std::move(update));

    // A child label that stays hidden until showConnectingNotice gets non-empty text.
    connectingNotice_ = new QLabel(this);
    connectingNotice_->setObjectName(QStringLiteral("connectingNotice"));
    connectingNotice_->setAlignment(Qt::AlignCenter);
    connectingNotice_->setStyleSheet(
        QStringLiteral("background:#202024; color:#e8e8e8; border:1px solid #606068;"));
    connectingNotice_->hide();
    createPortalFlows();
}

// Returns null without portal panels. The final return covers a value outside the three
// enumerators.
PageScriptBridge* MainWindow::bridgeOf(Panel panel) {
    if (!portal_) {
        return nullptr;
    }
    switch (panel) {
        case Panel::Play:
            return &portal_->playPanel().bridge();
        case Panel::Mode:
            return &portal_->modePanel().bridge();
        case Panel::Probe:
            return &portal_->probePanel().bridge();
    }
    return nullptr;
}

// A panel marked ready whose page has no document (its renderer ended, say). The box is shown
// once per document: the polling timers would otherwise stack one box on the next.
void MainWindow::noScript(Panel panel) {
    // One flag per panel, indexed by the enum. onPanelReady clears the Play and Mode flags when a
    // new document arrives, so the box can appear again for that document.
    bool& shown = noScriptShown_[static_cast<int>(panel)];
    if (shown) {
        return;
    }
    shown = true;
    platform::messageBox(this, QString::fromLatin1(kNoScriptMessage), windowTitle(),
                         platform::MessageIcon::Warning);
}

// Returns 0 before the caller exists. Readiness is sampled fresh for each call. Once the caller is
// no longer waiting, the load queue is told, so it can run a kept load.
int MainWindow::callPageScript(Panel panel, const QString& name, QStringList& args, int kindMask,
                               ResultType type) {
    if (!caller_) {
        return 0;
    }
    BridgeReadiness readiness;
    readiness.playReady = portal_->playPanelReady();
    readiness.modeReady = portal_->modePanelReady();
    readiness.modeKind = polling_->kinds().modeKind();
    const int made = caller_->call(panel, name, args, kindMask, type, readiness);
    if (loads_ && !caller_->waiting()) {
        loads_->callReturned();
    }
    return made;
}

// The panel, name, kind mask and result type come from the named-call table.
int MainWindow::callPageScript(ScriptCallId id, QStringList args) {
    const NamedScriptCall& entry = namedScriptCall(id);
    return callPageScript(entry.panel, QString::fromLatin1(entry.name), args, entry.kindMask,
                          entry.result);
}

bool MainWindow::pageCallWaiting() const {
    return caller_ && caller_->waiting();
}

// True for the playback tick, the start-up end and game-end poll timers, and every id in the
// inclusive portal-poll range.
bool MainWindow::callsPages(int timerId) {
    return timerId == timer::kPlaybackTick || timerId == timer::kStartupEnd ||
           timerId == timer::kGameEndPoll ||
           (timerId >= timer::kFirstPortalPoll && timerId <= timer::kLastPortalPoll);
}

// A static empty result keeps the returned reference valid when no caller exists.
const ScriptResult& MainWindow::scriptResult() const {
    static const ScriptResult kEmpty;
    return caller_ ? caller_->result() : kEmpty;
}

// ---- Document complete and polling

void MainWindow::onPanelReady(PanelRole role) {
    traceStartup(role == PanelRole::Play ? "play-panel-ready" : "mode-panel-ready");
    if (!polling_) {
        return;
    }
    // A new play document clears its warning flag and takes commands back from local mode. Polling
    // then learns the page's kind, and portal playback is told that kind.
    if (role == PanelRole::Play) {
        noScriptShown_[static_cast<int>(Panel::Play)] = false;
        playback_->setLocalMode(false);  // a portal page in playPanel takes the commands back
        polling_->playPanelLoaded();
        portalPlayback_->playPageLoaded(polling_->kinds().playKind());
    } else if (role == PanelRole::Mode) {
        noScriptShown_[static_cast<int>(Panel::Mode)] = false;
        polling_->modePanelLoaded(portalPlayback_->portalState());
    }
}

void MainWindow::onMainPageRequested() {
    if (polling_) {
        polling_->mainPageRequested();
    }
}

void MainWindow::portalPollTick(int timerId) {
    if (polling_) {
        polling_->handleTimer(timerId);
    }
}

// Asks the mode page for its edit mode. Any positive integer means the page is being edited;
// without a caller the answer is false.
bool MainWindow::pageIsEditing() {
    if (!caller_) {
        return false;
    }
    callPageScript(ScriptCallId::GetEditMode);
    return scriptResult().intValue > 0;
}

void MainWindow::showHelp() {
    if (!caller_) {
        return;
    }
    callPageScript(ScriptCallId::GotoGetMethodPage, helpPageArguments());
}

void MainWindow::setRemoteCaptionLanguage(int language) {
    // During portal playback, the language is kept only if portal playback accepts it. In local
    // mode, or without portal playback, it is stored directly.
    if (portalPlayback_ && !playback_->localMode()) {
        if (portalPlayback_->setCaptionLanguage(language)) {
            settings_.player.captionLanguage = language;  // for the rest of the run
        }
        return;
    }
    settings_.player.captionLanguage = language;
}

// ---- Portal playback's window

void MainWindow::returnToLogoPage() {
    // When the network is lost, the local pages are shown instead of the portal's logo page.
    if (portal_->networkLost()) {
        portal_->showLocalPages();
        return;
    }
    portal_->navigate(PanelRole::Play, logoPageUrl(portal_->portal()), true);
}

void MainWindow::showPlaybackTimes(const QString& position, const QString& duration) {
    // For example, "01:02" and "45:00" show as "01:02 / 45:00" in the bars.
    timeText_ = position + QStringLiteral(" / ") + duration;
    refreshBars();
}

void MainWindow::showConnectingNotice(const QString& text) {
    if (text.isEmpty()) {
        connectingNotice_->hide();
        return;
    }
    const QRect picture = pictureWidget()->geometry();
    connectingNotice_->setText(text);
    // Width is capped at 360 and height is 60, centred on the picture. For example, a 640x360
    // picture at (0,30) has its centre at (319,209); the 360x60 label's rect centre is (179,29),
    // so the label moves to (140,180).
    connectingNotice_->resize(qMin(picture.width(), 360), 60);
    connectingNotice_->move(picture.center() - connectingNotice_->rect().center());
    connectingNotice_->show();
    connectingNotice_->raise();
}

bool MainWindow::connectingNoticeShown() const {
    return connectingNotice_ && connectingNotice_->isVisible();
}

// ---- Start and exit

namespace {

VersionCheckSettings versionSettings(const PlayerSettings& player,
                                     const std::filesystem::path& programFolder) {
    VersionCheckSettings s;
    s.portalHost = QString::fromStdString(player.portalHost);
    s.updateCheck = player.updateCheck;
    s.programFolder = QString::fromStdString(platform::pathToUtf8(programFolder));
    return s;
}

}  // namespace

// Shows the page's tip on the status line, sends the start log, and returns true only when the
// update check returns 1.
bool MainWindow::startupSucceeded() {
    callPageScript(ScriptCallId::GetTipText);
    showStatusMessage(QStringLiteral("TIP"), scriptResult().text);
    const VersionCheckSettings settings = versionSettings(settings_.player, options_.programFolder);
    versionCheck_->sendUserLog(settings, kUserLogStart);
    return versionCheck_->checkForUpdate(settings) == 1;
}

// Not while the portal is lost: the log would be lost anyway, and the fetch would hold up the
// shutdown for its whole time limit.
void MainWindow::sendExitLog() {
    // Also skipped before the version check exists and before start-up is over.
    if (!versionCheck_ || !portal_->startupOver() || portal_->networkLost()) {
        return;
    }
    versionCheck_->sendUserLog(versionSettings(settings_.player, options_.programFolder),
                               kUserLogExit);
}

}  // namespace zt
