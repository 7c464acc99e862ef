/*
 * Builds the main window's collaborators, holds them, and wires them together with callbacks. The
 * constructor makes them in dependency order: the store, router and timers first, then the title
 * bar, video pane, play list placement and pane, the bars and title, the layout and modes, the
 * playback host and local controller, and the portal bridge when web panels are on. The commands,
 * shutdown sequence and desktop session come last. Many callbacks capture this and reach members
 * made later, so none may run before construction ends. The phone front is made on first use, and
 * the destructor tears down the pieces whose order matters.
 */
#include "player/core/window_parts.h"

#include "player/core/open_requests.h"
#include "player/core/shutdown_sequence.h"
#include "player/core/window_modes.h"
#include "player/core/window_playback_host.h"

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

// Every pointer null: the bars and the pane draw without the library's images.
const morvagdi::Api kNoControls{};

}  // namespace

WindowParts::WindowParts(MainWindow& owner, const MainWindow::Options& ownerOptions)
    : window(owner),
      options(ownerOptions),
      store(std::make_unique<SettingsStore>(options.programFolder)),
      router(std::make_unique<PlaybackRouter>()),
      timers(std::make_unique<platform::TimerTable>(&owner)) {
    titleBar = new TitleBar(
        QString::fromStdString(platform::pathToUtf8(options.programFolder / "vdk_image")), &window);
    titleBar->onAction = [this](TitleAction action) { window.onTitleAction(action); };

    // options.controls may be null; the skin then gets kNoControls.
    const morvagdi::Api& controls = options.controls ? *options.controls : kNoControls;
    const SkinFolder skin(controls,
                          QString::fromStdString(platform::pathToUtf8(options.programFolder)));
    // This local copy supplies the picture adjustments and the starting volume; later parts are
    // bound to the member settings.player instead.
    const PlayerSettings player = readWindowSettings(*store).player;

    videoPane = new VideoPane(&window);
    videoPane->setObjectName(QStringLiteral("videoPane"));
    videoPane->setAdjustments(storedAdjustments(player));
    // The wheel over the picture: the volume of whichever operations are in use.
    videoPane->onWheelStep = [this](int delta) { router->wheelStep(delta); };

    // The placement's callbacks reach modes, layout, title and bridge, which are made further down
    // or only with web panels, so the placement must not call them during construction.
    placement = std::make_unique<PlaylistPlacement>(PlaylistPlacement::Window{
        window, [this] { return !modes->audioMode() && !modes->fullScreen().active(); },
        [this] { return layout->availableArea(); },
        [this] {
            layout->layout();
            layout->keepOnScreen();
        },
        [this](const QString& c, const QString& t) { title->showStatusMessage(c, t); },
        [this](int position) {
            if (bridge) {  // the film page takes it; any other page refuses the call
                bridge->callPageScript(ScriptCallId::SeekMarker, {QString::number(position)});
            }
            // True only when a bridge was asked; without web panels always false.
            return bridge != nullptr;
        }});
    // listRepeat and showTips are read from the member settings.player, not from the player copy
    // read above.
    PlaylistOptions list{
        .programFolder = options.programFolder,
        .listRepeat = settings.player.listRepeat,
        .showTips = settings.player.showTips,
        .lastFolder = [this] { return store->readText(SettingId::LastPath); },
        .rememberFolder =
            [this](const std::string& f) { store->writeText(SettingId::LastPath, f); },
        .controls = options.controls};
    // The pane holds the forwarder member, which is why the destructor deletes the pane before the
    // members go.
    playList = new PlaylistPane(forwarder, *placement, std::move(list), &window);
    playList->setObjectName(QStringLiteral("playList"));
    // The timer kills itself inside its own callback, so each start fires once and then steps the
    // play list to the next entry.
    playList->playNewEntryLater = [this] {
        timers->start(timer::kPlayNewEntry, 200, [this] {  // files just chosen: the first plays
            timers->kill(timer::kPlayNewEntry);
            playList->playRelative(PlayStep::Next);
        });
    };
    playList->hide();
    // The readiness test reads window.startupState_ on each call, since that value changes after
    // construction.
    opens = std::make_unique<OpenRequests>(
        OpenRequests::Parts{*store, *router, *playList,
                            [this] { return window.startupState_ == 2; },
                            [this](const QString& request) { window.startRemote(request); }},
        options.pendingOpen);

    controlBar = new ControlBar(skin, &window);
    controlBar->setObjectName(QStringLiteral("controlBar"));
    // The bar reaches playback through a getter on the router, so its commands go to whichever
    // playback the router has selected.
    connectToPlayback(*controlBar, [this]() -> PlaybackOperations& { return *router; });
    QObject::connect(controlBar, &ControlBar::listToggleRequested, playList,
                     &PlaylistPane::togglePane);
    QObject::connect(controlBar, &ControlBar::openFilesRequested, playList,
                     [this] { playList->openFiles(true); });
    QObject::connect(controlBar, &ControlBar::phoneRequested, &window,
                     [this] { PhoneFront::showNotice(&window); });

    audioBar = new AudioModeBar(skin, &window);
    audioBar->setObjectName(QStringLiteral("audioBar"));
    connectToPlayback(*audioBar, [this]() -> PlaybackOperations& { return *router; });
    QObject::connect(audioBar, &AudioModeBar::pictureReselectRequested, &window,
                     [this] { layout->choosePicture(); });
    audioBar->hide();
    audioListPopup = new AudioListPopup(&window);
    audioListPopup->onPlay = [this](int index) { playList->playAt(index); };
    title = std::make_unique<WindowTitle>(
        WindowTitle::Parts{window, *titleBar, *controlBar, *audioBar});
    bars = std::make_unique<PlaybackBars>(*controlBar, *audioBar, *audioListPopup, *router,
                                          playList->model(), [this] { return playbackTimes(); });
    // Every router change refreshes both bars, and the desktop session once it exists.
    router->changed = [this] { refreshBars(); };
    layout = std::make_unique<WindowLayout>(WindowLayout::Parts{
        window, *titleBar, *controlBar, *audioBar, *playList, *videoPane, *placement,
        [this] { return localPlayback->isLoaded() && !videoPane->audioOnly(); }});
    // The modes use the layout's callbacks, so they come after it and are then handed back to it.
    createModes();
    layout->setModes(modes.get());
    playbackHost = std::make_unique<WindowPlaybackHost>(WindowPlaybackHost::Parts{
        *title, *modes, *layout, *timers, *router, *playList, *videoPane, settings.player,
        [this] { return localPlayback->isLoaded(); }, [this] { return bridge.get(); }});
    // The controller needs the playback host, which needs the title, modes and layout, so it is
    // made after them; the router then sends local commands to it.
    localPlayback = std::make_unique<PlaybackController>(*videoPane, *playbackHost, player.volume);
    router->setLocal(localPlayback.get());
    // Without web panels there is no bridge, and the layout keeps a null portal, so the video pane
    // is the picture.
    if (options.webPanels) {
        createPortalBridge();
        layout->setPortal(portal);
    }
    // The commands use the dialogs' parts and the bridge, and the shutdown uses title->tray() and
    // the bridge, so these come last, with the desktop session after them.
    createCommands();
    createShutdown();
    createDesktopSession();
}

