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
#include "player/core/command_menu.h"
#include "player/core/config_dialog.h"
#include "player/core/config_pages.h"
#include "player/core/desktop_wiring.h"
#include "player/playback/null_playback.h"
#include "player/core/private_messages.h"
#include "player/core/settings_store.h"
#include "player/core/startup_trace.h"
#include "player/core/title_bar.h"
#include "player/core/tray_icon.h"
#include "player/core/window_rules.h"
#include "player/playback/adjust/screen_capture.h"
#include "player/playback/adjust/stored_adjustments.h"
#include "player/playback/caption_settings.h"
#include "player/phone/phone_front.h"
#include "player/playback/playback_controller.h"
#include "player/playback/playlist/pane_width_rule.h"
#include "player/playback/playlist/playlist_pane.h"
#include "player/playback/video_pane.h"
#include "player/portal/portal_bridge.h"
#include "player/portal/portal_panels.h"
#include "player/portal/portal_playback.h"
#include "player/portal/web_panel.h"
#include "player/shell/desktop_session.h"
#include "player/shell/file_associations.h"
#include "player/shell/first_run_setup.h"
#include "player/ui/audio_list_popup.h"
#include "player/ui/audio_mode_bar.h"
#include "player/ui/bar_wiring.h"
#include "player/ui/control_bar.h"
#include "player/ui/skin_bitmap.h"

namespace zt {

namespace {

const QString kTitle = QStringLiteral("진타로(ZINTARO)");
constexpr int kRightPanelWidth = 300;       // the mode panel
constexpr int kBorder = 2;                  // skinned frame
const QColor kFrameColour(0x30, 0x30, 0x34);

// Every pointer null: the bars and the pane draw without the library's images.
const morvagdi::Api kNoControls{};

}  // namespace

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
    startRemoteRequest = [this](const QString& request) {
        if (bridge_) {
            bridge_->startRemote(request);
        }
    };
    createChildren();
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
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
    titleBar_->setTitle(kTitle);
    titleBar_->onAction = [this](TitleAction action) { onTitleAction(action); };

    const morvagdi::Api& controls = options_.controls ? *options_.controls : kNoControls;
    const SkinFolder skin(controls,
                          QString::fromStdString(platform::pathToUtf8(options_.programFolder)));
    const PlayerSettings player = readWindowSettings(*store_).player;

    videoPane_ = new VideoPane(this);
    videoPane_->setObjectName(QStringLiteral("videoPane"));
    videoPane_->setAdjustments(storedAdjustments(player));
    localPlayback_ = std::make_unique<PlaybackController>(*videoPane_, *this, player.volume);
    playback_->setLocal(localPlayback_.get());
    // The wheel over the picture follows the window's rule, on whichever operations are in use.
    videoPane_->onWheelStep = [this](int delta) { wheelStep(delta); };

    PlaylistOptions list{
        .programFolder = options_.programFolder,
        .listRepeat = settings_.player.listRepeat,
        .showTips = settings_.player.showTips,
        .lastFolder = [this] { return store_->readText(SettingId::LastPath); },
        .rememberFolder =
            [this](const std::string& f) { store_->writeText(SettingId::LastPath, f); },
        .controls = options_.controls};
    playList_ = new PlaylistPane(forwarder_, *this, std::move(list), this);
    playList_->setObjectName(QStringLiteral("playList"));
    playList_->playNewEntryLater = [this] {
        timers_->start(timer::kPlayNewEntry, 200, [this] {  // files just chosen: the first plays
            timers_->kill(timer::kPlayNewEntry);
            playList_->playRelative(PlayStep::Next);
        });
    };
    playList_->hide();

