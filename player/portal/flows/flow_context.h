// What every flow works with: the page calls, the main window's timers, the page kinds, the
// portal item, the playback the stop command reaches, the status line and title, the list
// loader, the panels and the window (FlowHost) and the little state the flows share. UI thread
// only.
#pragma once

#include <QString>
#include <QStringList>

#include "player/portal/bridge/page_kinds.h"
#include "player/portal/flows/flow_host.h"
#include "player/portal/page_calls.h"

namespace platform {
class TimerTable;
}

namespace zt {

class PlaybackHost;
class PlaybackRouter;
class PortalPlayback;
class XmlListLoader;

// The parts of the portal bridge the flows work on; they outlive the flows.
struct FlowParts {
    PageCalls& calls;
    platform::TimerTable& timers;  // the main window's
    const PageKinds& kinds;
    PortalPlayback& item;    // contentId, the play command, the connecting notice
    PlaybackRouter& router;  // what the stop command reaches
    PlaybackHost& window;    // the status line and the title
    XmlListLoader& lists;    // the program's one XML list loader
};

// State kept between the flows' steps.
struct FlowState {
    int sampleFlag = 0;      // the picked film is its preview ("GetSampleCheck", remote option)
    int tvType = 0;          // "GetTvType" of the picked TV item, sent as "tvtype"
    int captionSupport = 1;  // "GetCaptionSurpport" of the film page; 0 hides the caption menu
};

struct FlowContext {
    PageCalls& calls;
    platform::TimerTable& timers;  // the main window's
    const PageKinds& kinds;
    PortalPlayback& item;
    PlaybackRouter& router;
    PlaybackHost& window;
    XmlListLoader& lists;
    FlowHost& host;
    FlowState& state;

    // The named call; true when it was made.
    bool call(ScriptCallId id, QStringList args = {}) const;
    const ScriptResult& result() const { return calls.scriptResult(); }
    FlowSettings settings() const;

    // The first steps of the TV, channel, gallery and shopping polls: the connecting notice
    // goes once the page's player runs.
    void hideConnectingOnceRunning() const;
    // The connecting notice and its status line; films have texts of their own.
    void showConnecting(bool film) const;
    // The stop command: what plays stops (PlayStop for a portal item). The caller navigates
    // playPanel next, so playPanel is not sent back to its logo page here.
    void stop() const;
    // Stop, then the new item becomes contentId.
    void replaceItem(const QString& item) const;
    // Row 0, column 0 of the template list at `url` for `tag`; empty without a row.
    QString firstListCell(const QString& url, const QString& tag) const;
};

// contentId is at most 255 characters.
inline constexpr int kContentIdChars = 255;

}  // namespace zt
