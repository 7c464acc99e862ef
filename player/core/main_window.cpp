/*
 * The player's frameless main window, which builds, wires and owns the title bar, video pane,
 * playlist pane, control and audio bars, window modes, layout, an optional portal bridge, command
 * keys, tray icon and desktop session. The constructor only builds the parts; initialise() must
 * follow to read settings, restore the placement and start the start-up wait. startupState_ is set
 * to 1 in initialise and to 2 when the wait ends, and menus, keys and pending opens act only at 2.
 * Title-bar actions are mostly posted as messages and handled later in onMessage. Every playback
 * command goes through the router in playback_, which can switch to other operations than the
 * local controller.
 */
#include "player/core/main_window.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

#include "platform/launch.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/timer_table.h"
#include "platform/x11_windows.h"
#include "player/core/command_keys.h"
#include "player/core/command_menu.h"
#include "player/core/config_dialog.h"
#include "player/core/config_pages.h"
#include "player/core/playlist_placement.h"
#include "player/core/private_messages.h"
#include "player/core/settings_store.h"
#include "player/core/startup_trace.h"
#include "player/core/title_bar.h"
#include "player/core/tray_icon.h"
#include "player/core/window_layout.h"
#include "player/core/window_rules.h"
#include "player/phone/phone_front.h"
#include "player/playback/adjust/screen_capture.h"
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

// Shown in the window title, the title bar, the modes and the tray; setTitleSuffix appends
// "-suffix" to it.
const QString kTitle = QStringLiteral("진타로(ZINTARO)");
const QColor kFrameColour(0x30, 0x30, 0x34);

// Every pointer null: the bars and the pane draw without the library's images.
const morvagdi::Api kNoControls{};

}  // namespace