void WindowParts::createDesktopSession() {
    // The portal's state for the desktop session: position, duration and title from the page's
    // playback, the URL from the play panel; hasVideo is always true here.
    auto portalSnapshot = [this] {
        MediaSnapshot s;
        s.hasVideo = true;
        const PortalPlayback& page = bridge->playback();
        s.positionSec = page.positionSec();
        s.durationSec = page.durationSec();
        s.title = page.contentTitle();
        s.url = portal->playPanel().url().toString();
        return s;
    };
    auto raise = [this] {
        window.showNormal();
        window.raise();
        window.activateWindow();
    };
    // Closing from the desktop goes through the window's shutdown request, and opening goes
    // through OpenRequests.
    desktop = std::make_unique<DesktopSession>(desktopControls(
        {*router, *playList, *videoPane, [this] { return localPlayback->positionSec(); },
         portalSnapshot, raise, [this] { window.requestShutdown(); },
         [this](const QString& pathOrUrl) { opens->open(pathOrUrl); }}));
}

WindowParts::~WindowParts() {
    // Keys go first and router notices are cut, so nothing calls into parts being destroyed; all
    // timers die before their callbacks' targets do.
    keys.reset();
    router->changed = nullptr;  // no notices while the parts go
    timers->killAll();
    // The pane refers to the forwarder, a member that goes before the children.
    delete playList;
    // Nulled so that later reads of the pointer see no pane.
    playList = nullptr;
}

void WindowParts::createModes() {
    // The frame's callbacks resolve the picture and the mode panel on each call, since both change
    // with the mode and the portal.
    ModeFrame frame{
        window,
        *titleBar,
        *controlBar,
        *playList,
        *audioBar,
        *audioListPopup,
        [this] { return layout->pictureWidget(); },
        [this]() -> QWidget* { return portal ? portal->modePanel().widget() : nullptr; },
        [this] { return router->isLoaded(); },
        [this] { return shutdown && shutdown->closing(); },
        [this] { return layout->availableArea(); },
        [this] { layout->layout(); },
        [this] { layout->choosePicture(); }};
    modes = std::make_unique<WindowModes>(std::move(frame), WindowTitle::kTitle);
}

