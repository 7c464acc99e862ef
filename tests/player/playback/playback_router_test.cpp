// The playback router while an open waits for its media: what is asked for meanwhile (the wait
// runs other work) is made once the open returns, the later request replacing the earlier.
#include "player/playback/playback_router.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <utility>

namespace zt {
namespace {

// A local side whose open runs `duringWait` as the real wait runs events, and logs each call.
struct WaitingSide : NullPlaybackOperations {
    bool openMedia(const QString& path) override {
        log << QStringLiteral("open ") + path;
        if (std::function<void()> work = std::exchange(duringWait, nullptr)) {
            work();
        }
        log << QStringLiteral("opened ") + path;
        return true;
    }
    void stopPlayback(StopReason) override { log << QStringLiteral("stop"); }

    QStringList log;
    std::function<void()> duringWait;
};

class PlaybackRouterTest : public ::testing::Test {
  protected:
    PlaybackRouterTest() { router.setLocal(&side); }

    WaitingSide side;
    PlaybackRouter router;
};

TEST_F(PlaybackRouterTest, AHandOverDuringTheWaitOpensItsFileAfterTheFirst) {
    QString caller = QStringLiteral("/a.avi");  // the play list's text, changed by the hand-over
    side.duringWait = [&] {
        router.stopPlayback(StopReason::Stop);
        caller = QStringLiteral("/b.avi");
        EXPECT_TRUE(router.openMedia(caller)) << "kept for later";
    };
    EXPECT_TRUE(router.openMedia(caller));
    EXPECT_EQ(side.log,
              (QStringList{"open /a.avi", "opened /a.avi", "open /b.avi", "opened /b.avi"}));
}

TEST_F(PlaybackRouterTest, AStopDuringTheWaitStopsOnceTheOpenReturns) {
    side.duringWait = [&] { router.stopPlayback(StopReason::StopWithoutLogoPage); };
    router.openMedia(QStringLiteral("/a.avi"));
    EXPECT_EQ(side.log, (QStringList{"open /a.avi", "opened /a.avi", "stop"}));
}

TEST_F(PlaybackRouterTest, OnlyTheLastRequestOfTheWaitIsMade) {
    side.duringWait = [&] {
        router.openMedia(QStringLiteral("/b.avi"));
        router.openMedia(QStringLiteral("/c.avi"));
        router.stopPlayback(StopReason::Stop);
        router.openMedia(QStringLiteral("/d.avi"));
    };
    router.openMedia(QStringLiteral("/a.avi"));
    EXPECT_EQ(side.log,
              (QStringList{"open /a.avi", "opened /a.avi", "open /d.avi", "opened /d.avi"}));
    router.stopPlayback(StopReason::Stop);
    EXPECT_EQ(side.log.last(), QStringLiteral("stop")) << "no open under way: at once";
}

// A stop command takes the picture area back to the start page; the end of the media and the
// stops that show a page of their own leave it.
TEST_F(PlaybackRouterTest, AStopCommandOfTheLocalSideReturnsToTheStartPage) {
    int startPages = 0;
    router.localStopped = [&] { ++startPages; };
    router.stopPlayback(StopReason::EndOfMedia);
    router.stopPlayback(StopReason::StopWithoutLogoPage);
    EXPECT_EQ(startPages, 0);
    router.stopPlayback(StopReason::Stop);
    EXPECT_EQ(startPages, 1);
}

}  // namespace
}  // namespace zt