// The hooks assigned before createChildren default to the platform calls and to quitting the
// application, and the parts reach them through these members.
MainWindow::MainWindow(Options options, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      options_(std::move(options)),
      store_(std::make_unique<SettingsStore>(options_.programFolder)),
      playback_(std::make_unique<PlaybackRouter>()),
      timers_(std::make_unique<platform::TimerTable>(this)),
      pendingOpen_(options_.pendingOpen) {
    setObjectName(QStringLiteral("ZINTARO"));
    setWindowTitle(kTitle);
    titleText_ = kTitle;
    taluvoRunning = &PhoneFront::taluvoRunning;
    closeTaluvo = &PhoneFront::closeTaluvo;
    onFinished = [] { QCoreApplication::quit(); };
    openUrl = [](const QString& url) { return platform::openUrl(url); };
    startProgram = [](const QString& program, const QStringList& arguments) {
        return platform::startProgram(program, arguments);
    };
    // Without web panels there is no bridge, and a remote request is dropped.
    startRemote = [this](const QString& request) {
        if (bridge_) {
            bridge_->startRemote(request);
        }
    };
    createChildren();
}

// The keys go first and the change notice is cleared, so no key or refresh reaches parts that are
// being destroyed. Killing the timers keeps any handler from firing during destruction.
MainWindow::~MainWindow() {
    keys_.reset();
    playback_->changed = nullptr;  // no notices while the parts go
    timers_->killAll();
    // The pane refers to the forwarder, a member that goes before the children.
    delete playList_;
    playList_ = nullptr;
}

// A null argument is ignored. The router switches to the new operations, while the local
// controller stays owned in localPlayback_.
void MainWindow::setPlayback(std::unique_ptr<PlaybackOperations> playback) {
    if (playback) {
        replacedPlayback_ = std::move(playback);
        playback_->setLocal(replacedPlayback_.get());
    }
}

// The order matters: the placement's lambdas use modes_ and layout_, which are made further down,
// so the placement must not call them before createModes has run.
void MainWindow::createChildren() {
    titleBar_ = new TitleBar(
        QString::fromStdString(platform::pathToUtf8(options_.programFolder / "vdk_image")), this);
    titleBar_->setTitle(kTitle);
    titleBar_->onAction = [this](TitleAction action) { onTitleAction(action); };

    // Without the library's controls, the skin reads from the empty table.
    const morvagdi::Api& controls = options_.controls ? *options_.controls : kNoControls;
    const SkinFolder skin(controls,
                          QString::fromStdString(platform::pathToUtf8(options_.programFolder)));
    // Read here only for the pane's adjustments and the starting volume; settings_ itself is
    // filled in initialise.
    const PlayerSettings player = readWindowSettings(*store_).player;

    videoPane_ = new VideoPane(this);
    videoPane_->setObjectName(QStringLiteral("videoPane"));
    videoPane_->setAdjustments(storedAdjustments(player));
    localPlayback_ = std::make_unique<PlaybackController>(*videoPane_, *this, player.volume);
    playback_->setLocal(localPlayback_.get());
    // The wheel over the picture: the volume of whichever operations are in use.
    videoPane_->onWheelStep = [this](int delta) { playback_->wheelStep(delta); };

    // The list may sit beside the picture only outside audio mode and full screen. The seek
    // callback reports whether a bridge was there to take the marker.
    placement_ = std::make_unique<PlaylistPlacement>(PlaylistPlacement::Window{
        *this, [this] { return !modes_->audioMode() && !modes_->fullScreen().active(); },
        [this] { return layout_->availableArea(); },
        [this] {
            layout_->layout();
            layout_->keepOnScreen();
        },
        [this](const QString& c, const QString& t) { showStatusMessage(c, t); },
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
    // The pane keeps a reference to forwarder_, which is why the destructor deletes it by hand.
    playList_ = new PlaylistPane(forwarder_, *placement_, std::move(list), this);
    playList_->setObjectName(QStringLiteral("playList"));
    playList_->playNewEntryLater = [this] {
        timers_->start(timer::kPlayNewEntry, 200, [this] {  // files just chosen: the first plays
            // Killed on its first run, so each request plays exactly once.
            timers_->kill(timer::kPlayNewEntry);
            playList_->playRelative(PlayStep::Next);
        });
    };
    playList_->hide();

    controlBar_ = new ControlBar(skin, this);
    controlBar_->setObjectName(QStringLiteral("controlBar"));
    // The bars get a getter rather than a fixed target, so they always act on whatever the router
    // points at.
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
    // The times come from playbackTimes, so the bars follow the page's player while a portal item
    // plays.
    bars_ = std::make_unique<PlaybackBars>(*controlBar_, *audioBar_, *audioListPopup_, *playback_,
                                           playList_->model(), [this] { return playbackTimes(); });
    // Set only once bars_ exists, because refreshBars uses it.
    playback_->changed = [this] { refreshBars(); };
    layout_ = std::make_unique<WindowLayout>(
        WindowLayout::Parts{*this, *titleBar_, *controlBar_, *audioBar_, *playList_, *videoPane_,
                            *placement_, [this] { return localPlayback_->isLoaded(); }});
    // Must come before setModes and createCommands, which both use *modes_.
    createModes();
    layout_->setModes(modes_.get());
    // Without web panels, bridge_ and portal_ stay null and page calls go to the shared
    // NoPageCalls.
    if (options_.webPanels) {
        createPortalBridge();
        layout_->setPortal(portal_);
    }
    // Made after the bridge, so the commands pick up the bridge as their page calls when it
    // exists.
    createCommands();
    tray_ = std::make_unique<TrayIcon>(this);
    createDesktopSession();
}

void MainWindow::createDesktopSession() {
    // The snapshot of a portal item: the page's position, duration and title, and the address of
    // the play panel. It reads bridge_ and portal_, which exist only with web panels.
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
    // The local variable named raise is already in scope inside its own initialiser, so the member
    // function has to be reached through this->.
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
    // layout_ already exists at this point. portal_ may still be null, which is why the mode-panel
    // getter checks it.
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
        [this] { return closing_; },
        [this] { return layout_->availableArea(); },
        [this] { layout_->layout(); },
        [this] { layout_->choosePicture(); }};
    modes_ = std::make_unique<WindowModes>(std::move(frame), kTitle);
}

// windowCommands_ is filled before the context copies a reference to it.
void MainWindow::createCommands() {
    windowCommands_.showConfigDialog = [this] { showConfigDialog(); };
    windowCommands_.showPhoneNotice = [this] { PhoneFront::showNotice(this); };
    windowCommands_.openHomePage = [this] { openHomePage(); };
    windowCommands_.captureScreen = [this] { captureScreen(); };
    windowCommands_.toggleAudioList = [this] {
        const QScreen* s = screen();
        bars_->toggleAudioList(frameGeometry(), s ? s->availableGeometry() : QRect());
    };
    windowCommands_.setRemoteCaptionLanguage = [this](int l) { setRemoteCaptionLanguage(l); };
    windowCommands_.requestShutdown = [this] { requestShutdown(); };
    // The page target is chosen once, here: the bridge if one was made, otherwise NoPageCalls.
    PageCalls& pages = bridge_ ? static_cast<PageCalls&>(*bridge_) : NoPageCalls::instance();
    commands_.emplace(CommandContext{*playback_, *playList_, *modes_, pages, windowCommands_});
    // Keys are ignored while closing and before the start-up wait has ended (state 2).
    keys_ = std::make_unique<CommandKeys>(CommandKeys::Window{
        *this, *playList_, modes_->transparent(), *commands_, [this] { return closing_; },
        [this] { return startupState_ == 2; },
        // Asked only while the pane is hidden: the question is a call into the page.
        [this] { return !placement_->playlistShown() && pageIsEditing(); },
        [this] { return commandState(); }, [this] { handleEscape(); },
        [this](MenuKind kind, const QPoint& at) { showMenu(kind, at); }});
}

void MainWindow::initialise() {
    fileTypes_ = std::make_unique<FileTypes>(*store_, options_.programFolder);
    // Settings first: they decide the first pages and the placement.
    settings_ = readWindowSettings(*store_);
    // Made here, after settings_ is read, because the phone keeps a reference to settings_.player.
    phone();  // binds the engine
    const PlayerSettings& player = settings_.player;
    modes_->setOnTop(player.alwaysOnTop != 0, player.onTopWhilePlaying != 0);
    modes_->transparent().setTextWindowRect(settings_.textWindowRect);
    applyCaptionSettings(*localPlayback_, player, player.showCaptions != 0);
    // Only when setPlayback has put NullPlaybackOperations in place of the controller does it need
    // the stored volume copied in.
    if (auto* null = dynamic_cast<NullPlaybackOperations*>(&playback_->local())) {
        null->setVolume(player.volume);
    }
    if (bridge_) {
        bridge_->applySettings(settings_.startPortal);
    }
    showStatusMessage(QStringLiteral("시스템"),
                      QStringLiteral("서버에 접속 중입니다. 잠시만 기다려 주십시요."));
    setAcceptDrops(true);

    // The placement is restored, then pulled back onto the screen, before the start-up state is
    // raised to 1.
    restorePlacement();
    layout_->keepOnScreen();
    startupState_ = 1;
    showStatusMessage(QStringLiteral("시스템"),
                      QStringLiteral("프로그램 로딩중입니다. 잠시만 기다려주세요..."));
    // The default list loads during the wait; a file from the command line or a hand-over stays
    // pending until onStartupEnded.
    playList_->loadDefaultList();
    layout_->choosePicture();
    playback_->notifyChanged();
    if (bridge_) {
        bridge_->startStartupWait();
    } else {  // without web panels the wait ends at once
        // A one-shot of 100 ms. With a bridge, the bridge calls startupEnded itself.
        timers_->start(timer::kStartupEnd, 100, [this] {
            timers_->kill(timer::kStartupEnd);
            onStartupEnded();
        });
    }
}

void MainWindow::restorePlacement() {
    QScreen* s = QGuiApplication::primaryScreen();
    // Full screen uses the primary screen, or 1024x768 when there is no screen.
    modes_->fullScreen().setScreen(s ? s->geometry() : QRect(0, 0, 1024, 768));
    setGeometry(restoredPlacement(settings_.placement, layout_->availableArea()));
}

// Guards against resizes that arrive before createChildren has made layout_.
void MainWindow::resizeEvent(QResizeEvent*) {
    if (layout_) {
        layout_->layout();
    }
}

// Paints the frame colour wherever the children leave the window uncovered.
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
    // Returns 1 for a message handled and 0 otherwise; WM_CLOSE and WM_QUIT also return 0 after
    // they act.
    switch (m.number) {
        case UM_CLOSE_REQUEST:
            requestShutdown();
            return 1;
        case UM_SHOW_MENU:
            // Only after start-up; the menu opens under the title bar's menu button.
            if (startupState_ == 2) {
                showMenu(MenuKind::Full,
                         mapToGlobal(titleBar_->buttonBottomLeft(TitleAction::Menu)));
            }
            return 1;
        case UM_OPEN_HOME:
            openHomePage();
            return 1;
        case UM_TOGGLE_FULLSCREEN:
            modes_->toggleFullScreen();
            return 1;
        case UM_TOGGLE_AUDIO_MODE:
            modes_->toggleAudioMode();
            return 1;
        case UM_REMOTE_PLAY:
            // Example: wParam 5, lParam 7 and a stored extra of 2 give "remote:5,7,2". The extra
            // is whatever the last UM_REMOTE_EXTRA left. During the start-up wait, openPending
            // keeps the request for onStartupEnded.
            pendingOpen_ = QStringLiteral("remote:%1,%2,%3")
                               .arg(qint64(m.wParam))
                               .arg(qint64(m.lParam))
                               .arg(qint64(remoteExtra_));
            playback_->stopPlayback(StopReason::Stop);
            openPending();
            return 1;
        case UM_OPEN_HANDOVER: {
            const QString path = readHandOverPath(*store_);
            // No stored path means nothing to open; 0 is returned, and the sender raises the
            // window on its own.
            if (path.isEmpty()) {
                return 0;
            }
            // Cleared so that a later hand-over without a file does not replay this one.
            writeHandOverPath(*store_, QString());
            pendingOpen_ = path;
            playback_->stopPlayback(StopReason::Stop);
            openPending();
            return 1;
        }
        // Only used if it arrives before the UM_REMOTE_PLAY it belongs to.
        case UM_REMOTE_EXTRA:
            remoteExtra_ = intptr_t(m.wParam);
            return 1;
        case UM_TRAY:
            // Messages for any other tray icon are refused.
            if (m.wParam != uintptr_t(kTrayIconId)) {
                return 0;
            }
            if (m.lParam == kTrayLeftDoubleClick) {
                bringToFront();
            } else if (m.lParam == kTrayRightButtonDown) {
                showMenu(MenuKind::Short, QCursor::pos());
            }
            return 1;
        case UM_SHOW_CONFIG:
            showConfigDialog();
            return 1;
        case UM_RELEASE_CAPTURE:
            if (QWidget* grabber = QWidget::mouseGrabber()) {
                grabber->releaseMouse();
            }
            return 1;
        case platform::WM_COPYDATA:
            // Creates the phone part if it does not exist yet.
            return phone().copyDataReceived(m);
        case platform::WM_CLOSE:
            // Raised first so that whatever requestShutdown shows can be seen.
            raise();
            requestShutdown();
            return 0;
        case platform::WM_QUIT:
            // The updater ends the player to replace it: the same ordered shutdown, without
            // a question nobody is there to answer.
            shutdown(false);
            return 0;
        default:
            return 0;
    }
}

// In transparent mode the floating window stands for the player, so it is the one brought forward.
void MainWindow::bringToFront() {
    const TransparentMode& transparent = modes_->transparent();
    QWidget* shown = transparent.active() ? transparent.floatingWindow() : this;
    shown->showNormal();
    shown->raise();
    shown->activateWindow();
    // A box the player is showing stays above the window it belongs to, where it can be seen.
    if (QWidget* box = QApplication::activeModalWidget()) {
        box->raise();
        box->activateWindow();
    }
}

// Most actions are posted and run later from onMessage, after the click has returned. Minimise,
// maximise and help act at once.
void MainWindow::onTitleAction(TitleAction action) {
    switch (action) {
        case TitleAction::Menu:
            platform::post(this, UM_SHOW_MENU);
            break;
        case TitleAction::FullScreen:
            platform::post(this, UM_TOGGLE_FULLSCREEN);
            break;
        case TitleAction::AudioMode:
            platform::post(this, UM_TOGGLE_AUDIO_MODE);
            break;
        case TitleAction::Minimize:
            showMinimized();
            break;
        case TitleAction::MaxRestore:
            isMaximized() ? showNormal() : showMaximized();
            break;
        case TitleAction::Close:
            platform::post(this, UM_CLOSE_REQUEST);
            break;
        case TitleAction::Home:
            platform::post(this, UM_OPEN_HOME);
            break;
        case TitleAction::Help:
            showHelp();
            break;
        case TitleAction::Config:
            platform::post(this, UM_SHOW_CONFIG);
            break;
    }
}

// ---- Timers (each started with its handler) and the portal bridge

void MainWindow::createPortalBridge() {
    // refreshBars goes through notifyChanged, which reaches refreshBars by way of
    // playback_->changed.
    PortalBridge::Window window{
        .widget = *this,
        .timers = *timers_,
        .router = *playback_,
        .host = *this,
        .settings = settings_.player,
        .startProgram = startProgram,
        .programFolder = options_.programFolder,
        .onTopWhilePlaying = [this] { return modes_->onTopWhilePlaying(); },
        .refreshLayout = [this] { layout_->layout(); },
        .refreshBars = [this] { playback_->notifyChanged(); },
        .startupEnded = [this] { onStartupEnded(); },
        .pictureArea = [this] { return layout_->pictureWidget()->geometry(); },
        .playFile = [this](const QString& path) { playListAddAndPlay({path}); },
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
        finished_ = true;
        onFinished();
    });
}

