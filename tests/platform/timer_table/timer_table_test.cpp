#include "platform/timer_table.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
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

}  // namespace
