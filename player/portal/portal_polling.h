// The page kinds of playPanel and modePanel and the polling timers they start and kill
// (101-110 and 20, on the main window's timer table). After each document complete the page is
// asked "GetWebPage0"; its answer becomes the panel's kind, and the kind's timer asks the page
// on every tick whether the user picked something. What happens with a pick is the play flows'
// work: each timer has one handler of its own in a table (pickHandlers()) that forwards the
// tick to its flow (player/portal/flows).
// UI thread only.
#pragma once

#include <span>

#include "player/portal/bridge/page_kinds.h"
#include "player/portal/page_calls.h"

namespace platform {
class TimerTable;
}

namespace zt {

class PortalFlows;

class PortalPolling {
  public:
    PortalPolling(platform::TimerTable& timers, PageCalls& calls);

    // playPanel holds a new usable page: its timers are killed, its kind read and the kind's
    // timer started. False when the page gave no answer in time: the kind stays as it was and
    // the question is to be asked again.
    bool playPanelLoaded();
    // modePanel holds a new usable page; `portalState` is 0 idle, 1 playing, 2 paused. False
    // as above, with nothing changed.
    bool modePanelLoaded(int portalState);
    // modePanel is sent to the main page anew: its kind starts over at 0.
    void mainPageRequested() { kinds_.resetModeKind(); }

    // A tick of 101-110 or 20: a "once" timer kills itself, a repeating one stops as soon as
    // its panel's kind no longer matches; then the timer's pick handler runs. False for other
    // ids.
    bool handleTimer(int id);

    const PageKinds& kinds() const { return kinds_; }
    // The flows the pick handlers forward to (not owned); without them a tick does nothing.
    void setFlows(PortalFlows* flows) { flows_ = flows; }

    // One pick handler per polling timer: the flow step that asks the page on that tick.
    using PickHandler = void (*)(PortalFlows& flows);
    struct PickEntry {
        int timerId;
        PickHandler handler;
    };
    static std::span<const PickEntry> pickHandlers();

  private:
    void apply(const PageKindStep& step);

    platform::TimerTable& timers_;  // the main window's
    PageCalls& calls_;              // the main window's callPageScript
    PageKinds kinds_;
    PortalFlows* flows_ = nullptr;
};

}  // namespace zt
