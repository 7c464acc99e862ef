/*
 * Holds back page-polling ticks while a script call waits for its answer. tick either runs a tick
 * at once or keeps the latest one for each timer id, together with that timer's start serial.
 * callReturned queues a single flush for the next turn of the event loop.
 */
#include "player/portal/deferred_page_ticks.h"

#include <QTimer>
#include <algorithm>

#include "platform/timer_table.h"

namespace zt {

DeferredPageTicks::DeferredPageTicks(platform::TimerTable& timers,
                                     std::function<bool()> callWaiting)
    : timers_(timers),
      callWaiting_(std::move(callWaiting)),
      context_(std::make_unique<QObject>()) {}

DeferredPageTicks::~DeferredPageTicks() = default;

void DeferredPageTicks::tick(int id, const Tick& tick) {
    if (!callWaiting_ || !callWaiting_()) {
        tick();
        return;
    }
    const quint64 serial = timers_.startSerial(id);
    const auto same =
        std::find_if(kept_.begin(), kept_.end(), [id](const Kept& k) { return k.id == id; });
    if (same != kept_.end()) {
        *same = Kept{id, serial, tick};  // one tick per id, of its latest start
        return;
    }
    kept_.push_back(Kept{id, serial, tick});
}

void DeferredPageTicks::callReturned() {
    if (kept_.empty() || flushQueued_) {
        return;
    }
    flushQueued_ = true;
    // Because the flush is tied to context_, it is dropped if this object is destroyed first.
    QTimer::singleShot(0, context_.get(), [this] { flush(); });
}

void DeferredPageTicks::flush() {
    flushQueued_ = false;
    while (!kept_.empty()) {
        if (callWaiting_ && callWaiting_()) {
            return;  // that call's return queues the next flush
        }
        const Kept next = kept_.front();
        kept_.erase(kept_.begin());
        // A kept tick runs only if its serial is not 0 and still equals its timer's start serial;
        // otherwise it is dropped.
        if (next.serial != 0 && timers_.startSerial(next.id) == next.serial) {
            next.tick();
        }
    }
}

}  // namespace zt