void WindowParts::createCommands() {
    // fileTypes is read on each call and yields null while no file types object exists.
    dialogs = std::make_unique<WindowDialogs>(WindowDialogs::Parts{
        window, *store, settings.player, *videoPane, *localPlayback, *router, *modes, *playList,
        [this] { return fileTypes ? &fileTypes->associations() : nullptr; },
        [this]() -> PhoneFront& { return phone(); },
        [this](const QString& url) { return window.openUrl(url); }});
    windowCommands.showConfigDialog = [this] { dialogs->showConfigDialog(); };
    windowCommands.showPhoneNotice = [this] { PhoneFront::showNotice(&window); };
    windowCommands.openHomePage = [this] { dialogs->openHomePage(); };
    windowCommands.captureScreen = [this] { dialogs->captureScreen(); };
    // The audio list popup is placed against the window's frame and the screen's available area,
    // or an empty rectangle without a screen.
    windowCommands.toggleAudioList = [this] {
        const QScreen* s = window.screen();
        bars->toggleAudioList(window.frameGeometry(), s ? s->availableGeometry() : QRect());
    };
    windowCommands.setRemoteCaptionLanguage = [this](int l) { window.setRemoteCaptionLanguage(l); };
    windowCommands.requestShutdown = [this] { window.requestShutdown(); };
    // Without a bridge, page calls go to the NoPageCalls instance.
    PageCalls& pages = bridge ? static_cast<PageCalls&>(*bridge) : NoPageCalls::instance();
    commands.emplace(CommandContext{*router, *playList, *modes, pages, windowCommands});
    // Keys come after the commands they dispatch to; the destructor resets them first.
    keys = std::make_unique<CommandKeys>(CommandKeys::Window{
        window, *playList, modes->transparent(), *commands, [this] { return window.closing(); },
        [this] { return window.startupState_ == 2; },
        // Asked only while the pane is hidden: the question is a call into the page.
        [this] { return !placement->playlistShown() && window.pageIsEditing(); },
        [this] { return window.commandState(); }, [this] { window.handleEscape(); }});
}

void WindowParts::createShutdown() {
    // bridge is passed as a pointer that is null without web panels.
    shutdown = std::make_unique<ShutdownSequence>(ShutdownSequence::Parts{
        .window = window,
        .store = *store,
        .modes = *modes,
        .placement = *placement,
        .timers = *timers,
        .tray = title->tray(),
        .router = *router,
        .playList = *playList,
        .bridge = bridge.get(),
        .extendedViewOpen = [this] { return window.extendedViewOpen_; },
        .closeExtendedView = [this] { window.extendedViewOpen_ = false; },
        .taluvoRunning = [this] { return window.taluvoRunning && window.taluvoRunning(); },
        .closeTaluvo = [this] { window.closeTaluvo(); },
        .leaving =
            [this] {
                // Releases the desktop session's MPRIS name when there is a session, then calls
                // the window's onLeaving if one is set.
                if (desktop) {
                    desktop->mpris().releaseName();
                }
                if (window.onLeaving) {
                    window.onLeaving();
                }
            },
        .finished = [this] { window.onFinished(); },
    });
}

void WindowParts::createPortalBridge() {
    PortalBridge::Window host{
        .widget = window,
        .timers = *timers,
        .router = *router,
        .host = *playbackHost,
        .settings = settings.player,
        .startProgram = window.startProgram,
        .programFolder = options.programFolder,
        .onTopWhilePlaying = [this] { return modes->onTopWhilePlaying(); },
        .refreshLayout = [this] { layout->layout(); },
        .refreshBars = [this] { router->notifyChanged(); },
        .startupEnded = [this] { window.onStartupEnded(); },
        .pictureArea = [this] { return layout->pictureWidget()->geometry(); },
        .playFile = [this](const QString& path) { opens->addAndPlay({path}); },
        .compactWindow =
            [this](const QSize& size) {
                // Hides the play list first, then sets the requested size.
                placement->setPlaylistShown(false);
                window.resize(size);
            },
        .makeTopMost = [this] { modes->setTopMost(true); },
        .traceStartup = &traceStartup,
    };
    bridge = std::make_unique<PortalBridge>(std::move(host));
    // portal points into the bridge and is valid for as long as the bridge lives.
    portal = &bridge->panels();
    // Started by the panels when the start-up found an update to run.
    timers->claim(timer::kQuitForUpdate, [this] {
        // Killed inside its own callback so it fires once, and shutdown then finishes directly.
        timers->kill(timer::kQuitForUpdate);
        shutdown->finish();
    });
}

void WindowParts::refreshBars() {
    bars->refresh();
    if (desktop) {
        desktop->refresh();
    }
}

PlaybackBars::Times WindowParts::playbackTimes() const {
    // Portal times only when the router has the portal active and a bridge exists; otherwise the
    // local position, with duration 0 when nothing is loaded.
    if (router->portalActive() && bridge) {
        return {bridge->playback().positionSec(), bridge->playback().durationSec()};
    }
    const bool loaded = localPlayback->isLoaded();
    return {localPlayback->positionSec(), loaded ? videoPane->durationSec() : 0};
}

PhoneFront& WindowParts::phone() {
    // Made on first use and kept; the page calls are fixed at that moment to the bridge or to
    // NoPageCalls.
    if (!phone_) {
        // A changed user id reaches the bridge when there is one and is dropped otherwise.
        auto userIdChanged = [this](const QString& userId) {
            if (bridge) {
                bridge->setUserId(userId);
            }
        };
        PageCalls& pages = bridge ? static_cast<PageCalls&>(*bridge) : NoPageCalls::instance();
        phone_ = std::make_unique<PhoneFront>(
            PhoneFront::Context{*store, pages,
                                [this] { return bridge ? &bridge->lists() : nullptr; },
                                settings.player, userIdChanged},
            options.programFolder);
    }
    return *phone_;
}

}  // namespace zt
