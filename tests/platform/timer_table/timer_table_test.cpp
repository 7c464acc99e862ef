#include "platform/timer_table.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <vector>

namespace {

int argc = 1;
char arg0[] = "test";
char* argv[] = {arg0, nullptr};
QCoreApplication app(argc, argv);

void runFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
}

TEST(TimerTable, TicksCarryTheirIdAndKillStopsThem) {
    platform::TimerTable timers;
    std::vector<int> ticks;
    timers.onTimer = [&](int id) { ticks.push_back(id); };
    timers.start(11, 10);
    EXPECT_TRUE(timers.isActive(11));
    EXPECT_EQ(timers.period(11), 10);
    runFor(100);
    ASSERT_GE(ticks.size(), 3u);
    for (int id : ticks) {
        EXPECT_EQ(id, 11);
    }
    timers.kill(11);
    EXPECT_FALSE(timers.isActive(11));
    EXPECT_EQ(timers.period(11), -1);
    const auto seen = ticks.size();
    runFor(60);
    EXPECT_EQ(ticks.size(), seen);
}

TEST(TimerTable, RestartingAnIdReplacesIt) {
    platform::TimerTable timers;
    int ticks = 0;
    timers.onTimer = [&](int) { ++ticks; };
    timers.start(900, 10);
    timers.start(900, 5000);  // the short period must be gone
    EXPECT_EQ(timers.period(900), 5000);
    runFor(100);
    EXPECT_EQ(ticks, 0);
}

// What a tick kept for later checks: a kill or a restart of its id gives another serial.
TEST(TimerTable, EachStartHasASerialOfItsOwn) {
    platform::TimerTable timers;
    EXPECT_EQ(timers.startSerial(104), 0u);
    timers.start(104, 5000);
    timers.start(107, 5000);
    const quint64 first = timers.startSerial(104);
    EXPECT_NE(first, 0u);
    EXPECT_NE(timers.startSerial(107), first);
    timers.start(104, 5000);
    const quint64 restarted = timers.startSerial(104);
    EXPECT_NE(restarted, first);
    timers.kill(104);
    EXPECT_EQ(timers.startSerial(104), 0u);
    timers.start(104, 5000);
    EXPECT_NE(timers.startSerial(104), first);
    EXPECT_NE(timers.startSerial(104), restarted);
}

TEST(TimerTable, AOneShotIdKillsItselfInItsTick) {
    platform::TimerTable timers;
    std::vector<int> ticks;
    timers.onTimer = [&](int id) {
        ticks.push_back(id);
        if (id == 12) {
            timers.kill(12);
            timers.start(13, 5);
        } else {
            timers.kill(id);
        }
    };
    timers.start(12, 10);
    runFor(120);
    EXPECT_EQ(ticks, (std::vector<int>{12, 13}));
    EXPECT_FALSE(timers.isActive(12));
    EXPECT_FALSE(timers.isActive(13));
}

TEST(TimerTable, EachIdRunsTheHandlerItWasStartedWith) {
    platform::TimerTable timers;
    std::vector<int> ticks;
    std::vector<int> caughtAll;
    timers.onTimer = [&](int id) { caughtAll.push_back(id); };
    timers.start(1, 5, [&] { ticks.push_back(1); });
    timers.start(20, 5, [&] {
        ticks.push_back(20);
        timers.kill(20);
    });
    runFor(60);
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), 20), 1);
    EXPECT_GE(std::count(ticks.begin(), ticks.end(), 1), 2);
    EXPECT_TRUE(caughtAll.empty()) << "a claimed id never reaches the catch-all";

    // The claim outlives the kill: a plain restart runs the same handler.
    timers.kill(1);
    ticks.clear();
    EXPECT_TRUE(timers.claimed(20));
    timers.start(20, 5);
    runFor(40);
    EXPECT_EQ(ticks, std::vector<int>{20});
}

// Collects the warnings of the timer table's log category while it lives.
class WarningLog {
  public:
    WarningLog() { previous_ = qInstallMessageHandler(&WarningLog::handle); }
    ~WarningLog() { qInstallMessageHandler(previous_); }
    static inline QStringList lines;

  private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtWarningMsg && QLatin1String(context.category) == "zintaro.platform.timers") {
            lines << text;
        }
    }
    QtMessageHandler previous_ = nullptr;
};

TEST(TimerTable, AnIdNobodyClaimsIsLoggedAndStopped) {
    WarningLog log;
    WarningLog::lines.clear();
    platform::TimerTable timers;
    int others = 0;
    timers.start(7, 5, [&] { ++others; });
    timers.start(105, 5);  // never claimed
    runFor(60);
    EXPECT_FALSE(timers.isActive(105));
    ASSERT_EQ(WarningLog::lines.size(), 1) << "logged once, not every period";
    EXPECT_TRUE(WarningLog::lines[0].contains(QLatin1String("105")));
    EXPECT_GE(others, 2) << "the claimed timer goes on";

    // A claim taken back leaves the id unclaimed again.
    timers.claim(7, {});
    EXPECT_FALSE(timers.claimed(7));
    runFor(30);
    EXPECT_FALSE(timers.isActive(7));
    EXPECT_EQ(WarningLog::lines.size(), 2);
}

// Polls that may tick off their period come in the wake-ups of the other fifth-of-a-second
// timers of the window (the status line's sway), not in wake-ups of their own: once the sway has
// settled, each whole-second tick runs in the same pass as a sway tick. A precise id keeps its
// own phase.
TEST(TimerTable, CoarseIdsShareTheWakeUpsOfOtherTimers) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begin = Clock::now();
    std::vector<Clock::time_point> sway;
    std::vector<Clock::time_point> polls;
    QTimer swayTimer;
    swayTimer.setTimerType(Qt::CoarseTimer);
    QObject::connect(&swayTimer, &QTimer::timeout, [&] { sway.push_back(Clock::now()); });
    swayTimer.start(200);
    platform::TimerTable timers;
    timers.setCoarse(107);
    timers.start(107, 1000, [&] { polls.push_back(Clock::now()); });
    QEventLoop loop;  // sleeps between the ticks, as the window's loop does
    QTimer::singleShot(4600, &loop, &QEventLoop::quit);
    loop.exec();

    // The sway moves at most 10 ms a tick towards a fifth of a second: settled after 2.2 s.
    int late = 0;
    int shared = 0;
    for (const Clock::time_point poll : polls) {
        if (poll - begin < std::chrono::milliseconds(2200)) {
            continue;
        }
        ++late;
        shared += std::any_of(sway.begin(), sway.end(), [&](Clock::time_point tick) {
            return std::chrono::abs(tick - poll) < std::chrono::milliseconds(2);
        });
    }
    ASSERT_GE(late, 2);
    EXPECT_GE(shared, late - 1) << "one tick may be split by the scheduler, not every one";
    EXPECT_GE(polls.size(), 3u);
}

}  // namespace
