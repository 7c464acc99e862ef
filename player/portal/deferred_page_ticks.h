// Ticks of the timers whose handlers call pages (the polling timers, the playback tick, the end
// of the start-up wait) that come while a page call waits for its answer. The pages take one
// call at a time, so such a tick cannot run then; dropping it instead starves a timer whose
// ticks keep falling inside another timer's calls (two 1000 ms polls started together: the
// channel menu's poll never ran while the logo page's poll waited for its page each second).
// A kept tick runs once the waiting call has returned, as a window's timer message waits for a
// blocking call; a kill or a restart of its timer since drops it. UI thread only.
#pragma once

#include <QObject>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class TimerTable;
}

namespace zt {

class DeferredPageTicks {
  public:
    using Tick = std::function<void()>;

    // `callWaiting`: a page call waits for its answer now.
    DeferredPageTicks(platform::TimerTable& timers, std::function<bool()> callWaiting);
    ~DeferredPageTicks();

    // A tick of timer `id`: `tick` runs now, or is kept (once per id) while a call waits.
    void tick(int id, const Tick& tick);
    // A page call returned and none waits any more: kept ticks run soon, in their order.
    void callReturned();

    bool pending() const { return !kept_.empty(); }

  private:
    struct Kept {
        int id;
        quint64 serial;  // the timer's start the tick belongs to
        Tick tick;
    };
    void flush();

    platform::TimerTable& timers_;
    std::function<bool()> callWaiting_;
    std::vector<Kept> kept_;            // in arrival order, each id once
    std::unique_ptr<QObject> context_;  // receiver of the queued flush; gone with the ticks
    bool flushQueued_ = false;
};

}  // namespace zt