// False when there are no web panels.
bool MainWindow::pageIsEditing() {
    return bridge_ && bridge_->pageIsEditing();
}

void MainWindow::showHelp() {
    if (bridge_) {
        bridge_->showHelp();
    }
}

// Without a bridge the language is only kept in the settings held in memory.
void MainWindow::setRemoteCaptionLanguage(int language) {
    if (bridge_) {
        bridge_->setCaptionLanguage(language);
    } else {
        settings_.player.captionLanguage = language;
    }
}

// Runs every second while playing, from the timer started in playbackStateChanged. Full screen
// gets the cursor position, presumably to decide whether to show its controls.
void MainWindow::playbackTick() {
    modes_->fullScreen().tick(QCursor::pos());
    playback_->tick();
}

void MainWindow::refreshBars() {
    bars_->refresh();
    if (desktop_) {
        desktop_->refresh();
    }
}

// The times of whichever player the commands reach: the page's while a portal item plays.
PlaybackBars::Times MainWindow::playbackTimes() const {
    // A portal item flagged active without a bridge falls through to the local player's times.
    if (playback_->portalActive() && bridge_) {
        return {bridge_->playback().positionSec(), bridge_->playback().durationSec()};
    }
    const bool loaded = localPlayback_->isLoaded();
    // The duration is 0 when nothing is loaded.
    return {localPlayback_->positionSec(), loaded ? videoPane_->durationSec() : 0};
}

