// Page kinds and the polling timers they start.
//
// A portal page tells its kind by its answer to "GetWebPage0". Each panel maps the answer to a
// kind bit, and the bit selects the polling timer that asks the page what the user picked.
// PageKinds owns the kinds of playPanel and modePanel and turns each answer into the steps the
// main window takes: script calls to make, timers to kill, the timer to start. UI thread only.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "player/portal/bridge/script_calls.h"

namespace zt {

// One polling timer of the bridge, on the main window.
struct PollingTimer {
    int id;
    int periodMs;
    bool once;           // the handler kills it on its first tick
    Panel panel;         // whose kind it belongs to
    PageKind kind;       // runs while the panel's kind is this one
    bool startedByKind;  // started when the panel's kind becomes `kind` (else by another timer)
};

std::span<const PollingTimer> pollingTimers();
const PollingTimer* pollingTimer(int id);

// One row of the answer table. kKeepKind: the answer leaves the panel's kind as it is.
inline constexpr std::optional<PageKind> kKeepKind = std::nullopt;
struct PageKindRow {
    int answer;
    std::optional<PageKind> play;
    std::optional<PageKind> mode;
};
std::span<const PageKindRow> pageKindRows();

struct TimerStart {
    int id;
    int periodMs;
    bool once;
    bool operator==(const TimerStart&) const = default;
};

// What the main window does with one "GetWebPage0" answer, in this order.
struct PageKindStep {
    std::vector<ScriptCallId> calls;  // results not used
    std::vector<int> killTimers;
    std::optional<TimerStart> startTimer;
};

class PageKinds {
  public:
    // Timers to kill as soon as playPanel has a good page, before "GetWebPage0" is asked
    // (the call's wait runs timers). modePanel kills its timers only on a usable answer.
    static std::span<const int> timersKilledBeforeAsking(Panel panel);

    // playPanel's answer. A negative answer changes nothing; 6 and answers above 7 keep the
    // kind and start its timer again.
    PageKindStep playAnswer(int answer);
    // modePanel's answer; portalState is 0 idle, 1 playing, 2 paused. A negative answer changes
    // nothing. Leaving page 7 (the gallery) while nothing plays resets playPanel's logo page.
    PageKindStep modeAnswer(int answer, int portalState);

    // The main page is requested anew: modePanel's kind starts over at 0.
    void resetModeKind() { modeKind_ = PageKind::Main; }

    // Whether a polling timer's panel still has the kind it runs for (its handler kills a
    // repeating timer as soon as this is false). False for a timer not in the table.
    bool timerMatchesKind(int timerId) const;

    // The panels' kinds: one bit each, or none for the main page.
    PageKindBits playKind() const { return playKind_; }
    PageKindBits modeKind() const { return modeKind_; }
    int lastModePage() const { return lastModePage_; }

  private:
    std::optional<TimerStart> timerForKind(Panel panel, PageKindBits kind) const;

    PageKindBits playKind_;  // playPanelKind
    PageKindBits modeKind_;  // modePanelKind
    int lastModePage_ = 0;   // modePanel's raw last answer (negative answers not kept)
};

}  // namespace zt
