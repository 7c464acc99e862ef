// Document-complete events of the web panels that arrive while a page call waits for its
// answer. The page takes one call at a time, so the kind question of such a load would be
// refused, never asked again, and the panel would keep its old kind with no polling timer.
// Such loads are kept here and handled once the waiting call has returned (from the event
// loop, so that the caller's own sequence of calls finishes first). UI thread only.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace zt {

enum class PanelRole;

class PanelLoadQueue {
  public:
    using Handle = std::function<void(PanelRole)>;

    // `callWaiting`: a page call waits for its answer now. `handle`: what a load does.
    PanelLoadQueue(std::function<bool()> callWaiting, Handle handle);
    ~PanelLoadQueue();

    // A panel finished a usable document: handled at once, or kept while a call waits.
    void arrived(PanelRole role);
    // A page call returned and none waits any more: kept loads are handled soon.
    void callReturned();
    // The page of a handled load gave no answer in time (its renderer was busy): the load
    // arrives again after a moment while `stillDue` says it is the same document.
    void arriveAgainLater(PanelRole role, std::function<bool()> stillDue);

    bool pending() const { return !kept_.empty(); }

  private:
    void flush();

    static constexpr int kAgainAfterMs = 500;

    std::function<bool()> callWaiting_;
    Handle handle_;
    std::vector<PanelRole> kept_;       // in arrival order, each panel once
    std::unique_ptr<QObject> context_;  // receiver of the queued flush; gone with the queue
    bool flushQueued_ = false;
};

}  // namespace zt
