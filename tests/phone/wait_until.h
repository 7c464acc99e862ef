// Runs the event loop until `done` holds or `ms` milliseconds have passed; false on time-out.
// For tests of sockets and processes that answer through the event loop.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

namespace zt::test {

inline bool waitUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// Lets the event loop run for `ms` milliseconds.
inline void runEvents(int ms) {
    waitUntil([] { return false; }, ms);
}

}  // namespace zt::test
