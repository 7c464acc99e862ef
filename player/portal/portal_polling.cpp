#include "player/portal/portal_polling.h"

#include <array>

#include "platform/timer_table.h"

namespace zt {

PortalPolling::PortalPolling(platform::TimerTable& timers, PageCalls& calls)
    : timers_(timers), calls_(calls) {}

std::span<const PortalPolling::PickEntry> PortalPolling::pickHandlers() {
    static constexpr std::array<PickEntry, 11> kPickHandlers{{
        {101, &PortalPolling::pickFilm},
        {102, &PortalPolling::pickTv},
        {103, &PortalPolling::pickGame},
        {104, &PortalPolling::pickChannel},
        {105, &PortalPolling::pickShopping},
        {106, &PortalPolling::pickGallery},
        {107, &PortalPolling::pickMainCallPage},
        {108, &PortalPolling::filmPageLoaded},
        {109, &PortalPolling::gamePageLoaded},
        {110, &PortalPolling::channelPageLoaded},
        {20, &PortalPolling::pollGameEnd},
    }};
    return kPickHandlers;
}

void PortalPolling::playPanelLoaded() {
    // Killed before asking: timers run during the call's wait.
    for (int id : PageKinds::timersKilledBeforeAsking(Panel::Play)) {
        timers_.kill(id);
    }
    calls_.callPageScript(ScriptCallId::GetWebPage0Play);
    apply(kinds_.playAnswer(calls_.scriptResult().intValue));
}

void PortalPolling::modePanelLoaded(int portalState) {
    calls_.callPageScript(ScriptCallId::GetWebPage0Mode);
    apply(kinds_.modeAnswer(calls_.scriptResult().intValue, portalState));
}

void PortalPolling::apply(const PageKindStep& step) {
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
    if (timer->once) {
        timers_.kill(id);
    } else if (!kinds_.timerMatchesKind(id)) {
        timers_.kill(id);
        return true;
    }
    for (const PickEntry& entry : pickHandlers()) {
        if (entry.timerId == id) {
            (this->*entry.handler)();
            break;
        }
    }
    return true;
}

void PortalPolling::pickFilm() {}
void PortalPolling::pickTv() {}
void PortalPolling::pickGame() {}
void PortalPolling::pickChannel() {}
void PortalPolling::pickShopping() {}
void PortalPolling::pickGallery() {}
void PortalPolling::pickMainCallPage() {}
void PortalPolling::filmPageLoaded() {}
void PortalPolling::gamePageLoaded() {}
void PortalPolling::channelPageLoaded() {}
void PortalPolling::pollGameEnd() {}

}  // namespace zt