    controlBar_ = new ControlBar(skin, this);
    controlBar_->setObjectName(QStringLiteral("controlBar"));
    connectToPlayback(*controlBar_, [this]() -> PlaybackOperations& { return *playback_; });
    connect(controlBar_, &ControlBar::listToggleRequested, this, [this] { togglePlayList(); });
    connect(controlBar_, &ControlBar::openFilesRequested, this, [this] { openMediaFiles(); });
    connect(controlBar_, &ControlBar::phoneRequested, this, [this] { showPhoneNotice(); });
    // After the operations have run (slots run in the order they were connected).
    for (auto signal : {&ControlBar::playRequested, &ControlBar::pauseRequested,
                        &ControlBar::stopRequested, &ControlBar::muteToggleRequested}) {
        connect(controlBar_, signal, this, [this] { refreshBars(); });
    }
    connect(controlBar_, &ControlBar::seekByRequested, this, [this] { refreshBars(); });
    connect(controlBar_, &ControlBar::seekRequested, this, [this] { refreshBars(); });
    connect(controlBar_, &ControlBar::volumeRequested, this, [this] { refreshBars(); });

    audioBar_ = new AudioModeBar(skin, this);
    audioBar_->setObjectName(QStringLiteral("audioBar"));
    connectToPlayback(*audioBar_, [this]() -> PlaybackOperations& { return *playback_; });
    for (auto signal : {&AudioModeBar::playRequested, &AudioModeBar::pauseRequested,
                        &AudioModeBar::stopRequested, &AudioModeBar::muteToggleRequested}) {
        connect(audioBar_, signal, this, [this] { refreshBars(); });
    }
    connect(audioBar_, &AudioModeBar::volumeRequested, this, [this] { refreshBars(); });
    connect(audioBar_, &AudioModeBar::pictureReselectRequested, this, [this] { choosePicture(); });
    audioBar_->hide();
    audioListPopup_ = new AudioListPopup(this);
    audioListPopup_->onPlay = [this](int index) {
        playList_->playAt(index);
        refreshAudioListPopup(true);
    };

    transparent_ = std::make_unique<TransparentMode>(kTitle);

    if (options_.webPanels) {
        createPortalBridge();
    }
    tray_ = std::make_unique<TrayIcon>(this);
    MprisControls desktop = desktopControls(*this);
    desktop.afterCommand = [this] { refreshBars(); };
    desktop_ = std::make_unique<DesktopSession>(std::move(desktop));
}

void MainWindow::initialise() {
    fileAssociations_ = std::make_unique<FileAssociations>(options_.programFolder);
    firstRunSetup(*store_, *fileAssociations_);
    // Settings first: they decide the first pages and the placement.
    settings_ = readWindowSettings(*store_);
    phone();  // binds the engine
    const PlayerSettings& player = settings_.player;
    alwaysOnTop_ = player.alwaysOnTop != 0;
    onTopWhilePlaying_ = player.onTopWhilePlaying != 0;
    transparent_->setTextWindowRect(settings_.textWindowRect);
    applyCaptionSettings(*localPlayback_, player, player.showCaptions != 0);
    if (auto* null = dynamic_cast<NullPlaybackOperations*>(&playback_->local())) {
        null->setVolume(player.volume);
    }
    if (bridge_) {
        bridge_->applySettings(settings_.startPortal);
    }
    applyTopMost();
    showStatusMessage(QStringLiteral("시스템"),
                      QStringLiteral("서버에 접속 중입니다. 잠시만 기다려 주십시요."));
    setAcceptDrops(true);

    restorePlacement();
    keepOnScreen();
    startupState_ = 1;
    showStatusMessage(QStringLiteral("시스템"),
                      QStringLiteral("프로그램 로딩중입니다. 잠시만 기다려주세요..."));
    playList_->loadDefaultList();
    choosePicture();
    refreshBars();
    if (bridge_) {
        bridge_->startStartupWait();
    } else {  // without web panels the wait ends at once
        timers_->start(timer::kStartupEnd, 100, [this] {
            timers_->kill(timer::kStartupEnd);
            onStartupEnded();
        });
    }
}

