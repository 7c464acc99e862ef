// A tick of a page-calling timer that comes while a page call waits runs once the call has
// returned, unless its timer was killed or restarted since.
#include "player/portal/deferred_page_ticks.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <vector>

#include "platform/timer_table.h"

namespace zt {
namespace {

struct DeferredTicksFixture : ::testing::Test {
    platform::TimerTable timers;
    bool waiting = false;
    std::vector<int> ran;
    DeferredPageTicks ticks{timers, [this] { return waiting; }};

    void tickOf(int id) {
        ticks.tick(id, [this, id] { ran.push_back(id); });
    }
    void runEvents() { QCoreApplication::processEvents(); }
};

TEST_F(DeferredTicksFixture, ATickWithoutAWaitingCallRunsAtOnce) {
    timers.start(104, 60000);
    tickOf(104);
    EXPECT_EQ(ran, std::vector<int>{104});
    EXPECT_FALSE(ticks.pending());
}

TEST_F(DeferredTicksFixture, TicksDuringACallRunAfterItInTheirOrderOncePerTimer) {
    for (int id : {107, 104, 108}) {
        timers.start(id, 60000);
    }
    waiting = true;
    tickOf(107);
    tickOf(104);
    tickOf(107);
    tickOf(108);
    EXPECT_TRUE(ran.empty());
    ticks.callReturned();  // a nested call returned: the outer one still waits
    runEvents();
    EXPECT_TRUE(ran.empty());

    timers.kill(108);          // killed since its tick: no longer due
    timers.start(104, 60000);  // restarted: its tick belonged to the start before
    waiting = false;
    ticks.callReturned();
    EXPECT_TRUE(ran.empty()) << "not inside the caller's own sequence of calls";
    runEvents();
    EXPECT_EQ(ran, std::vector<int>{107});
    EXPECT_FALSE(ticks.pending());
}

TEST_F(DeferredTicksFixture, AKeptTickThatCallsPagesKeepsTheRestForTheNextReturn) {
    for (int id : {104, 107}) {
        timers.start(id, 60000);
    }
    waiting = true;
    ticks.tick(104, [this] {
        ran.push_back(104);
        waiting = true;  // its own call waits: 107 must wait as well
    });
    tickOf(107);
    waiting = false;
    ticks.callReturned();
    runEvents();
    EXPECT_EQ(ran, std::vector<int>{104});
    EXPECT_TRUE(ticks.pending());
    waiting = false;
    ticks.callReturned();
    runEvents();
    EXPECT_EQ(ran, (std::vector<int>{104, 107}));
}

}  // namespace
}  // namespace zt

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
