#include "platform/timer_table.h"

#include <QTimerEvent>

namespace platform {

TimerTable::~TimerTable() {
    killAll();
}

void TimerTable::start(int id, int ms) {
    kill(id);
    const int qtId = startTimer(ms < 0 ? 0 : ms, Qt::PreciseTimer);
    if (qtId != 0) {
        running_[id] = Running{qtId, ms};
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

void TimerTable::timerEvent(QTimerEvent* event) {
    for (const auto& [id, timer] : running_) {
        if (timer.qtId == event->timerId()) {
            const int ourId = id;  // the callback may change the table
            if (onTimer) {
                onTimer(ourId);
            }
            return;
        }
    }
}

}  // namespace platform
