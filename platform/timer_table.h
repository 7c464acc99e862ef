// Window timers with numeric ids, as the player's timer table uses them. Restarting an id
// replaces its period; a timer repeats until killed (one-shot ids kill themselves in the
// callback). UI thread only.
#pragma once

#include <QObject>
#include <functional>
#include <map>

namespace platform {

class TimerTable : public QObject {
  public:
    explicit TimerTable(QObject* parent = nullptr) : QObject(parent) {}
    ~TimerTable() override;

    // Starts (or restarts) timer `id` with a period of `ms` milliseconds (0 runs it as soon as
    // the event loop is idle, then again and again).
    void start(int id, int ms);
    void kill(int id);
    void killAll();
    bool isActive(int id) const { return running_.count(id) != 0; }
    // Period in ms of a running timer, -1 when it is not running.
    int period(int id) const;

    // Called with the id on every tick.
    std::function<void(int id)> onTimer;

  protected:
    void timerEvent(QTimerEvent* event) override;

  private:
    struct Running {
        int qtId = 0;
        int ms = 0;
    };
    std::map<int, Running> running_;  // by our id
};

}  // namespace platform
