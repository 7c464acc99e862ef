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
#include "player/core/window_playback_host.h"
#include "player/core/window_rules.h"
#include "player/core/window_title.h"
#include "player/phone/phone_front.h"
#include "player/playback/adjust/stored_adjustments.h"
#include "player/playback/caption_settings.h"
#include "player/playback/null_playback.h"
#include "player/playback/playback_controller.h"
#include "player/playback/playlist/playlist_pane.h"
#include "player/playback/video_pane.h"
#include "player/portal/no_page_calls.h"
#include "player/portal/portal_bridge.h"
#include "player/portal/portal_panels.h"
#include "player/portal/portal_playback.h"
#include "player/portal/web_panel.h"
#include "player/shell/desktop_session.h"
#include "player/shell/desktop_wiring.h"
#include "player/shell/file_types.h"
#include "player/ui/audio_list_popup.h"
#include "player/ui/audio_mode_bar.h"
#include "player/ui/bar_wiring.h"
#include "player/ui/control_bar.h"
#include "player/ui/playback_bars.h"
#include "player/ui/skin_bitmap.h"

namespace zt {

namespace {

const QColor kFrameColour(0x30, 0x30, 0x34);

// Every pointer null: the bars and the pane draw without the library's images.
const morvagdi::Api kNoControls{};

}  // namespace

MainWindow::MainWindow(Options options, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      options_(std::move(options)),
      store_(std::make_unique<SettingsStore>(options_.programFolder)),
      playback_(std::make_unique<PlaybackRouter>()),
      timers_(std::make_unique<platform::TimerTable>(this)) {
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
        if (bridge_) {
            bridge_->startRemote(request);
        }
    };
    createChildren();
}

MainWindow::~MainWindow() {
    keys_.reset();
    playback_->changed = nullptr;  // no notices while the parts go
    timers_->killAll();
    // The pane refers to the forwarder, a member that goes before the children.
    delete playList_;
    playList_ = nullptr;
}

void MainWindow::setPlayback(std::unique_ptr<PlaybackOperations> playback) {
    if (playback) {
        replacedPlayback_ = std::move(playback);
        playback_->setLocal(replacedPlayback_.get());
    }
}

void MainWindow::createChildren() {
    titleBar_ = new TitleBar(
        QString::fromStdString(platform::pathToUtf8(options_.programFolder / "vdk_image")), this);
    titleBar_->onAction = [this](TitleAction action) { onTitleAction(action); };

    const morvagdi::Api& controls = options_.controls ? *options_.controls : kNoControls;
    const SkinFolder skin(controls,
                          QString::fromStdString(platform::pathToUtf8(options_.programFolder)));
    const PlayerSettings player = readWindowSettings(*store_).player;

    videoPane_ = new VideoPane(this);
    videoPane_->setObjectName(QStringLiteral("videoPane"));
    videoPane_->setAdjustments(storedAdjustments(player));
    // The wheel over the picture: the volume of whichever operations are in use.
    videoPane_->onWheelStep = [this](int delta) { playback_->wheelStep(delta); };

    placement_ = std::make_unique<PlaylistPlacement>(PlaylistPlacement::Window{
        *this, [this] { return !modes_->audioMode() && !modes_->fullScreen().active(); },
        [this] { return layout_->availableArea(); },
        [this] {
            layout_->layout();
            layout_->keepOnScreen();
        },
        [this](const QString& c, const QString& t) { title_->showStatusMessage(c, t); },
        [this](int position) {
            if (bridge_) {  // the film page takes it; any other page refuses the call
                bridge_->callPageScript(ScriptCallId::SeekMarker, {QString::number(position)});
            }
            return bridge_ != nullptr;
        }});
    PlaylistOptions list{
        .programFolder = options_.programFolder,
        .listRepeat = settings_.player.listRepeat,
        .showTips = settings_.player.showTips,
        .lastFolder = [this] { return store_->readText(SettingId::LastPath); },
        .rememberFolder =
            [this](const std::string& f) { store_->writeText(SettingId::LastPath, f); },
        .controls = options_.controls};
    playList_ = new PlaylistPane(forwarder_, *placement_, std::move(list), this);
    playList_->setObjectName(QStringLiteral("playList"));
    playList_->playNewEntryLater = [this] {
        timers_->start(timer::kPlayNewEntry, 200, [this] {  // files just chosen: the first plays
            timers_->kill(timer::kPlayNewEntry);
            playList_->playRelative(PlayStep::Next);
        });
    };
    playList_->hide();
    opens_ = std::make_unique<OpenRequests>(
        OpenRequests::Parts{*store_, *playback_, *playList_, [this] { return startupState_ == 2; },
                            [this](const QString& request) { startRemote(request); }},
        options_.pendingOpen);

    controlBar_ = new ControlBar(skin, this);
    controlBar_->setObjectName(QStringLiteral("controlBar"));
    connectToPlayback(*controlBar_, [this]() -> PlaybackOperations& { return *playback_; });
    connect(controlBar_, &ControlBar::listToggleRequested, playList_, &PlaylistPane::togglePane);
    connect(controlBar_, &ControlBar::openFilesRequested, playList_,
            [this] { playList_->openFiles(true); });
    connect(controlBar_, &ControlBar::phoneRequested, this,
            [this] { PhoneFront::showNotice(this); });

    audioBar_ = new AudioModeBar(skin, this);
    audioBar_->setObjectName(QStringLiteral("audioBar"));
    connectToPlayback(*audioBar_, [this]() -> PlaybackOperations& { return *playback_; });
    connect(audioBar_, &AudioModeBar::pictureReselectRequested, this,
            [this] { layout_->choosePicture(); });
    audioBar_->hide();
    audioListPopup_ = new AudioListPopup(this);
    audioListPopup_->onPlay = [this](int index) { playList_->playAt(index); };
    title_ = std::make_unique<WindowTitle>(
        WindowTitle::Parts{*this, *titleBar_, *controlBar_, *audioBar_});
    bars_ = std::make_unique<PlaybackBars>(*controlBar_, *audioBar_, *audioListPopup_, *playback_,
                                           playList_->model(), [this] { return playbackTimes(); });
    playback_->changed = [this] { refreshBars(); };
    layout_ = std::make_unique<WindowLayout>(
        WindowLayout::Parts{*this, *titleBar_, *controlBar_, *audioBar_, *playList_, *videoPane_,
                            *placement_, [this] { return localPlayback_->isLoaded(); }});
    createModes();
    layout_->setModes(modes_.get());
    playbackHost_ = std::make_unique<WindowPlaybackHost>(WindowPlaybackHost::Parts{
        *title_, *modes_, *layout_, *timers_, *playback_, *playList_, *videoPane_, settings_.player,
        [this] { return localPlayback_->isLoaded(); }, [this] { return bridge_.get(); }});
    localPlayback_ =
        std::make_unique<PlaybackController>(*videoPane_, *playbackHost_, player.volume);
    playback_->setLocal(localPlayback_.get());
    if (options_.webPanels) {
        createPortalBridge();
        layout_->setPortal(portal_);
    }
    createCommands();
    createShutdown();
    createDesktopSession();
}

void MainWindow::createDesktopSession() {
    auto portalSnapshot = [this] {
        MediaSnapshot s;
        s.hasVideo = true;
        const PortalPlayback& portal = bridge_->playback();
        s.positionSec = portal.positionSec();
        s.durationSec = portal.durationSec();
        s.title = portal.contentTitle();
        s.url = portal_->playPanel().url().toString();
        return s;
    };
    auto raise = [this] {
        showNormal();
        this->raise();
        activateWindow();
    };
    desktop_ = std::make_unique<DesktopSession>(desktopControls(
        {*playback_, *playList_, *videoPane_, [this] { return localPlayback_->positionSec(); },
         portalSnapshot, raise, [this] { requestShutdown(); }}));
}

void MainWindow::createModes() {
    ModeFrame frame{
        *this,
        *titleBar_,
        *controlBar_,
        *playList_,
        *audioBar_,
        *audioListPopup_,
        [this] { return layout_->pictureWidget(); },
        [this]() -> QWidget* { return portal_ ? portal_->modePanel().widget() : nullptr; },
        [this] { return playback_->isLoaded(); },
        [this] { return shutdown_ && shutdown_->closing(); },
        [this] { return layout_->availableArea(); },
        [this] { layout_->layout(); },
        [this] { layout_->choosePicture(); }};
    modes_ = std::make_unique<WindowModes>(std::move(frame), WindowTitle::kTitle);
}

void MainWindow::createCommands() {
    dialogs_ = std::make_unique<WindowDialogs>(WindowDialogs::Parts{
        *this, *store_, settings_.player, *videoPane_, *localPlayback_, *playback_, *modes_,
        *playList_, [this] { return fileTypes_ ? &fileTypes_->associations() : nullptr; },
        [this]() -> PhoneFront& { return phone(); },
        [this](const QString& url) { return openUrl(url); }});
    windowCommands_.showConfigDialog = [this] { dialogs_->showConfigDialog(); };
    windowCommands_.showPhoneNotice = [this] { PhoneFront::showNotice(this); };
    windowCommands_.openHomePage = [this] { dialogs_->openHomePage(); };
    windowCommands_.captureScreen = [this] { dialogs_->captureScreen(); };
    windowCommands_.toggleAudioList = [this] {
        const QScreen* s = screen();
        bars_->toggleAudioList(frameGeometry(), s ? s->availableGeometry() : QRect());
    };
    windowCommands_.setRemoteCaptionLanguage = [this](int l) { setRemoteCaptionLanguage(l); };
    windowCommands_.requestShutdown = [this] { requestShutdown(); };
    PageCalls& pages = bridge_ ? static_cast<PageCalls&>(*bridge_) : NoPageCalls::instance();
    commands_.emplace(CommandContext{*playback_, *playList_, *modes_, pages, windowCommands_});
    keys_ = std::make_unique<CommandKeys>(CommandKeys::Window{
        *this, *playList_, modes_->transparent(), *commands_, [this] { return closing(); },
        [this] { return startupState_ == 2; },
        // Asked only while the pane is hidden: the question is a call into the page.
        [this] { return !placement_->playlistShown() && pageIsEditing(); },
        [this] { return commandState(); }, [this] { handleEscape(); }});
}

void MainWindow::createShutdown() {
    shutdown_ = std::make_unique<ShutdownSequence>(ShutdownSequence::Parts{
        .window = *this,
        .store = *store_,
        .modes = *modes_,
        .placement = *placement_,
        .timers = *timers_,
        .tray = title_->tray(),
        .router = *playback_,
        .playList = *playList_,
        .bridge = bridge_.get(),
        .extendedViewOpen = [this] { return extendedViewOpen_; },
        .closeExtendedView = [this] { extendedViewOpen_ = false; },
        .taluvoRunning = [this] { return taluvoRunning && taluvoRunning(); },
        .closeTaluvo = [this] { closeTaluvo(); },
        .finished = [this] { onFinished(); },
    });
}

void MainWindow::initialise() {
    fileTypes_ = std::make_unique<FileTypes>(*store_, options_.programFolder);
    // Settings first: they decide the first pages and the placement.
    settings_ = readWindowSettings(*store_);
    phone();  // binds the engine
    const PlayerSettings& player = settings_.player;
    modes_->setOnTop(player.alwaysOnTop != 0, player.onTopWhilePlaying != 0);
    modes_->transparent().setTextWindowRect(settings_.textWindowRect);
    applyCaptionSettings(*localPlayback_, player, player.showCaptions != 0);
    if (auto* null = dynamic_cast<NullPlaybackOperations*>(&playback_->local())) {
        null->setVolume(player.volume);
    }
    if (bridge_) {
        bridge_->applySettings(settings_.startPortal);
    }
    title_->showStatusMessage(QStringLiteral("시스템"),
                              QStringLiteral("서버에 접속 중입니다. 잠시만 기다려 주십시요."));
    setAcceptDrops(true);

    restorePlacement();
    layout_->keepOnScreen();
    startupState_ = 1;
    title_->showStatusMessage(QStringLiteral("시스템"),
                              QStringLiteral("프로그램 로딩중입니다. 잠시만 기다려주세요..."));
    playList_->loadDefaultList();
    layout_->choosePicture();
    playback_->notifyChanged();
    if (bridge_) {
        bridge_->startStartupWait();
    } else {  // without web panels the wait ends at once
        timers_->start(timer::kStartupEnd, 100, [this] {
            timers_->kill(timer::kStartupEnd);
            onStartupEnded();
        });
    }
}

void MainWindow::restorePlacement() {
    QScreen* s = QGuiApplication::primaryScreen();
    modes_->fullScreen().setScreen(s ? s->geometry() : QRect(0, 0, 1024, 768));
    setGeometry(restoredPlacement(settings_.placement, layout_->availableArea()));
}

void MainWindow::resizeEvent(QResizeEvent*) {
    if (layout_) {
        layout_->layout();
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
    if (const std::optional<intptr_t> answer = opens_->handle(m)) {
        return *answer;
    }
    switch (m.number) {
        case UM_CLOSE_REQUEST:
            requestShutdown();
            return 1;
        case UM_SHOW_MENU:
            if (startupState_ == 2) {
                keys_->showMenu(MenuKind::Full,
                                mapToGlobal(titleBar_->buttonBottomLeft(TitleAction::Menu)));
            }
            return 1;
        case UM_OPEN_HOME:
            dialogs_->openHomePage();
            return 1;
        case UM_TOGGLE_FULLSCREEN:
            modes_->toggleFullScreen();
            return 1;
        case UM_TOGGLE_AUDIO_MODE:
            modes_->toggleAudioMode();
            return 1;
        case UM_TRAY:
            if (m.wParam != uintptr_t(kTrayIconId)) {
                return 0;
            }
            if (m.lParam == kTrayLeftDoubleClick) {
                bringToFront();
            } else if (m.lParam == kTrayRightButtonDown) {
                keys_->showMenu(MenuKind::Short, QCursor::pos());
            }
            return 1;
        case UM_SHOW_CONFIG:
            dialogs_->showConfigDialog();
            return 1;
        case UM_RELEASE_CAPTURE:
            if (QWidget* grabber = QWidget::mouseGrabber()) {
                grabber->releaseMouse();
            }
            return 1;
        case platform::WM_COPYDATA:
            return phone().copyDataReceived(m);
        case platform::WM_CLOSE:
            raise();
            requestShutdown();
            return 0;
        case platform::WM_QUIT:
            // The updater ends the player to replace it: the same ordered shutdown, without
            // a question nobody is there to answer.
            shutdown_->start(false);
            return 0;
        default:
            return 0;
    }
}

void MainWindow::bringToFront() {
    modes_->bringToFront();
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

void MainWindow::createPortalBridge() {
    PortalBridge::Window window{
        .widget = *this,
        .timers = *timers_,
        .router = *playback_,
        .host = *playbackHost_,
        .settings = settings_.player,
        .startProgram = startProgram,
        .programFolder = options_.programFolder,
        .onTopWhilePlaying = [this] { return modes_->onTopWhilePlaying(); },
        .refreshLayout = [this] { layout_->layout(); },
        .refreshBars = [this] { playback_->notifyChanged(); },
        .startupEnded = [this] { onStartupEnded(); },
        .pictureArea = [this] { return layout_->pictureWidget()->geometry(); },
        .playFile = [this](const QString& path) { opens_->addAndPlay({path}); },
        .compactWindow =
            [this](const QSize& size) {
                placement_->setPlaylistShown(false);
                resize(size);
            },
        .makeTopMost = [this] { modes_->setTopMost(true); },
        .traceStartup = &traceStartup,
    };
    bridge_ = std::make_unique<PortalBridge>(std::move(window));
    portal_ = &bridge_->panels();
    // Started by the panels when the start-up found an update to run.
    timers_->claim(timer::kQuitForUpdate, [this] {
        timers_->kill(timer::kQuitForUpdate);
        shutdown_->finish();
    });
}

bool MainWindow::pageIsEditing() {
    return bridge_ && bridge_->pageIsEditing();
}

void MainWindow::showHelp() {
    if (bridge_) {
        bridge_->showHelp();
    }
}

void MainWindow::setRemoteCaptionLanguage(int language) {
    if (bridge_) {
        bridge_->setCaptionLanguage(language);
    } else {
        settings_.player.captionLanguage = language;
    }
}

void MainWindow::refreshBars() {
    bars_->refresh();
    if (desktop_) {
        desktop_->refresh();
    }
}

// The times of whichever player the commands reach: the page's while a portal item plays.
PlaybackBars::Times MainWindow::playbackTimes() const {
    if (playback_->portalActive() && bridge_) {
        return {bridge_->playback().positionSec(), bridge_->playback().durationSec()};
    }
    const bool loaded = localPlayback_->isLoaded();
    return {localPlayback_->positionSec(), loaded ? videoPane_->durationSec() : 0};
}

void MainWindow::onStartupEnded() {
    startupState_ = 2;
    openPending();
    if (settings_.player.showTrayIcon) {
        title_->tray().add(WindowTitle::kTitle);
    }
}

void MainWindow::requestShutdown() {
    shutdown_->start(true);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (shutdown_->finished()) {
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
    opens_->openPending();
}

// ---- Keys, menus, wheel, drops

void MainWindow::handleEscape() {
    if (modes_->escape(extendedViewOpen_)) {
        extendedViewOpen_ = false;  // the right panel's extended view (later work)
    }
}

CommandState MainWindow::commandState() const {
    CommandState s = commandStateOf(*playback_, *modes_);
    s.playListShown = placement_->playlistShown();
    s.captionMenu = !bridge_ || bridge_->captionMenu();
    return s;
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (startupState_ == 2) {
        keys_->showMenu(MenuKind::Full, event->globalPos());
    }
}

void MainWindow::wheelEvent(QWheelEvent* event) {
    const bool overControls = controlBar_->geometry().contains(event->position().toPoint());
    if (!overControls) {
        playback_->wheelStep(event->angleDelta().y());
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const bool onList =
        placement_->playlistShown() && playList_->geometry().contains(event->position().toPoint());
    // Stops, replaces the list and plays, unless dropped on the list.
    if (playList_->dropUrls(event->mimeData()->urls(), onList)) {
        event->acceptProposedAction();
    }
}

// ---- Parts made on first use

PhoneFront& MainWindow::phone() {
    if (!phone_) {
        auto userIdChanged = [this](const QString& userId) {
            if (bridge_) {
                bridge_->setUserId(userId);
            }
        };
        PageCalls& pages = bridge_ ? static_cast<PageCalls&>(*bridge_) : NoPageCalls::instance();
        phone_ = std::make_unique<PhoneFront>(
            PhoneFront::Context{*store_, pages,
                                [this] { return bridge_ ? &bridge_->lists() : nullptr; },
                                settings_.player, userIdChanged},
            options_.programFolder);
    }
    return *phone_;
}

}  // namespace zt
