/*
 * Routes the polling timers of playPanel and modePanel. After a panel's document completes, the
 * page is asked for its kind, and the PageKindStep chosen from the answer makes page calls, kills
 * timers and starts the kind's timer. Each later tick arrives in handleTimer, which checks the
 * timer against the kinds held in kinds_ and then forwards it to that id's one pick handler. Ticks
 * reach a flow only once setFlows has been called.
 */
#include "player/portal/portal_polling.h"

#include <array>

#include "platform/timer_table.h"
#include "player/portal/bridge/timer_ids.h"
#include "player/portal/flows/portal_flows.h"

namespace zt {

PortalPolling::PortalPolling(platform::TimerTable& timers, PageCalls& calls)
    : timers_(timers), calls_(calls) {
    // A pick is noticed on a tick near the period as well as on the period itself: the polls
    // that repeat tick with the status line's sway and the clock, not on wake-ups of their own.
    for (const PollingTimer& timer : pollingTimers()) {
        // One-shot timers keep their exact period; only the repeating polls are made coarse.
        if (!timer.once) {
            timers_.setCoarse(timer.id);
        }
    }
}

std::span<const PortalPolling::PickEntry> PortalPolling::pickHandlers() {
    // Static and constexpr, so the span returned below stays valid for the whole run. An id
    // missing from this table is still killed or kept by handleTimer but reaches no flow.
    static constexpr std::array<PickEntry, 11> kPickHandlers{{
        {timer::kFilmMenuPoll, [](PortalFlows& f) { f.film().pick(); }},
        {timer::kTvMenuPoll, [](PortalFlows& f) { f.tv().pick(); }},
        {timer::kGameMenuPoll, [](PortalFlows& f) { f.game().pick(); }},
        {timer::kChannelMenuPoll, [](PortalFlows& f) { f.channel().pick(); }},
        {timer::kShoppingMenuPoll, [](PortalFlows& f) { f.shopping().pick(); }},
        {timer::kGalleryMenuPoll, [](PortalFlows& f) { f.gallery().pick(); }},
        {timer::kMainPagePoll, [](PortalFlows& f) { f.mainPage().poll(); }},
        {timer::kFilmPageStep, [](PortalFlows& f) { f.film().pageLoaded(); }},
        {timer::kGamePageStep, [](PortalFlows& f) { f.game().pageLoaded(); }},
        {timer::kChannelPageStep, [](PortalFlows& f) { f.channel().pageLoaded(); }},
        {timer::kGameEndPoll, [](PortalFlows& f) { f.game().pollEnd(); }},
    }};
    return kPickHandlers;
}

bool PortalPolling::playPanelLoaded() {
    // Killed before asking: timers run during the call's wait.
    for (int id : PageKinds::timersKilledBeforeAsking(Panel::Play)) {
        timers_.kill(id);
    }
    calls_.callPageScript(ScriptCallId::GetWebPage0Play);
    // The timers killed above stay killed when the page does not answer.
    if (!calls_.lastCallAnswered()) {
        return false;
    }
    apply(kinds_.playAnswer(calls_.scriptResult().intValue));
    return true;
}

bool PortalPolling::modePanelLoaded(int portalState) {
    calls_.callPageScript(ScriptCallId::GetWebPage0Mode);
    if (!calls_.lastCallAnswered()) {
        return false;
    }
    // The step is chosen from both the page's answer and portalState. Unlike playPanelLoaded, no
    // timers are killed before asking.
    apply(kinds_.modeAnswer(calls_.scriptResult().intValue, portalState));
    return true;
}

void PortalPolling::apply(const PageKindStep& step) {
    // The step's page calls come first, then its kills, and the start comes last. A start that
    // names an id also listed for killing therefore leaves that timer running.
    for (ScriptCallId call : step.calls) {
        calls_.callPageScript(call);
    }
    for (int id : step.killTimers) {
        timers_.kill(id);
    }
    if (step.startTimer) {
        timers_.start(step.startTimer->id, step.startTimer->periodMs);
    }
}

bool PortalPolling::handleTimer(int id) {
    const PollingTimer* timer = pollingTimer(id);
    if (!timer) {
        return false;
    }
    // A once timer is killed before its handler runs, so a restart made inside the handler is not
    // undone.
    if (timer->once) {
        timers_.kill(id);
    } else if (!kinds_.timerMatchesKind(id)) {
        timers_.kill(id);
        return true;
    }
    for (const PickEntry& entry : pickHandlers()) {
        // Without flows, the kill bookkeeping above still happens and true is still returned.
        if (entry.timerId == id && flows_) {
            entry.handler(*flows_);
            break;
        }
    }
    return true;
}

}  // namespace zt
