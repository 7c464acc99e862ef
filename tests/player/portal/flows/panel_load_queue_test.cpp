// A panel's document complete that arrives while a page call waits is handled once the call
// has returned, instead of being lost to the one-call-at-a-time rule.
#include "player/portal/panel_load_queue.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <vector>

#include "player/portal/portal_panels.h"

namespace zt {
namespace {

struct LoadQueueFixture : ::testing::Test {
    bool waiting = false;
    std::vector<PanelRole> handled;
    std::vector<bool> waitingWhenHandled;
    PanelLoadQueue queue{[this] { return waiting; },
                         [this](PanelRole role) {
                             handled.push_back(role);
                             waitingWhenHandled.push_back(waiting);
                         }};

    void runEvents() { QCoreApplication::processEvents(); }
};

TEST_F(LoadQueueFixture, LoadWithoutAWaitingCallIsHandledAtOnce) {
    queue.arrived(PanelRole::Play);
    EXPECT_EQ(handled, std::vector<PanelRole>{PanelRole::Play});
    EXPECT_FALSE(queue.pending());
}

TEST_F(LoadQueueFixture, LoadDuringAWaitingCallIsHandledAfterItReturns) {
    waiting = true;  // modePanel's call waits; playPanel finishes its page meanwhile
    queue.arrived(PanelRole::Play);
    queue.arrived(PanelRole::Mode);
    queue.arrived(PanelRole::Play);  // a second document of the same panel: handled once
    EXPECT_TRUE(handled.empty());
    queue.callReturned();  // a nested call that was refused: the outer one still waits
    runEvents();
    EXPECT_TRUE(handled.empty());

    waiting = false;
    queue.callReturned();
    EXPECT_TRUE(handled.empty()) << "not inside the caller's own sequence of calls";
    runEvents();
    EXPECT_EQ(handled, (std::vector<PanelRole>{PanelRole::Play, PanelRole::Mode}));
    EXPECT_EQ(waitingWhenHandled, (std::vector<bool>{false, false}));
    EXPECT_FALSE(queue.pending());
}

// A load whose page gave no answer in time arrives again, unless its panel shows another
// document by then.
TEST_F(LoadQueueFixture, ALoadAskedAgainLaterArrivesWhileItsDocumentStays) {
    bool sameDocument = true;
    queue.arriveAgainLater(PanelRole::Mode, [&] { return sameDocument; });
    queue.arriveAgainLater(PanelRole::Play, [] { return false; });
    runEvents();
    EXPECT_TRUE(handled.empty()) << "after a moment, not at once";
    QElapsedTimer clock;
    clock.start();
    while (handled.empty() && clock.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(handled, std::vector<PanelRole>{PanelRole::Mode});
}

}  // namespace
}  // namespace zt

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