void MainWindow::onStartupEnded() {
    // Must be set before openPending, which does nothing below state 2.
    startupState_ = 2;
    openPending();
    if (settings_.player.showTrayIcon) {
        tray_->add(kTitle);
    }
}

// ---- Opening

void MainWindow::openPending() {
    if (startupState_ != 2 || pendingOpen_.isEmpty()) {
        return;  // the end of the start-up wait opens it
    }
    // Cleared before opening, so an open that comes back here cannot replay the same request.
    const QString request = std::exchange(pendingOpen_, QString());
    // Matches "remote:" anywhere in the request, as built by UM_REMOTE_PLAY.
    if (request.contains(QStringLiteral("remote:"))) {
        startRemote(request);
        return;
    }
    playListAddAndPlay({request});
}

void MainWindow::playListAddAndPlay(const QStringList& paths) {
    // One path goes through openPath; several are dropped in as a new list.
    if (paths.size() == 1) {
        playList_->openPath(paths.first());  // shows the pane, plays the first added entry
    } else {
        playList_->dropFiles(paths, false);
    }
}

void MainWindow::playListPlay() {
    playList_->playRelative(PlayStep::Again);
}

void MainWindow::mediaEnded() {
    playList_->playRelative(PlayStep::Next);
    // If Next loaded nothing, the list has ended.
    if (!localPlayback_->isLoaded()) {
        // The list has nothing more to play: back to idle, as after a stop.
        showStatusMessage(QString(), QString());
        setTitleSuffix(QString());
    }
}

