#include "player/core/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <map>

#include "platform/launch.h"
#include "platform/paths.h"
#include "platform/timer_table.h"
#include "player/core/command_keys.h"
#include "player/core/open_requests.h"
#include "player/core/playlist_placement.h"
#include "player/core/private_messages.h"
#include "player/core/settings_store.h"
#include "player/core/shutdown_sequence.h"
#include "player/core/startup_trace.h"
#include "player/core/title_bar.h"
#include "player/core/tray_icon.h"
#include "player/core/window_dialogs.h"
#include "player/core/window_layout.h"
#include "player/core/window_modes.h"
#include "player/core/window_parts.h"
#include "player/core/window_playback_host.h"
#include "player/core/window_title.h"
#include "player/phone/phone_front.h"
#include "player/playback/caption_settings.h"
#include "player/playback/null_playback.h"
#include "player/playback/playback_controller.h"
#include "player/playback/playback_router.h"
#include "player/playback/playlist/playlist_pane.h"
#include "player/playback/video_pane.h"
#include "player/portal/portal_bridge.h"
#include "player/portal/portal_panels.h"
#include "player/shell/desktop_session.h"
#include "player/shell/file_types.h"
#include "player/ui/audio_list_popup.h"
#include "player/ui/audio_mode_bar.h"
#include "player/ui/control_bar.h"

namespace zt {

namespace {

const QColor kFrameColour(0x30, 0x30, 0x34);

}  // namespace

MainWindow::MainWindow(Options options, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), options_(std::move(options)) {
    setObjectName(QStringLiteral("ZINTARO"));
    setWindowTitle(WindowTitle::kTitle);
    taluvoRunning = &PhoneFront::taluvoRunning;
    closeTaluvo = &PhoneFront::closeTaluvo;
    onFinished = [] { QCoreApplication::quit(); };
    openUrl = [](const QString& url) { return platform::openUrl(url); };
    startProgram = [](const QString& program, const QStringList& arguments) {
        return platform::startProgram(program, arguments);
    };
    startRemote = [this](const QString& request) {
        if (parts_->bridge) {
            parts_->bridge->startRemote(request);
        }
    };
    parts_ = std::make_unique<WindowParts>(*this, options_);
}

MainWindow::~MainWindow() = default;

void MainWindow::setPlayback(std::unique_ptr<PlaybackOperations> playback) {
    if (playback) {
        parts_->replacedPlayback = std::move(playback);
        parts_->router->setLocal(parts_->replacedPlayback.get());
    }
}

void MainWindow::initialise() {
    parts_->fileTypes = std::make_unique<FileTypes>(*parts_->store, options_.programFolder);
    // Settings first: they decide the first pages and the placement.
    parts_->settings = readWindowSettings(*parts_->store);
    parts_->phone();  // binds the engine
    const PlayerSettings& player = parts_->settings.player;
    parts_->modes->setOnTop(player.alwaysOnTop != 0, player.onTopWhilePlaying != 0);
    parts_->modes->transparent().setTextWindowRect(parts_->settings.textWindowRect);
    applyCaptionSettings(*parts_->localPlayback, player, player.showCaptions != 0);
    if (auto* null = dynamic_cast<NullPlaybackOperations*>(&parts_->router->local())) {
        null->setVolume(player.volume);
    }
    if (parts_->bridge) {
        parts_->bridge->applySettings(parts_->settings.startPortal);
    }
    parts_->title->showStatusMessage(
        QStringLiteral("시스템"), QStringLiteral("서버에 접속 중입니다. 잠시만 기다려 주십시요."));
    setAcceptDrops(true);

    restorePlacement();
    parts_->layout->keepOnScreen();
    startupState_ = 1;
    parts_->title->showStatusMessage(
        QStringLiteral("시스템"), QStringLiteral("프로그램 로딩중입니다. 잠시만 기다려주세요..."));
    parts_->playList->loadDefaultList();
    parts_->layout->choosePicture();
    parts_->router->notifyChanged();
    if (parts_->bridge) {
        parts_->bridge->startStartupWait();
    } else {  // without web panels the wait ends at once
        parts_->timers->start(timer::kStartupEnd, 100, [this] {
            parts_->timers->kill(timer::kStartupEnd);
            onStartupEnded();
        });
    }
}

void MainWindow::restorePlacement() {
    QScreen* s = QGuiApplication::primaryScreen();
    parts_->modes->fullScreen().setScreen(s ? s->geometry() : QRect(0, 0, 1024, 768));
    setGeometry(restoredPlacement(parts_->settings.placement, parts_->layout->availableArea()));
}

void MainWindow::resizeEvent(QResizeEvent*) {
    if (parts_->layout) {
        parts_->layout->layout();
    }
}

void MainWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kFrameColour);
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    traceStartup("window-shown");
}

