/*
 * Carries out the inhibitor's D-Bus calls. setInhibited records the wish in wanted_ and starts an
 * asynchronous Inhibit. Its watcher hands the reply to answered, which keeps the cookie, or gives
 * it straight back when the wish was withdrawn meanwhile. At most one Inhibit is outstanding
 * (pending_) and at most one cookie is held (cookie_). release sends UnInhibit and forgets the
 * cookie; it blocks only when called from the destructor.
 */
#include "player/shell/screen_saver_inhibitor.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace zt {

namespace {

constexpr int kExitWaitMs = 1000;

// The interface name is the service name itself.
QDBusMessage callOf(const char* method) {
    return QDBusMessage::createMethodCall(QString::fromLatin1(ScreenSaverInhibitor::kService),
                                          QString::fromLatin1(ScreenSaverInhibitor::kPath),
                                          QString::fromLatin1(ScreenSaverInhibitor::kService),
                                          QString::fromLatin1(method));
}

}  // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(std::optional<QDBusConnection> bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {}

ScreenSaverInhibitor::~ScreenSaverInhibitor() {
    // Cleared first so that answered() below sees the wish withdrawn and hands back a cookie that
    // arrives now.
    wanted_ = false;
    // A request on its way is taken back too: its cookie would hold the screen on for good.
    if (pending_) {
        QDBusPendingCall call = *pending_;
        call.waitForFinished();
        answered(call);
    }
    release(true);
}

void ScreenSaverInhibitor::setInhibited(bool on) {
    // Without a bus wanted_ never changes, so wanted() stays false.
    if (on == wanted_ || !bus_) {
        return;
    }
    wanted_ = on;
    // A pending request or a held cookie already covers "on". For example, on, off, then on while
    // Inhibit is still pending sends no second request, and answered() then keeps the cookie
    // because wanted_ is true again.
    if (on && !pending_ && !cookie_) {
        request();
    } else if (!on) {
        release(false);  // a pending request is given back when its answer comes
    }
}

void ScreenSaverInhibitor::request() {
    QDBusMessage call = callOf("Inhibit");
    call << QStringLiteral("zintaro") << QStringLiteral("동영상 재생 중");
    pending_ = bus_->asyncCall(call);
    auto* watcher = new QDBusPendingCallWatcher(*pending_, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                // Skips an answer that answered() has already taken.
                if (pending_) {
                    answered(*finished);
                }
            });
}

void ScreenSaverInhibitor::answered(const QDBusPendingCall& call) {
    pending_.reset();
    const QDBusPendingReply<uint> reply = call;
    // No cookie means nothing to give back, and a later off and on asks again.
    if (reply.isError()) {
        return;  // no screensaver service in this session
    }
    cookie_ = reply.value();
    if (!wanted_) {
        release(false);
    }
}

void ScreenSaverInhibitor::release(bool wait) {
    if (!cookie_ || !bus_) {
        return;
    }
    QDBusMessage call = callOf("UnInhibit");
    call << *cookie_;
    // Forgotten before the call, so held() turns false at once whatever the service answers.
    cookie_.reset();
    if (wait) {
        // Waits at most kExitWaitMs (1000 ms).
        bus_->call(call, QDBus::Block, kExitWaitMs);  // the process may end right after
    } else {
        bus_->asyncCall(call);
    }
}

}  // namespace zt