// ---- Keys, menus, wheel, drops

void MainWindow::handleEscape() {
    WindowModes& m = *modes_;
    // escAction picks one of the four states to leave, so each press leaves at most one.
    switch (escAction(m.fullScreen().active(), m.transparent().active(), extendedViewOpen_,
                      m.audioMode())) {
        case EscAction::LeaveFullScreen:
            m.leaveFullScreen();
            break;
        case EscAction::LeaveTransparentMode:
            m.leaveTransparentMode();
            break;
        case EscAction::CloseExtendedView:
            closeExtendedView();
            break;
        case EscAction::LeaveAudioMode:
            m.leaveAudioMode();
            break;
        case EscAction::None:
            break;
    }
}

// One snapshot, shared by the menus and the keys.
CommandState MainWindow::commandState() const {
    CommandState s;
    s.loaded = playback_->isLoaded();
    s.playing = playback_->isPlaying();
    s.muted = playback_->isMuted();
    s.captionsShown = playback_->captionsShown();
    s.repeatOn = playback_->repeatOn();
    s.stretched = playback_->stretched();
    s.alwaysOnTop = modes_->alwaysOnTop();
    s.onTopWhilePlaying = modes_->onTopWhilePlaying();
    s.transparentMode = modes_->transparent().active();
    s.playListShown = placement_->playlistShown();
    s.audioMode = modes_->audioMode();
    s.fullScreen = modes_->fullScreen().active();
    // With no bridge, the caption menu is always offered.
    s.captionMenu = !bridge_ || bridge_->captionMenu();
    return s;
}

