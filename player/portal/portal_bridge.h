// The portal bridge of the main window: the three web panels and their start-up wait, the one
// page script caller of all three (callPageScript, the PageCalls of the portal-side classes),
// the page kinds and their polling timers, portal playback, the play flows, the XML list
// loader, the version check and the user logs, and the "connecting" notice over the picture.
// The window holds one (none without web panels) and forwards to it; what the bridge needs of
// the window comes in through Window at construction. UI thread only.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/timer_table.h"
#include "player/portal/page_calls.h"

class QLabel;
class QWidget;

namespace zt {

class DeferredPageTicks;
class PageScriptBridge;
class PageScriptCaller;
class PanelLoadQueue;
class PlaybackHost;
class PlaybackRouter;
class PortalFlows;
class PortalPanels;
class PortalPlayback;
class PortalPolling;
class VersionCheck;
class XmlListLoader;
struct PlayerSettings;
enum class PanelRole;

class PortalBridge : public PageCalls {
  public:
    // What the bridge needs of the window it lives in. The references outlive the bridge.
    struct Window {
        QWidget& widget;  // parent of the panels and the notice, owner of the message boxes
        platform::TimerTable& timers;  // the window's one timer table
        PlaybackRouter& router;        // the bridge sets its portal side and its localMode
        PlaybackHost& host;            // status line, title, playback state
        PlayerSettings& settings;      // the window's run-time settings (captionLanguage, userId)
        // Starts one of our programs (the updater); the window's seam, read at each use.
        const std::function<bool(const QString&, const QStringList&)>& startProgram;
        std::filesystem::path programFolder;

        std::function<bool()> onTopWhilePlaying;  // COMMON PLAYTOP as the window holds it now
        std::function<void()> refreshLayout;      // the panels or the picture changed size
        std::function<void()> refreshBars;        // the portal's times changed
        std::function<void()> startupEnded;       // the start-up wait is over, in every case
        std::function<QRect()> pictureArea;       // where the notice is centred, window pixels
        std::function<void(const QString& path)> playFile;     // a media path to the play list
        std::function<void(const QSize& size)> compactWindow;  // pane collapsed, window resized
        std::function<void()> makeTopMost;  // a film or channel page with PLAYTOP set
        std::function<void(const char* mark)> traceStartup;  // start-up timing marks
    };

    explicit PortalBridge(Window window);
    ~PortalBridge() override;
    PortalBridge(const PortalBridge&) = delete;
    PortalBridge& operator=(const PortalBridge&) = delete;

    // ---- Page calls

    // callPageScript: the one entry into the pages of the web panels. 1 if the call was made,
    // 0 if it was refused; the result lands in scriptResult(). `args` is emptied by a made call.
    int callPageScript(Panel panel, const QString& name, QStringList& args, PageKindBits kindMask,
                       ResultType type);
    // The named call of the bridge's table (PageCalls).
    int callPageScript(ScriptCallId id, QStringList args = {}) override;
    const ScriptResult& scriptResult() const override;
    bool lastCallAnswered() const override { return lastCallAnswered_; }

    // The one "a call is waiting" guard. Timers run while a page call waits for its answer and
    // the pages take one call at a time: a tick of a timer that calls pages is kept until the
    // call has returned (DeferredPageTicks).
    bool callWaiting() const;
    // `tick` of timer `id` behind that guard, for a timer whose handler calls pages. Without a
    // bridge (no web panels) nothing ever waits and `tick` is returned as it is.
    static platform::TimerTable::Handler pageTimer(PortalBridge* bridge, int id,
                                                   platform::TimerTable::Handler tick);
    // `source` run in `panel`'s page under the same one-call-at-a-time rule, without the named
    // calls' refusal rules; its value as the browser gives it, invalid while a call waits. For
    // checks and diagnosis: the player itself makes only the named calls.
    QVariant evaluateInPanel(Panel panel, const QString& source);

    // ---- What the window forwards

    // The settings are read: the stored volume, and the first portal pages when `startPortal`.
    void applySettings(bool startPortal);
    // Timer 11: waits for the portal's first pages.
    void startStartupWait();
    // A media path or a "remote:" command handed to the player.
    void startRemote(const QString& request);
    // Ctrl+H / Ctrl+E: the caption language, sent to the page while a portal item has the
    // commands; kept in the settings for the rest of the run when it applies.
    void setCaptionLanguage(int language);
    // A text field of a portal page is being edited ("GetEditMode"): it keeps its keys.
    bool pageIsEditing();
    // F8: the help page ("GotoGetMethodPage").
    void showHelp();
    // Whether the pop-up menu has its caption entries (not for a film page without captions).
    bool captionMenu() const;
    // The phone front learnt the user's id: the portal's pages use it from now on.
    void setUserId(const QString& userId);
    // Shutdown: the exit log.
    void sendExitLog();

    // ---- Parts, for the window's layout and for tests

    PortalPanels& panels() { return *panels_; }
    PortalPlayback& playback() { return *playback_; }
    const PortalPolling& polling() const { return *polling_; }
    const PortalFlows& flows() const { return *flows_; }
    XmlListLoader& lists() { return *lists_; }  // the program's one XML list loader
    // "position / duration" of the portal's player, as the time display shows it.
    const QString& timeText() const { return timeText_; }
    bool connectingNoticeShown() const;

  private:
    void createPanels();
    void createCaller();
    void createPlayback();
    void createVersionCheck();
    void createFlows();
    void createNotice();
    void claimTimers();
    PageScriptBridge* bridgeOf(Panel panel);
    void noScript(Panel panel);
    void onPanelReady(PanelRole role);
    void askKindAgain(PanelRole role);
    bool startupSucceeded();
    void callReturned();
    void returnToLogoPage();
    void showPlaybackTimes(const QString& position, const QString& duration);
    void showConnectingNotice(const QString& text);

    Window w_;
    // Declared in the order they are made; destroyed in reverse (the flows and the playback
    // call through the caller, the caller reaches the panels).
    std::unique_ptr<PortalPanels> panels_;
    std::unique_ptr<PageScriptCaller> caller_;
    std::unique_ptr<PortalPolling> polling_;
    std::unique_ptr<PortalPlayback> playback_;
    std::unique_ptr<XmlListLoader> lists_;
    std::unique_ptr<VersionCheck> versionCheck_;
    std::unique_ptr<PortalFlows> flows_;  // the play flows the polling timers forward to
    // Document-complete events and page-calling timer ticks kept while a page call waits.
    std::unique_ptr<PanelLoadQueue> loads_;
    std::unique_ptr<DeferredPageTicks> ticks_;
    std::unique_ptr<QLabel> connectingNotice_;  // a child of the window, over the picture
    std::vector<int> claimed_;                  // timer ids this bridge handles
    bool lastCallAnswered_ = true;              // lastCallAnswered()
    int kindAsked_[2] = {};       // the kind question asked again of playPanel's, modePanel's page
    bool noScriptShown_[3] = {};  // "Cannot GetScript" shown for the panel's document
    QString timeText_;
};

}  // namespace zt
