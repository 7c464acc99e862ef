// Portal playback, page-kind polling and the playback router against a scripted page: which
// calls each command makes, what the playback tick does with the page's answers, and where the
// router sends the commands.
#include "player/portal/portal_playback.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <map>

#include "platform/message_box.h"
#include "platform/timer_table.h"
#include "player/playback/playback_router.h"
#include "player/portal/portal_polling.h"

namespace {

using zt::ScriptCallId;
using enum zt::ScriptCallId;

// A page that answers each named call from a table and logs the calls as "Name(arg,arg)".
class ScriptedPage : public zt::PageCalls {
  public:
    // Clears the last result first, so a refused or unanswered call leaves an empty result. A
    // refused call returns 0 and is not logged. Any other call is logged by its table name and
    // returns 1, and an answer in the table is stored as the result, converted by the entry's
    // result kind.
    int callPageScript(ScriptCallId id, QStringList args) override {
        result_.clear();
        if (refuse) {
            return 0;
        }
        const zt::NamedScriptCall& entry = zt::namedScriptCall(id);
        log << QString::fromLatin1(entry.name) + '(' + args.join(',') + ')';
        const auto it = answers.find(id);
        if (it != answers.end()) {
            zt::storeScriptResult(it->second, entry.result, result_);
        }
        return 1;
    }
    const zt::ScriptResult& scriptResult() const override { return result_; }

    // The calls logged since the last take.
    QStringList take() { return std::exchange(log, {}); }

    // Answers are keyed by call id and last until a test replaces them, so one answer serves every
    // later tick.
    std::map<ScriptCallId, QVariant> answers;
    QStringList log;
    bool refuse = false;

  private:
    zt::ScriptResult result_;
};

// Keeps only the last status, title and playing state, and counts the hand-overs to the play list.
// The display mode is always 0.
class RecordingHost : public zt::PlaybackHost {
  public:
    void showStatusMessage(const QString& caption, const QString& text) override {
        status = caption + '|' + text;
    }
    void setTitleSuffix(const QString& suffix) override { title = suffix; }
    int displayMode() const override { return 0; }
    void playbackStateChanged(bool on) override { playing = on; }
    void playListPlay() override { ++playListPlays; }
    void mediaEnded() override {}
    void resizePictureArea(int width, int height) override { resized = QSize(width, height); }

    QString status;
    QString title;
    bool playing = false;
    int playListPlays = 0;
    QSize resized;
};

// A page kind as the tables below give it, by its bit.
zt::PageKindBits kinds(int bits) {
    // Turns a plain int from the case tables into the page-kind type.
    return zt::PageKindBits::fromInt(bits);
}

class PortalPlaybackTest : public ::testing::Test {
  protected:
    // The hooks read the fixture's fields each time they are called, so a test that changes
    // `ready` or `kind` changes what the playback sees. The constructor loads a film page (kind
    // 2), so every test starts with a portal page in playPanel.
    PortalPlaybackTest() {
        zt::PortalPlaybackHooks hooks;
        hooks.playPanelReady = [this] { return ready; };
        hooks.playPanelKind = [this] { return kinds(kind); };
        hooks.returnToLogoPage = [this] { ++logoPages; };
        hooks.showTimes = [this](const QString& p, const QString& d) { times = p + '/' + d; };
        playback = std::make_unique<zt::PortalPlayback>(page, host, std::move(hooks));
        playback->playPageLoaded(kinds(kind));
    }

    // A started film at `position` seconds of `total`.
    void startFilm(double position, double total) {
        page.answers[GetPlayStatus] = 1;
        page.answers[GetCurrentPosition] = position;
        page.answers[GetTotalTime] = total;
        page.answers[GetMediaInfoString] = QStringLiteral("서울의 봄밤");
        page.answers[GetPlayType] = 1;
        playback->play();
        playback->tick();
        page.take();
    }