void MainWindow::showMenu(MenuKind kind, const QPoint& globalPos) {
    CommandMenu(kind, *commands_).exec(this, commandState(), globalPos);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    // Ignored until the start-up wait has ended.
    if (startupState_ == 2) {
        showMenu(MenuKind::Full, event->globalPos());
    }
}

void MainWindow::wheelEvent(QWheelEvent* event) {
    // The wheel over the control bar is not used for volume here.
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
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        // Local files become paths; any other address is kept as a string.
        paths << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    }
    if (paths.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    // The drop counts as "on the list" only when the pane is shown and the drop point lies inside
    // it.
    const bool onList =
        placement_->playlistShown() && playList_->geometry().contains(event->position().toPoint());
    playList_->dropFiles(paths, onList);  // stops, replaces the list and plays, unless onList
}

// ---- Parts made on first use

PhoneFront& MainWindow::phone() {
    // Made on first use; initialise calls it right after reading settings, and the bridge (if any)
    // already exists by then. A new user id is passed on to the page.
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

// ---- Status line, title, tray

void MainWindow::showStatusMessage(const QString& caption, const QString& text) {
    // Kept in members as well as shown on the control bar.
    statusCaption_ = caption;
    statusText_ = text;
    controlBar_->showStatusMessage(caption, text);
}

void MainWindow::setTitleSuffix(const QString& suffix) {
    // Example: the suffix "a.avi" gives "진타로(ZINTARO)-a.avi" in the title bar and tray, while the
    // audio bar shows only "a.avi".
    titleText_ = suffix.isEmpty() ? kTitle : QStringLiteral("%1-%2").arg(kTitle, suffix);
    setWindowTitle(titleText_);
    titleBar_->setTitle(titleText_);
    audioBar_->setTitle(suffix);
    tray_->setTip(titleText_);
}

QString MainWindow::trayTip() const {
    // Empty while the tray icon is not added.
    return tray_->added() ? tray_->tip() : QString();
}

// ---- Playback host

void MainWindow::playbackStateChanged(bool playing) {
    modes_->setPlaying(playing);
    layout_->choosePicture();
    if (playing) {
        // A tick every second, wrapped by the bridge's page timer when a bridge exists.
        timers_->start(timer::kPlaybackTick, 1000,
                       PortalBridge::pageTimer(bridge_.get(), timer::kPlaybackTick,
                                               [this] { playbackTick(); }));
        // A picture is no music: audio mode makes way for it.
        if (modes_->audioMode() && localPlayback_->isLoaded() && !videoPane_->audioOnly()) {
            modes_->leaveAudioMode();
        }
        // Full screen on play is entered only when it is not already active.
        if (settings_.player.fullScreenOnPlay && !modes_->fullScreen().active()) {
            modes_->enterFullScreen();
        }
        layout_->layout();
    } else {
        // Any stop or pause ends the tick.
        timers_->kill(timer::kPlaybackTick);
    }
    playback_->notifyChanged();
}

void MainWindow::resizePictureArea(int width, int height) {
    layout_->resizePicture(QSize(width, height));
}

void MainWindow::captureScreen() {
    // Made on first use.
    if (!capture_) {
        capture_ = std::make_unique<ScreenCapture>();
    }
    capture_->capture(*videoPane_, QString::fromStdString(settings_.player.captureFolder));
    playback_->notifyChanged();  // the capture pauses a playing video on the pane itself
}

void MainWindow::openHomePage() {
    const std::string& stored = settings_.player.portalHost;
    const QString host =
        QString::fromStdString(stored.empty() ? std::string(kDefaultPortalHost) : stored);
    openUrl(QStringLiteral("http://%1/").arg(host));
}

void MainWindow::showConfigDialog() {
    // The dialog is modal. After it closes, captions are reapplied with their current shown state
    // and the list's repeat setting is refreshed.
    ConfigDialog dialog(*store_, settings_.player, this);
    FileAssociations* files = fileTypes_ ? &fileTypes_->associations() : nullptr;
    addConfigPages(dialog, {*store_, settings_.player, *videoPane_, files});
    QObject::connect(&dialog, &ConfigDialog::alwaysOnTopChanged, this,
                     [this](bool on) { modes_->setAlwaysOnTop(on); });
    phone().addInfoPage(dialog);
    dialog.exec();
    applyCaptionSettings(*localPlayback_, settings_.player, localPlayback_->captionsShown());
    playList_->showRepeatSetting();
}

}  // namespace zt
