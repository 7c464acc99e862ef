// What every flow works with: the page calls, the main window's timers, the page kinds, the
// window (FlowHost) and the little state the flows share. UI thread only.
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
    // Stop, then the new item becomes contentId.
    void replaceItem(const QString& item) const;
};

// contentId is at most 255 characters.
inline constexpr int kContentIdChars = 255;

}  // namespace zt