    ScriptedPage page;
    RecordingHost host;
    bool ready = true;
    int kind = 2;  // film page
    int logoPages = 0;
    QString times;
    std::unique_ptr<zt::PortalPlayback> playback;
};

TEST_F(PortalPlaybackTest, StartReadsLengthTitleAndVolumeThenStopsAtTheEnd) {
    // The stored volume is in hundredths of a percent: 8000 is sent to the page as SetVolume(80)
    // on the first tick.
    playback->setStoredVolume(8000);
    page.answers[GetPlayStatus] = 1;
    page.answers[GetCurrentPosition] = 0.4;
    page.answers[GetTotalTime] = 12.3;
    page.answers[GetMediaInfoString] = QStringLiteral("서울의 봄밤");
    page.answers[GetPlayType] = 1;
    ASSERT_TRUE(playback->isLoaded());
    playback->play();
    EXPECT_EQ(page.take(), QStringList{"PlayStart()"});
    EXPECT_EQ(playback->portalState(), 1);
    EXPECT_TRUE(playback->portalStarted());
    EXPECT_TRUE(host.playing) << "timer 1 runs";

    playback->tick();
    // The first tick asks for status, position and length, pushes the stored volume, then reads
    // the title and the play type.
    EXPECT_EQ(page.take(), QStringList({"GetPlayStatus()", "GetCurrentPosition()", "GetTotalTime()",
                                        "SetVolume(80)", "GetMediaInfoString()", "GetPlayType()"}));
    // Seconds are cut, not rounded: 12.3 gives 12 here, and 5.9 gives 5 below.
    EXPECT_EQ(playback->durationSec(), 12);
    EXPECT_EQ(host.title, QStringLiteral("서울의 봄밤"));
    EXPECT_EQ(host.status, QStringLiteral("미디어|서울의 봄밤"));
    EXPECT_EQ(times, QStringLiteral("00:00:00/00:00:12"));

    page.answers[GetCurrentPosition] = 5.9;
    playback->tick();
    EXPECT_EQ(playback->positionSec(), 5);
    EXPECT_EQ(playback->portalState(), 1);

    // A position that reaches the length ends the item: the page is told PlayStop, the logo page
    // comes back once, and the title and times are reset.
    page.answers[GetCurrentPosition] = 12.0;
    playback->tick();
    EXPECT_EQ(playback->portalState(), 0);
    EXPECT_TRUE(page.take().contains("PlayStop()"));
    EXPECT_EQ(logoPages, 1);
    EXPECT_FALSE(host.playing);
    EXPECT_EQ(host.title, QString());
    EXPECT_EQ(times, QStringLiteral("00:00:00/00:00:00"));
}

// When the tick stops an item, by the page kind and what the page answers tick after tick.
TEST_F(PortalPlaybackTest, TheTickStopsByStatusPositionAndLength) {
    // One scenario: the page kind and length, then the (status, position) the page answers on each
    // tick in turn, and the 1-based tick on which portalState drops to 0.
    struct Case {
        const char* what;
        int kind;
        double total;
        std::vector<std::pair<int, double>> ticks;  // status, position
        int stopsAtTick;                            // 1-based, 0: never
    };
    const Case cases[] = {
        {"length 0: the first tick past the start with a position", 2, 0, {{1, 1}, {1, 2}}, 2},
        {"length 0 on a channel page: one tick later", 8, 0, {{1, 1}, {1, 2}, {1, 3}}, 3},
        {"stopped by the page after a position", 2, 20, {{1, 0.5}, {1, 3}, {0, 3}}, 3},
        {"stopped by the page before any position", 2, 20, {{1, 0.2}, {0, 0}}, 0},
        {"paused pages keep running", 2, 20, {{1, 1}, {2, 4}, {2, 4}}, 0},
        {"a start tick already past 0 is no end", 2, 20, {{1, 3}, {1, 4}}, 0},
    };
    // Each case reloads its page kind and starts fresh; stopPlayback at the end resets the state
    // for the next case.
    for (const Case& c : cases) {
        kind = c.kind;
        playback->playPageLoaded(kinds(kind));
        page.answers[GetTotalTime] = c.total;
        page.answers[GetPlayStatus] = 1;
        playback->play();
        int stoppedAt = 0;
        // Ticking stops at the first tick that ends the item, so stoppedAt keeps that tick's
        // number.
        for (size_t i = 0; i < c.ticks.size() && !stoppedAt; ++i) {
            page.answers[GetPlayStatus] = c.ticks[i].first;
            page.answers[GetCurrentPosition] = c.ticks[i].second;
            playback->tick();
            if (playback->portalState() == 0) {
                stoppedAt = int(i) + 1;
            }
        }
        EXPECT_EQ(stoppedAt, c.stopsAtTick) << c.what;
        playback->stopPlayback(zt::StopReason::Stop);
        page.take();
    }
}

TEST_F(PortalPlaybackTest, VolumeIsSentInPercentAndReadBack) {
    // From 8000, +500 is sent as SetVolume(85). The page's reading of 85 then sets the volume to
    // 8500.
    startFilm(1, 12);
    playback->setStoredVolume(8000);
    page.answers[GetVolume] = 85;
    playback->changeVolume(+500);
    EXPECT_EQ(page.take(), QStringList({"SetVolume(85)", "GetVolume()"}));
    EXPECT_EQ(playback->volume(), 8500);
    EXPECT_EQ(host.status, QStringLiteral("미디어|볼륨조정 : 85%"));

    page.answers[GetVolume] = 0;  // a page that reads 0 leaves the stored volume
    playback->changeVolume(-500);
    EXPECT_EQ(playback->volume(), 8000);
    page.take();

    // Muting sends 0 to the page but keeps the stored 8000, and while muted a volume change still
    // sends 0.
    playback->toggleMute();
    EXPECT_EQ(page.take().first(), QStringLiteral("SetVolume(0)"));
    EXPECT_EQ(playback->volume(), 8000);
    playback->changeVolume(+500);  // muted: the page stays silent
    EXPECT_EQ(page.take().first(), QStringLiteral("SetVolume(0)"));
    playback->toggleMute();
    page.take();
    page.answers[GetVolume] = 100;
    // 9800 + 500 would be 103%, yet the page is sent 100, and reading back 100 gives 10000.
    playback->setStoredVolume(9800);
    playback->changeVolume(+500);
    EXPECT_EQ(page.take().first(), QStringLiteral("SetVolume(100)"));
    EXPECT_EQ(playback->volume(), 10000);

    page.refuse = true;  // a refused read counts as full volume
    playback->setStoredVolume(3000);
    playback->changeVolume(-500);
    EXPECT_EQ(playback->volume(), 10000);
}

TEST_F(PortalPlaybackTest, SeeksAreClampedToTheFilmAndSizeFallsBackTo100) {
    // With nothing started, seeks and size requests make no page calls.
    playback->seekBy(+10);
    playback->sizeToNative();
    EXPECT_EQ(page.take(), QStringList()) << "nothing while idle";

    startFilm(5, 12);
    // From 5, +10 would be 15 and is held to the length, 12. The next −10 counts from that 12, not
    // from the page's 5, and gives 2. A further −10 would be −8 and is held at 0.
    playback->seekBy(+10);
    EXPECT_EQ(page.take(), QStringList{"SetCurrentPosition(12)"});
    playback->seekBy(-10);
    EXPECT_EQ(page.take(), QStringList{"SetCurrentPosition(2)"});
    EXPECT_EQ(host.status, QStringLiteral("미디어|영상위치이동 : 00:00:02"));
    playback->seekBy(-10);
    EXPECT_EQ(page.take(), QStringList{"SetCurrentPosition(0)"});

    // A height of 0 is replaced by 100, while the width of 640 is kept.
    page.answers[GetMediaWidth] = 640;
    page.answers[GetMediaHeight] = 0;
    playback->sizeToNative();
    EXPECT_EQ(host.resized, QSize(640, 100));
}

TEST_F(PortalPlaybackTest, CaptionsAndLanguageGoToThePage) {
    // The recorder answers each message box with Ok and keeps its title and text for the checks.
    platform::ScopedMessageBoxRecorder boxes(platform::MessageAnswer::Ok);
    startFilm(7, 12);
    // Captions start shown, so the first toggle hides them (0) and the second shows them again
    // (1).
    playback->toggleCaptions();
    playback->toggleCaptions();
    EXPECT_EQ(page.take(), QStringList({"ShowHideCaption(0)", "ShowHideCaption(1)"}));
    ASSERT_EQ(boxes.requests().size(), 2u);
    EXPECT_EQ(boxes.requests()[0].text, QStringLiteral("자막상태 : 숨김"));
    EXPECT_EQ(boxes.requests()[1].text, QStringLiteral("자막상태 : 표시"));
    EXPECT_EQ(boxes.requests()[1].title, QStringLiteral("상태"));

    // Language 1 goes to the page by name, then the current position, 7, is set again.
    EXPECT_TRUE(playback->setCaptionLanguage(1));
    EXPECT_EQ(page.take(), QStringList({"SetLang(English Captions)", "SetCurrentPosition(7)"}));
    EXPECT_EQ(playback->captionLanguage(), 1);
}

TEST_F(PortalPlaybackTest, WithoutAPlayerPageTheCommandsAreNotThePortals) {
    // Kind 0 is no player page: play goes to the host's play list and nothing is called on the
    // page.
    kind = 0;
    playback->playPageLoaded(kinds(kind));
    EXPECT_FALSE(playback->isLoaded());
    playback->play();
    EXPECT_EQ(host.playListPlays, 1);
    EXPECT_EQ(page.take(), QStringList());

    // An item named by setContentId also counts as loaded, but only while the play panel reports
    // ready.
    playback->setContentId(QStringLiteral("1002"));  // a play flow named its item
    EXPECT_TRUE(playback->isLoaded());
    ready = false;
    EXPECT_FALSE(playback->isLoaded()) << "playPanel is being navigated";
}

TEST_F(PortalPlaybackTest, ALoadedPageEndsWhatThePreviousPagePlayed) {
    startFilm(3, 12);
    // A new page in playPanel ends the old item, and the old page is not called.
    playback->playPageLoaded(kinds(0));
    EXPECT_EQ(playback->portalState(), 0);
    EXPECT_FALSE(host.playing);
    EXPECT_EQ(page.take(), QStringList()) << "the old page is gone: nothing to call";
}

// This test builds its own playback so it can record the connecting notice; the fixture's hooks do
// not set one.
TEST_F(PortalPlaybackTest, TheConnectingNoticeGoesWithAPositionOrGivesUp) {
    QStringList notices;
    zt::PortalPlaybackHooks hooks;
    hooks.playPanelReady = [] { return true; };
    hooks.playPanelKind = [] { return kinds(2); };
    hooks.returnToLogoPage = [this] { ++logoPages; };
    hooks.showConnectingNotice = [&](const QString& text) { notices << text; };
    playback = std::make_unique<zt::PortalPlayback>(page, host, std::move(hooks));
    playback->playPageLoaded(kinds(2));
    playback->showConnecting(QStringLiteral("동영상 서버에 접속중입니다."));
    page.answers[GetPlayStatus] = 1;
    page.answers[GetCurrentPosition] = 0.5;
    page.answers[GetTotalTime] = 12;
    page.answers[GetPlayType] = 0;  // a live stream: only a position tells it runs
    playback->play();
    // A position of 0.5 does not yet clear the notice; 1.2 on the next tick does, and the notice
    // is then set to an empty text.
    playback->tick();
    EXPECT_TRUE(playback->connectingShown()) << "no position yet";
    page.answers[GetCurrentPosition] = 1.2;
    playback->tick();
    EXPECT_FALSE(playback->connectingShown());
    EXPECT_EQ(notices, QStringList({"동영상 서버에 접속중입니다.", ""}));

    // A stream that never shows a position: the notice gives up and the item stops.
    platform::ScopedMessageBoxRecorder boxes(platform::MessageAnswer::Ok);
    // With a 50 ms limit and no new position, the notice gives up by itself. The loop only pumps
    // events until it does, for 3 s at most.
    playback->setConnectingLimitMs(50);
    playback->showConnecting(QStringLiteral("동영상 서버에 접속중입니다."));
    QElapsedTimer clock;
    clock.start();
    while (playback->connectingShown() && clock.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_FALSE(playback->connectingShown());
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_TRUE(
        boxes.requests()[0].text.startsWith(QStringLiteral("해당 서버에 연결할 수 없습니다.")));
    EXPECT_EQ(playback->portalState(), 0);
    EXPECT_EQ(logoPages, 1);
}

TEST(PlaybackRouter, PortalCommandsOnlyWhileAPortalItemIsLoadedAndNotInLocalMode) {
    struct Side : zt::NullPlaybackOperations {
        bool openMedia(const QString&) override { return ++opens, true; }
        void play() override { ++plays; }
        bool isLoaded() const override { return loaded; }
        int plays = 0;
        int opens = 0;
        bool loaded = false;
    };
    // The router sends commands to the portal side only while the portal reports a loaded item and
    // local mode is off. Opening a local file turns local mode on; only setLocalMode(false) turns
    // it off again.
    Side local;
    Side portal;
    zt::PlaybackRouter router;
    router.setLocal(&local);
    router.setPortal(&portal);

    router.play();
    EXPECT_EQ(local.plays, 1) << "no portal item";
    portal.loaded = true;
    router.play();
    EXPECT_EQ(portal.plays, 1);
    router.openMedia(QStringLiteral("/tmp/a.avi"));
    EXPECT_TRUE(router.localMode());
    router.play();
    EXPECT_EQ(local.plays, 2) << "a local open takes the commands";
    router.setLocalMode(false);  // a portal page was loaded into playPanel
    router.play();
    EXPECT_EQ(portal.plays, 2);
    router.setLocal(nullptr);
    router.setPortal(nullptr);
    router.play();  // the stand-ins do nothing
}

class PortalPollingTest : public ::testing::Test {
  protected:
    // The page and the timers are declared before `polling`, which takes both in its constructor,
    // so they exist first.
    ScriptedPage page;
    platform::TimerTable timers;
    zt::PortalPolling polling{timers, page};
};

TEST_F(PortalPollingTest, PageKindsStartAndKillTheirTimers) {
    // A play kind of 2 starts timer 108 every 500 ms.
    page.answers[GetWebPage0Play] = 2;
    polling.playPanelLoaded();
    EXPECT_EQ(timers.period(108), 500);
    EXPECT_EQ(polling.kinds().playKind(), 2);

    timers.start(20, 1000);
    page.answers[GetWebPage0Play] = 6;  // keeps the film page's kind and timer
    polling.playPanelLoaded();
    EXPECT_EQ(polling.kinds().playKind(), 2);
    EXPECT_TRUE(timers.isActive(108));
    EXPECT_FALSE(timers.isActive(20)) << "killed before asking";

    // An answer of −1 kills timer 108 but keeps the last kind, 2.
    page.answers[GetWebPage0Play] = -1;
    polling.playPanelLoaded();
    EXPECT_FALSE(timers.isActive(108));
    EXPECT_EQ(polling.kinds().playKind(), 2);

    // Mode kind 7 starts timer 106 every 1000 ms.
    page.answers[GetWebPage0Mode] = 7;
    polling.modePanelLoaded(0);
    EXPECT_EQ(timers.period(106), 1000);
    page.take();
    page.answers[GetWebPage0Mode] = 1;  // the user left the gallery while nothing plays
    polling.modePanelLoaded(0);
    EXPECT_EQ(page.take(), QStringList({"GetWebPage0()", "ResetLogoPage()"}));
    EXPECT_FALSE(timers.isActive(106));
    EXPECT_EQ(timers.period(101), 50);

    // "Once" timers kill themselves; a repeating one stops once its kind no longer matches.
    EXPECT_TRUE(polling.handleTimer(101));
    EXPECT_FALSE(timers.isActive(101));
    timers.start(102, 500);
    EXPECT_TRUE(polling.handleTimer(102));
    EXPECT_FALSE(timers.isActive(102));
    EXPECT_FALSE(polling.handleTimer(900));
}

// The pick table must have exactly one entry for each polling timer, neither none nor two.
TEST(PortalPolling, EveryPollingTimerHasItsOwnPickHandler) {
    for (const zt::PollingTimer& timer : zt::pollingTimers()) {
        int handlers = 0;
        for (const auto& entry : zt::PortalPolling::pickHandlers()) {
            handlers += entry.timerId == timer.id;
        }
        EXPECT_EQ(handlers, 1) << timer.id;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
