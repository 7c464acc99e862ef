// Window timers with numeric ids, as the player's timer table uses them. Each id is claimed by
// one handler, usually where it is started (start(id, ms, handler)); the claim outlives a kill,
// so a later start(id, ms) runs the same handler. Restarting an id replaces its period; a timer
// repeats until killed (one-shot ids kill themselves in their handler). UI thread only.
#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <set>

namespace platform {

class TimerTable : public QObject {
  public:
    using Handler = std::function<void()>;

    explicit TimerTable(QObject* parent = nullptr) : QObject(parent) {}
    ~TimerTable() override;

    // Starts (or restarts) timer `id` with a period of `ms` milliseconds (0 runs it as soon as
    // the event loop is idle, then again and again) and makes `handler` the id's handler.
    void start(int id, int ms, Handler handler);
    // Starts (or restarts) `id` with the handler it was claimed with.
    void start(int id, int ms);
    // Makes `handler` what every tick of `id` runs, from now on, without starting it.
    void claim(int id, Handler handler);
    bool claimed(int id) const { return handlers_.count(id) != 0; }
    // Lets `id` tick a little off its period so that it shares wake-ups with the program's other
    // timers: periods of whole seconds tick on the second of the steady clock (the first tick
    // half a period early or late at most), others up to 5 % off, drawn to round fractions of
    // the second. For polls whose exact phase nobody sees; from the next start of `id` on.
    void setCoarse(int id, bool coarse = true);
    void kill(int id);
    void killAll();
    bool isActive(int id) const { return running_.count(id) != 0; }
    // Period in ms of a running timer, -1 when it is not running.
    int period(int id) const;
    // Which start of `id` runs now: a number no earlier start of any id had, 0 when `id` is not
    // running. A tick kept for later is still due only while this is unchanged (a kill or a
    // restart drops it, as they drop a window's pending timer message).
    quint64 startSerial(int id) const;

    // Called with the id on every tick of an id no handler claims, for tables whose owner
    // dispatches the ids itself. Without it such a tick is logged and the timer killed: a
    // tick that nobody handles is a fault, and it would otherwise be logged every period.
    std::function<void(int id)> onTimer;

  protected:
    void timerEvent(QTimerEvent* event) override;

  private:
    void tick(int id);

    struct Running {
        int qtId = 0;
        int ms = 0;
        quint64 serial = 0;  // startSerial()
    };
    std::map<int, Running> running_;   // by our id
    std::map<int, Handler> handlers_;  // by our id; kept when the id is killed
    std::set<int> coarse_;             // ids started as coarse timers
    quint64 starts_ = 0;               // starts so far, the last serial given
};

}  // namespace platform