// ---- Messages

intptr_t MainWindow::onMessage(const platform::Message& m) {
    if (const std::optional<intptr_t> answer = parts_->opens->handle(m)) {
        return *answer;
    }
    switch (m.number) {
        case UM_CLOSE_REQUEST:
            requestShutdown();
            return 1;
        case UM_SHOW_MENU:
            if (startupState_ == 2) {
                parts_->keys->showMenu(
                    MenuKind::Full,
                    mapToGlobal(parts_->titleBar->buttonBottomLeft(TitleAction::Menu)));
            }
            return 1;
        case UM_OPEN_HOME:
            parts_->dialogs->openHomePage();
            return 1;
        case UM_TOGGLE_FULLSCREEN:
            parts_->modes->toggleFullScreen();
            return 1;
        case UM_TOGGLE_AUDIO_MODE:
            parts_->modes->toggleAudioMode();
            return 1;
        case UM_TRAY:
            if (m.wParam != uintptr_t(kTrayIconId)) {
                return 0;
            }
            if (m.lParam == kTrayLeftDoubleClick) {
                bringToFront();
            } else if (m.lParam == kTrayRightButtonDown) {
                parts_->keys->showMenu(MenuKind::Short, QCursor::pos());
            }
            return 1;
        case UM_SHOW_CONFIG:
            parts_->dialogs->showConfigDialog();
            return 1;
        case UM_RELEASE_CAPTURE:
            if (QWidget* grabber = QWidget::mouseGrabber()) {
                grabber->releaseMouse();
            }
            return 1;
        case platform::WM_COPYDATA:
            return parts_->phone().copyDataReceived(m);
        case platform::WM_CLOSE:
            raise();
            requestShutdown();
            return 0;
        case platform::WM_QUIT:
            // The updater ends the player to replace it: the same ordered shutdown, without
            // a question nobody is there to answer.
            parts_->shutdown->start(false);
            return 0;
        default:
            return 0;
    }
}

void MainWindow::bringToFront() {
    parts_->modes->bringToFront();
}

void MainWindow::onTitleAction(TitleAction action) {
    // Most buttons post the message their command has, as the menu's entries do.
    static const std::map<TitleAction, uint32_t> kPosted{
        {TitleAction::Menu, UM_SHOW_MENU},
        {TitleAction::FullScreen, UM_TOGGLE_FULLSCREEN},
        {TitleAction::AudioMode, UM_TOGGLE_AUDIO_MODE},
        {TitleAction::Close, UM_CLOSE_REQUEST},
        {TitleAction::Home, UM_OPEN_HOME},
        {TitleAction::Config, UM_SHOW_CONFIG}};
    if (const auto posted = kPosted.find(action); posted != kPosted.end()) {
        platform::post(this, posted->second);
    } else if (action == TitleAction::Minimize) {
        showMinimized();
    } else if (action == TitleAction::MaxRestore) {
        isMaximized() ? showNormal() : showMaximized();
    } else {
        showHelp();
    }
}

// ---- Timers (each started with its handler) and the portal bridge

bool MainWindow::pageIsEditing() {
    return parts_->bridge && parts_->bridge->pageIsEditing();
}

void MainWindow::showHelp() {
    if (parts_->bridge) {
        parts_->bridge->showHelp();
    }
}

