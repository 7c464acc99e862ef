#include "player/portal/portal_polling.h"

#include <array>

#include "platform/timer_table.h"
#include "player/portal/bridge/timer_ids.h"
#include "player/portal/flows/portal_flows.h"

namespace zt {

PortalPolling::PortalPolling(platform::TimerTable& timers, PageCalls& calls)
    : timers_(timers), calls_(calls) {}

std::span<const PortalPolling::PickEntry> PortalPolling::pickHandlers() {
    static constexpr std::array<PickEntry, 11> kPickHandlers{{
        {timer::kFilmMenuPoll, &PortalPolling::pickFilm},
        {timer::kTvMenuPoll, &PortalPolling::pickTv},
        {timer::kGameMenuPoll, &PortalPolling::pickGame},
        {timer::kChannelMenuPoll, &PortalPolling::pickChannel},
        {timer::kShoppingMenuPoll, &PortalPolling::pickShopping},
        {timer::kGalleryMenuPoll, &PortalPolling::pickGallery},
        {timer::kMainPagePoll, &PortalPolling::pickMainCallPage},
        {timer::kFilmPageStep, &PortalPolling::filmPageLoaded},
        {timer::kGamePageStep, &PortalPolling::gamePageLoaded},
        {timer::kChannelPageStep, &PortalPolling::channelPageLoaded},
        {timer::kGameEndPoll, &PortalPolling::pollGameEnd},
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

void PortalPolling::pickFilm() {
    if (flows_) {
        flows_->film().pick();
    }
}
void PortalPolling::pickTv() {
    if (flows_) {
        flows_->tv().pick();
    }
}
void PortalPolling::pickGame() {
    if (flows_) {
        flows_->game().pick();
    }
}
void PortalPolling::pickChannel() {
    if (flows_) {
        flows_->channel().pick();
    }
}
void PortalPolling::pickShopping() {
    if (flows_) {
        flows_->shopping().pick();
    }
}
void PortalPolling::pickGallery() {
    if (flows_) {
        flows_->gallery().pick();
    }
}
void PortalPolling::pickMainCallPage() {
    if (flows_) {
        flows_->mainPage().poll();
    }
}
void PortalPolling::filmPageLoaded() {
    if (flows_) {
        flows_->film().pageLoaded();
    }
}
void PortalPolling::gamePageLoaded() {
    if (flows_) {
        flows_->game().pageLoaded();
    }
}
void PortalPolling::channelPageLoaded() {
    if (flows_) {
        flows_->channel().pageLoaded();
    }
}
void PortalPolling::pollGameEnd() {
    if (flows_) {
        flows_->game().pollEnd();
    }
}

}  // namespace zt
