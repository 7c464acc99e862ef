/*
 * Handles a panel load at once, or keeps it, once per panel, until a page call returns. The flush
 * then runs from a zero-delay timer and stops again as soon as a new call waits.
 */
#include "player/portal/panel_load_queue.h"

#include <QTimer>
#include <algorithm>

namespace zt {

PanelLoadQueue::PanelLoadQueue(std::function<bool()> callWaiting, Handle handle)
    : callWaiting_(std::move(callWaiting)),
      handle_(std::move(handle)),
      context_(std::make_unique<QObject>()) {}

PanelLoadQueue::~PanelLoadQueue() = default;

void PanelLoadQueue::arrived(PanelRole role) {
    // Without a callWaiting function, every load is handled at once.
    if (!callWaiting_ || !callWaiting_()) {
        handle_(role);
        return;
    }
    if (std::find(kept_.begin(), kept_.end(), role) == kept_.end()) {
        kept_.push_back(role);
    }
}

void PanelLoadQueue::callReturned() {
    if (kept_.empty() || flushQueued_) {
        return;
    }
    flushQueued_ = true;
    // context_ is the timer's receiver, so a flush or retry still queued when the queue is
    // destroyed is dropped with it.
    QTimer::singleShot(0, context_.get(), [this] { flush(); });
}

void PanelLoadQueue::arriveAgainLater(PanelRole role, std::function<bool()> stillDue) {
    QTimer::singleShot(kAgainAfterMs, context_.get(), [this, role, stillDue = std::move(stillDue)] {
        if (!stillDue || stillDue()) {
            arrived(role);
        }
    });
}

void PanelLoadQueue::flush() {
    flushQueued_ = false;
    while (!kept_.empty()) {
        if (callWaiting_ && callWaiting_()) {
            return;  // that call's return queues the next flush
        }
        const PanelRole role = kept_.front();
        kept_.erase(kept_.begin());
        handle_(role);
    }
}

}  // namespace zt