void MainWindow::setRemoteCaptionLanguage(int language) {
    if (parts_->bridge) {
        parts_->bridge->setCaptionLanguage(language);
    } else {
        parts_->settings.player.captionLanguage = language;
    }
}

void MainWindow::onStartupEnded() {
    startupState_ = 2;
    openPending();
    if (parts_->settings.player.showTrayIcon) {
        parts_->title->tray().add(WindowTitle::kTitle);
    }
}

void MainWindow::requestShutdown() {
    parts_->shutdown->start(true);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (parts_->shutdown->finished()) {
        event->accept();
        return;
    }
    // The system's close is the player's close command.
    event->ignore();
    raise();
    requestShutdown();
}

// ---- Opening

void MainWindow::openPending() {
    parts_->opens->openPending();
}

// ---- Keys, menus, wheel, drops

void MainWindow::handleEscape() {
    if (parts_->modes->escape(extendedViewOpen_)) {
        extendedViewOpen_ = false;  // the right panel's extended view (later work)
    }
}

CommandState MainWindow::commandState() const {
    CommandState s = commandStateOf(*parts_->router, *parts_->modes);
    s.playListShown = parts_->placement->playlistShown();
    s.captionMenu = !parts_->bridge || parts_->bridge->captionMenu();
    return s;
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (startupState_ == 2) {
        parts_->keys->showMenu(MenuKind::Full, event->globalPos());
    }
}

void MainWindow::wheelEvent(QWheelEvent* event) {
    const bool overControls = parts_->controlBar->geometry().contains(event->position().toPoint());
    if (!overControls) {
        parts_->router->wheelStep(event->angleDelta().y());
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const bool onList = parts_->placement->playlistShown() &&
                        parts_->playList->geometry().contains(event->position().toPoint());
    // Stops, replaces the list and plays, unless dropped on the list.
    if (parts_->playList->dropUrls(event->mimeData()->urls(), onList)) {
        event->acceptProposedAction();
    }
}

// ---- Parts made on first use

// ---- The parts, for tests and the program's start

PlaybackHost& MainWindow::playbackHost() {
    return *parts_->playbackHost;
}
WindowTitle& MainWindow::title() {
    return *parts_->title;
}
PlaylistPlacement& MainWindow::placement() {
    return *parts_->placement;
}
bool MainWindow::playlistShown() const {
    return parts_->placement->playlistShown();
}
CommandContext& MainWindow::commands() {
    return *parts_->commands;
}
PlaybackOperations& MainWindow::playback() {
    return *parts_->router;
}
PlaybackRouter& MainWindow::router() {
    return *parts_->router;
}
WindowModes& MainWindow::modes() {
    return *parts_->modes;
}
bool MainWindow::audioMode() const {
    return parts_->modes->audioMode();
}
bool MainWindow::transparentMode() const {
    return parts_->modes->transparent().active();
}
bool MainWindow::closing() const {
    return parts_->shutdown && parts_->shutdown->closing();
}
const QString& MainWindow::pendingOpen() const {
    return parts_->opens->pending();
}
const WindowSettings& MainWindow::settings() const {
    return parts_->settings;
}
const SettingsStore& MainWindow::store() const {
    return *parts_->store;
}
platform::TimerTable& MainWindow::timers() {
    return *parts_->timers;
}
PortalPanels* MainWindow::portal() {
    return parts_->portal;
}
PortalBridge* MainWindow::portalBridge() {
    return parts_->bridge.get();
}
QWidget* MainWindow::floatingWindow() const {
    return parts_->modes->transparent().floatingWindow();
}
VideoPane* MainWindow::videoPane() const {
    return parts_->videoPane;
}
PlaybackController& MainWindow::localPlayback() {
    return *parts_->localPlayback;
}
PlaylistPane* MainWindow::playList() const {
    return parts_->playList;
}
ControlBar* MainWindow::controlBar() const {
    return parts_->controlBar;
}
AudioModeBar* MainWindow::audioBar() const {
    return parts_->audioBar;
}
AudioListPopup* MainWindow::audioListPopup() const {
    return parts_->audioListPopup;
}

}  // namespace zt
