/*
 * Maps the caller's numeric ids onto QObject timers. start kills the id's running Qt timer, starts
 * a new one and records it in running_ with a fresh serial. timerEvent maps the Qt timer id back
 * to ours and hands it to tick, which runs the claimed handler, else onTimer, else kills the
 * timer.
 */
#include "platform/timer_table.h"

#include <QLoggingCategory>
#include <QTimerEvent>

namespace platform {

Q_LOGGING_CATEGORY(lcTimers, "zintaro.platform.timers", QtWarningMsg)

TimerTable::~TimerTable() {
    // Stops every Qt timer still registered for this object.
    killAll();
}

void TimerTable::start(int id, int ms, Handler handler) {
    claim(id, std::move(handler));
    start(id, ms);
}

void TimerTable::start(int id, int ms) {
    // Killing first means a restart never leaves the old Qt timer firing alongside the new one.
    kill(id);
    Qt::TimerType type = Qt::PreciseTimer;
    if (coarse_.count(id) != 0 && ms > 0) {
        type = ms % 1000 == 0 ? Qt::VeryCoarseTimer : Qt::CoarseTimer;
    }
    // A negative period runs as 0. A Qt id of 0 means the start failed, and the id then stays not
    // running.
    const int qtId = startTimer(ms < 0 ? 0 : ms, type);
    if (qtId != 0) {
        // Pre-increment makes the first serial 1, keeping 0 free for "not running".
        running_[id] = Running{qtId, ms, ++starts_};
    }
}

void TimerTable::claim(int id, Handler handler) {
    // An empty handler drops the claim.
    if (handler) {
        handlers_[id] = std::move(handler);
    } else {
        handlers_.erase(id);
    }
}

void TimerTable::setCoarse(int id, bool coarse) {
    if (coarse) {
        coarse_.insert(id);
    } else {
        coarse_.erase(id);
    }
}

void TimerTable::kill(int id) {
    auto it = running_.find(id);
    if (it == running_.end()) {
        return;
    }
    killTimer(it->second.qtId);
    running_.erase(it);
}

void TimerTable::killAll() {
    for (const auto& [id, timer] : running_) {
        killTimer(timer.qtId);
    }
    running_.clear();
}

int TimerTable::period(int id) const {
    auto it = running_.find(id);
    return it == running_.end() ? -1 : it->second.ms;
}

quint64 TimerTable::startSerial(int id) const {
    auto it = running_.find(id);
    return it == running_.end() ? 0 : it->second.serial;
}

void TimerTable::timerEvent(QTimerEvent* event) {
    // Returns right after the tick because the handler may add or remove entries, which would
    // break this iteration.
    for (const auto& [id, timer] : running_) {
        if (timer.qtId == event->timerId()) {
            tick(id);  // by value: the handler may change the table
            return;
        }
    }
}

void TimerTable::tick(int id) {
    const auto it = handlers_.find(id);
    if (it != handlers_.end()) {
        const Handler handler = it->second;  // a copy: the handler may claim its id anew
        handler();
        return;
    }
    if (onTimer) {
        onTimer(id);
        return;
    }
    qCWarning(lcTimers) << "timer" << id << "ticked with no handler; stopped";
    kill(id);
}

}  // namespace platform