QRect MainWindow::availableArea() const {
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

void MainWindow::restorePlacement() {
    QScreen* s = QGuiApplication::primaryScreen();
    fullScreen_.setScreen(s ? s->geometry() : QRect(0, 0, 1024, 768));
    setGeometry(restoredPlacement(settings_.placement, availableArea()));
}

void MainWindow::keepOnScreen() {
    setGeometry(keptOnScreen(geometry(), availableArea()));
}

QWidget* MainWindow::pictureWidget() const {
    if (portal_ && videoPane_->isHidden()) {
        return portal_->playPanel().widget();
    }
    return videoPane_;
}

void MainWindow::choosePicture() {
    if (!portal_ || audio_.active()) {
        videoPane_->setVisible(!audio_.active());
        return;
    }
    // The portal's player page fills the picture area unless local media is loaded.
    QWidget* page = portal_->playPanel().widget();
    const bool local = localPlayback_->isLoaded();
    if (transparent_->active() || fullScreen_.active()) {
        return;  // the picture in use is not swapped under a mode
    }
    const QRect area = pictureWidget()->geometry();
    videoPane_->setHidden(!local);
    page->setHidden(local);
    pictureWidget()->setGeometry(area);
    layoutChildren();
}

void MainWindow::layoutChildren() {
    const QRect inner = rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
    QWidget* picture = pictureWidget();
    QWidget* mode = portal_ ? portal_->modePanel().widget() : nullptr;
    if (fullScreen_.active()) {
        // The picture over the whole screen, a few pixels past each edge to hide its border.
        if (picture->parentWidget() == this) {
            picture->setGeometry(-4, -4, width() + 8, height() + 8);
        }
        return;
    }
    if (audio_.active()) {
        audioBar_->setGeometry(rect());  // the compact bar is the whole window
        return;
    }
    titleBar_->setGeometry(inner.left(), inner.top(), inner.width(), TitleBar::kHeight);
    const int top = inner.top() + TitleBar::kHeight;
    const int bottom = inner.bottom() + 1 - ControlBar::kHeight;
    controlBar_->setGeometry(inner.left(), bottom, inner.width(), ControlBar::kHeight);
    int right = inner.right() + 1;
    if (mode) {
        const int w = rightPanelShown_ ? kRightPanelWidth : 0;
        mode->setGeometry(right - w, top, w, bottom - top);
        mode->setVisible(rightPanelShown_);
        right -= w;
    }
    if (playListShown_) {
        playList_->setGeometry(right - kPlayListWidth, top, kPlayListWidth, bottom - top);
        right -= kPlayListWidth;
    }
    playList_->setVisible(playListShown_);
    if (picture->parentWidget() == this) {
        picture->setGeometry(inner.left(), top, right - inner.left(), bottom - top);
    }
}

void MainWindow::resizeEvent(QResizeEvent*) {
    layoutChildren();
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
    switch (m.number) {
        case UM_CLOSE_REQUEST:
            requestShutdown();
            return 1;
        case UM_SHOW_MENU:
            if (startupState_ == 2) {
                showMenu(MenuKind::Full,
                         mapToGlobal(titleBar_->buttonBottomLeft(TitleAction::Menu)));
            }
            return 1;
        case UM_OPEN_HOME:
            openHomePage();
            return 1;
        case UM_TOGGLE_FULLSCREEN:
            toggleFullScreen();
            return 1;
        case UM_TOGGLE_AUDIO_MODE:
            toggleAudioMode();
            return 1;
        case UM_REMOTE_PLAY:
            pendingOpen_ = QStringLiteral("remote:%1,%2,%3")
                               .arg(qint64(m.wParam))
                               .arg(qint64(m.lParam))
                               .arg(qint64(remoteExtra_));
            playback_->stopPlayback(StopReason::Stop);
            openPending();
            return 1;
        case UM_OPEN_HANDOVER: {
            const QString path = readHandOverPath(*store_);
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
        case UM_REMOTE_EXTRA:
            remoteExtra_ = intptr_t(m.wParam);
            return 1;
        case UM_TRAY:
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
            return copyDataReceived(m);
        case platform::WM_CLOSE:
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

void MainWindow::bringToFront() {
    QWidget* shown = transparent_->active() ? transparent_->floatingWindow() : this;
    shown->showNormal();
    shown->raise();
    shown->activateWindow();
    // A box the player is showing stays above the window it belongs to, where it can be seen.
    if (QWidget* box = QApplication::activeModalWidget()) {
        box->raise();
        box->activateWindow();
    }
}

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
    PortalBridge::Window window{
        .widget = *this,
        .timers = *timers_,
        .router = *playback_,
        .host = *this,
        .settings = settings_.player,
        .onTopWhilePlaying = onTopWhilePlaying_,
        .startProgram = startProgram,
        .programFolder = options_.programFolder,
        .refreshLayout = [this] { layoutChildren(); },
        .refreshBars = [this] { refreshBars(); },
        .startupEnded = [this] { onStartupEnded(); },
        .pictureArea = [this] { return pictureWidget()->geometry(); },
        .playFile = [this](const QString& path) { playListAddAndPlay({path}); },
        .compactWindow =
            [this](const QSize& size) {
                setPlaylistShown(false);
                resize(size);
            },
        .makeTopMost = [this] { setTopMost(true); },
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

void MainWindow::playbackTick() {
    fullScreen_.tick(QCursor::pos());
    playback_->tick();
    refreshBars();
}

void MainWindow::refreshBars() {
    // The times of whichever player the commands reach: the page's while a portal item plays.
    int position = localPlayback_->positionSec();
    int duration = localPlayback_->isLoaded() ? videoPane_->durationSec() : 0;
    if (playback_->portalActive() && bridge_) {
        position = bridge_->playback().positionSec();
        duration = bridge_->playback().durationSec();
    }
    showPlayback(*controlBar_, *playback_, position, duration);
    showPlayback(*audioBar_, *playback_, position, duration);
    if (audioListPopup_->isVisible()) {
        refreshAudioListPopup(false);
    }
    if (desktop_) {
        desktop_->refresh();
    }
}

void MainWindow::onStartupEnded() {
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
    const QString request = std::exchange(pendingOpen_, QString());
    if (request.contains(QStringLiteral("remote:"))) {
        startRemoteRequest(request);
        return;
    }
    playListAddAndPlay({request});
}

void MainWindow::playListAddAndPlay(const QStringList& paths) {
    if (paths.size() == 1) {
        playList_->openPath(paths.first());  // shows the pane, plays the first added entry
    } else {
        playList_->dropFiles(paths, false);
    }
}

void MainWindow::playListAppend(const QStringList& paths) {
    playList_->addDropped(paths);
}

void MainWindow::savePlayList() {
    playList_->saveDefaultList();
}

void MainWindow::playListPlay() {
    playList_->playRelative(PlayStep::Again);
}

void MainWindow::mediaEnded() {
    playList_->playRelative(PlayStep::Next);
    if (!localPlayback_->isLoaded()) {
        // The list has nothing more to play: back to idle, as after a stop.
        showStatusMessage(QString(), QString());
        setTitleSuffix(QString());
    }
}

void MainWindow::openMediaFiles() {
    playList_->openFiles(true);
}

void MainWindow::addMediaFiles() {
    playList_->openFiles(false);
}

void MainWindow::openListFile() {
    playList_->openListFile();
}

void MainWindow::nextEntry() {
    playList_->playRelative(PlayStep::Next);
}

void MainWindow::previousEntry() {
    playList_->playRelative(PlayStep::Previous);
}

// ---- Keys, menus, wheel, drops

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    auto* widget = qobject_cast<QWidget*>(watched);
    if ((type != QEvent::KeyPress && type != QEvent::ContextMenu) || closing_ || !widget) {
        return false;
    }
    // In transparent mode the floating window is the one the user sees: it takes the player's
    // keys and its pop-up menu.
    QWidget* floating = transparent_->active() ? transparent_->floatingWindow() : nullptr;
    if (type == QEvent::ContextMenu) {
        if (widget != floating || startupState_ != 2) {
            return false;
        }
        showMenu(MenuKind::Full, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    QWidget* top = widget->window();
    if ((top != this && top != floating) || !top->isActiveWindow()) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (playListKey(watched, key->key(), key->modifiers())) {
        return false;  // the pane's own keys while its list has the focus
    }
    const bool handled = handleKey(key->key(), key->modifiers());
    if (handled) {
        refreshBars();
    }
    return handled;
}

bool MainWindow::playListKey(QObject* watched, int key, Qt::KeyboardModifiers modifiers) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !playList_->isAncestorOf(widget)) {
        return false;
    }
    if (key == Qt::Key_Insert || key == Qt::Key_Delete) {
        return modifiers == Qt::NoModifier;
    }
    static constexpr int kCtrlKeys[] = {Qt::Key_A, Qt::Key_O, Qt::Key_S, Qt::Key_M};
    return modifiers == Qt::ControlModifier &&
           std::find(std::begin(kCtrlKeys), std::end(kCtrlKeys), key) != std::end(kCtrlKeys);
}

bool MainWindow::handleKey(int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        handleEscape();
        return true;
    }
    // A text field of the portal page being edited keeps its keys.
    if (!playListShown_ && pageIsEditing()) {
        return false;
    }
    const CommandEntry* entry = commandForKey(key, modifiers, commandState());
    if (!entry) {
        return false;
    }
    entry->run(*this);
    return true;
}

void MainWindow::handleEscape() {
    switch (escAction(fullScreen_.active(), transparent_->active(), extendedViewOpen_,
                      audio_.active())) {
        case EscAction::LeaveFullScreen:
            leaveFullScreen();
            break;
        case EscAction::LeaveTransparentMode:
            leaveTransparentMode();
            break;
        case EscAction::CloseExtendedView:
            closeExtendedView();
            break;
        case EscAction::LeaveAudioMode:
            leaveAudioMode();
            break;
        case EscAction::None:
            break;
    }
}

CommandState MainWindow::commandState() const {
    CommandState s;
    s.loaded = playback_->isLoaded();
    s.playing = playback_->isPlaying();
    s.muted = playback_->isMuted();
    s.captionsShown = playback_->captionsShown();
    s.repeatOn = playback_->repeatOn();
    s.stretched = playback_->stretched();
    s.alwaysOnTop = alwaysOnTop_;
    s.onTopWhilePlaying = onTopWhilePlaying_;
    s.transparentMode = transparent_->active();
    s.playListShown = playListShown_;
    s.audioMode = audio_.active();
    s.fullScreen = fullScreen_.active();
    s.captionMenu = !bridge_ || bridge_->captionMenu();
    return s;
}

void MainWindow::showMenu(MenuKind kind, const QPoint& globalPos) {
    CommandMenu(kind, *this).exec(this, commandState(), globalPos);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (startupState_ == 2) {
        showMenu(MenuKind::Full, event->globalPos());
    }
}

void MainWindow::wheelEvent(QWheelEvent* event) {
    const bool overControls = controlBar_->geometry().contains(event->position().toPoint());
    if (!overControls) {
        wheelStep(event->angleDelta().y());
    }
}

void MainWindow::wheelStep(int delta) {
    if (playback_->isMuted() || !playback_->isLoaded()) {
        return;
    }
    if (delta >= 120) {
        playback_->changeVolume(+500);
    } else if (delta <= -120) {
        playback_->changeVolume(-500);
    }
    refreshBars();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        paths << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    }
    if (paths.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    const bool onList =
        playListShown_ && playList_->geometry().contains(event->position().toPoint());
    playList_->dropFiles(paths, onList);  // stops, replaces the list and plays, unless onList
}

// ---- Status line, title, tray

void MainWindow::showStatusMessage(const QString& caption, const QString& text) {
    statusCaption_ = caption;
    statusText_ = text;
    controlBar_->showStatusMessage(caption, text);
}

void MainWindow::setTitleSuffix(const QString& suffix) {
    titleText_ = suffix.isEmpty() ? kTitle : QStringLiteral("%1-%2").arg(kTitle, suffix);
    setWindowTitle(titleText_);
    titleBar_->setTitle(titleText_);
    audioBar_->setTitle(suffix);
    updateTrayTip(titleText_);
}

void MainWindow::updateTrayTip(const QString& text) {
    tray_->setTip(text);
}

QString MainWindow::trayTip() const {
    return tray_->added() ? tray_->tip() : QString();
}

// ---- Playback host

void MainWindow::playbackStateChanged(bool playing) {
    playing_ = playing;
    applyTopMost();
    choosePicture();
    if (playing) {
        timers_->start(timer::kPlaybackTick, 1000,
                       PortalBridge::pageTimer(bridge_.get(), [this] { playbackTick(); }));
        // A picture is no music: audio mode makes way for it.
        if (audio_.active() && localPlayback_->isLoaded() && !videoPane_->audioOnly()) {
            leaveAudioMode();
        }
        if (settings_.player.fullScreenOnPlay && !fullScreen_.active()) {
            enterFullScreen();
        }
        layoutChildren();
    } else {
        timers_->kill(timer::kPlaybackTick);
    }
    refreshBars();
}

void MainWindow::resizePictureArea(int width, int height) {
    if (fullScreen_.active() || audio_.active() || width <= 0 || height <= 0) {
        return;
    }
    if (transparent_->active()) {
        transparent_->resizePicture(QSize(width, height), availableArea());
        return;
    }
    setGeometry(pictureSizedWindow(geometry(), pictureWidget()->size(), QSize(width, height),
                                   availableArea()));
}

void MainWindow::playCommand() {
    if (playback_->isLoaded()) {
        playback_->play();
    } else {
        playListPlay();
    }
}

void MainWindow::togglePlayList() {
    if (audio_.active()) {
        toggleAudioListPopup();
        return;
    }
    playList_->togglePane();
}

void MainWindow::toggleAudioListPopup() {
    if (audioListPopup_->isVisible()) {
        audioListPopup_->hide();
        return;
    }
    refreshAudioListPopup(true);
    const QScreen* screen = this->screen();
    audioListPopup_->showBeside(frameGeometry(), screen ? screen->availableGeometry() : QRect());
}

void MainWindow::refreshAudioListPopup(bool force) {
    const PlaylistModel& model = playList_->model();
    const int current = model.currentIndex();
    const int count = int(model.size());
    if (!force && current == audioListShown_.first && count == audioListShown_.second) {
        return;
    }
    QStringList names;
    names.reserve(count);
    for (const PlaylistEntry& entry : model.entries()) {
        names << QString::fromStdString(entry.displayName);
    }
    audioListPopup_->setEntries(names, current);
    audioListShown_ = {current, count};
}

void MainWindow::setPlaylistShown(bool shown) {
    if (shown == playListShown_ || audio_.active() || fullScreen_.active()) {
        return;
    }
    playListShown_ = shown;
    if (shown) {
        const int before = width();
        applyPaneWidthRule(this, kPlayListWidth, true);
        // Never wider than the screen (unless it already was): the picture gives way instead.
        const QRect area = availableArea();
        if (width() > std::max(area.width(), before)) {
            setGeometry(area.left(), y(), std::max(area.width(), before), height());
        }
        paneRoom_ = width() - before;
    } else {
        // Gives back what showing took, so that a capped widening does not shrink the window.
        resize(std::max(kMinWindowWidthWithoutPane, width() - paneRoom_), height());
        paneRoom_ = 0;
    }
    layoutChildren();
    keepOnScreen();
}

void MainWindow::captureScreen() {
    if (!capture_) {
        capture_ = std::make_unique<ScreenCapture>();
    }
    capture_->capture(*videoPane_, QString::fromStdString(settings_.player.captureFolder));
    refreshBars();  // a playing video was paused
}

void MainWindow::openHomePage() {
    const std::string& stored = settings_.player.portalHost;
    const QString host =
        QString::fromStdString(stored.empty() ? std::string(kDefaultPortalHost) : stored);
    openUrl(QStringLiteral("http://%1/").arg(host));
}

void MainWindow::showConfigDialog() {
    ConfigDialog dialog(*store_, settings_.player, this);
    addConfigPages(dialog, {*store_, settings_.player, *videoPane_, fileAssociations_.get()});
    QObject::connect(&dialog, &ConfigDialog::alwaysOnTopChanged, this, [this](bool on) {
        alwaysOnTop_ = on;
        if (on) {
            onTopWhilePlaying_ = false;
        }
        applyTopMost();
    });
    phone().addInfoPage(dialog);
    dialog.exec();
    applyCaptionSettings(*localPlayback_, settings_.player, localPlayback_->captionsShown());
    playList_->showRepeatSetting();
}

}  // namespace zt
