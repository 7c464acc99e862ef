// MorvaFinder's request handling: the URL's values, the two messages a running player gets
// over its real local socket, the install and reinstall questions, the download from the
// portal and the wait for the installer, with the registry hive in a folder of the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <functional>

#include "installer_control/download_progress_window.h"
#include "installer_control/finder_control.h"
#include "installer_control/finder_request.h"
#include "platform/local_channel.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "scripted_http_server.h"

using zt::finder::FinderControl;
using zt::finder::FinderParams;
using zt::finder::parseFinderUrl;

namespace {

// The key the control reads the installed version ("Ver") and path ("Path") from. main points the
// hive at a temporary folder, and setInstalled rewrites the key before each case.
constexpr const char* kKey = "SOFTWARE\\MORVA\\진타로(ZINTARO)";

// Waits with QTest::qWait, so the control's queued events, timers and network replies keep running
// between checks. The default limit is 15 seconds.
bool waitFor(const std::function<bool()>& condition, int ms = 15000) {
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QTest::qWait(10);
    }
    return true;
}

// A stand-in for the player's main window: it records the messages its local socket hands it.
class PlayerWindow : public QObject {
  public:
    // Any event other than the platform message event goes to QObject. A message event is
    // recorded, its result is set to 1, and it is accepted.
    bool event(QEvent* event) override {
        if (event->type() != platform::MessageEvent::eventType()) {
            return QObject::event(event);
        }
        messages.push_back(static_cast<platform::MessageEvent*>(event)->message);
        static_cast<platform::MessageEvent*>(event)->result = 1;
        return true;
    }
    std::vector<platform::Message> messages;
};

// The player runs in its own thread, as it runs in its own process: the control's calls wait
// for its answers.
class RunningPlayer {
  public:
    // The thread starts before context_ moves onto it. The lambda runs on that thread through
    // BlockingQueuedConnection, so the window and server exist, and listen() has returned, before
    // the constructor goes on.
    RunningPlayer() {
        thread_.start();
        context_.moveToThread(&thread_);
        QMetaObject::invokeMethod(
            &context_,
            [this] {
                window_ = new PlayerWindow;
                server_ = new platform::LocalMessageServer(window_);
                // onRaise runs on the player thread while raises() is read from the test thread,
                // which is why raises_ is atomic.
                server_->onRaise = [this] { ++raises_; };
                listening_ =
                    server_->listen() == platform::LocalMessageServer::ListenResult::Listening;
            },
            Qt::BlockingQueuedConnection);
        EXPECT_TRUE(listening_);
    }
    ~RunningPlayer() {
        // The server and window are deleted on the thread that made them. context_ is moved back
        // to the application thread before that thread stops, so its own destruction later happens
        // on a thread that is still running.
        QMetaObject::invokeMethod(
            &context_,
            [this] {
                delete server_;
                delete window_;
                context_.moveToThread(QCoreApplication::instance()->thread());
            },
            Qt::BlockingQueuedConnection);
        // The thread is stopped and joined before the QThread member is destroyed.
        thread_.quit();
        thread_.wait();
    }
    // The copy is taken on the player thread, so the vector is never read while the server is
    // appending to it.
    std::vector<platform::Message> messages() {
        std::vector<platform::Message> copy;
        QMetaObject::invokeMethod(
            &context_, [&] { copy = window_->messages; }, Qt::BlockingQueuedConnection);
        return copy;
    }
    int raises() const { return raises_; }

  private:
    QThread thread_;
    QObject context_;
    PlayerWindow* window_ = nullptr;
    platform::LocalMessageServer* server_ = nullptr;
    bool listening_ = false;
    std::atomic<int> raises_ = 0;
};

// One run of the control with what it did.
struct FinderRun {
    // withTestDefaults runs in control's initializer and uses downloads and launched. It works
    // only because those members are declared before control, so they are built first; control
    // must stay the last member.
    explicit FinderRun(const FinderParams& params, const QStringList& hosts,
                       zt::finder::FinderHooks hooks = {})
        : control(params, hosts, withTestDefaults(std::move(hooks))) {
        // The callbacks are set after construction and before any start(), so every QuitMsg and
        // finish is counted.
        control.onQuitMsg = [this] { ++quitMsgs; };
        control.onFinished = [this] { ++finished; };
    }
    zt::finder::FinderHooks withTestDefaults(zt::finder::FinderHooks hooks) {
        // Only a missing launchPlayer is replaced. The default records the path and reports
        // success, so no process is started. downloadFolder and launchStepMs are overwritten
        // whether or not the test set them.
        if (!hooks.launchPlayer) {
            hooks.launchPlayer = [this](const QString& path) {
                launched << path;
                return true;
            };
        }
        hooks.downloadFolder = downloads.path();
        hooks.launchStepMs = 50;
        return hooks;
    }
    QTemporaryDir downloads;
    QStringList launched;
    int quitMsgs = 0;
    int finished = 0;
    FinderControl control;
};

// Only for URLs that are known to parse; the parser itself is covered by the FinderRequest test.
FinderParams request(const char* url) {
    return parseFinderUrl(QString::fromUtf8(url)).value();
}

// Deleting the key first means each case starts with no values. A null argument leaves that value
// out, so (nullptr, nullptr) reads as not installed.
void setInstalled(const char* version, const char* path) {
    platform::deleteRegistryKey(platform::RegistryHive::LocalMachine, kKey);
    if (version) {
        platform::writeRegistryString(platform::RegistryHive::LocalMachine, kKey, "Ver", version);
    }
    if (path) {
        platform::writeRegistryString(platform::RegistryHive::LocalMachine, kKey, "Path", path);
    }
}

}  // namespace

TEST(FinderRequest, UrlValuesAndTheMessagesTheyMake) {
    struct Case {
        const char* url;
        uintptr_t key;  // 22007 wParam
        uintptr_t num;  // 22005 wParam
        intptr_t type;  // 22005 lParam
    };
    // Worked cases. The type is CODE*10 + SAMPLE: (1,1) gives 11, (2,0) gives 20, (3x, empty)
    // gives 30, (1,2) gives 12, and CODE=1 without SAMPLE gives 10. Text that is not a number
    // gives 0. NUM " 12z" gives 12. A NUM too large for int is clamped to 2147483647. KEY=-4
    // reaches wParam as the two's-complement bit pattern of -4.
    const Case cases[] = {
        {"zintaro:?CODE=1&NUM=123&SAMPLE=1&KEY=5&VER=1.0.6", 5, 123, 11},
        {"zintaro:?code=2&num=77&sample=0&key=0", 0, 77, 20},  // names in any case
        {"zintaro:?CODE=film&NUM=abc&SAMPLE=x&KEY=key", 0, 0, 0},
        {"zintaro:?CODE=3x&NUM=%2012z&SAMPLE=&KEY=", 0, 12, 30},  // leading digits count
        {"ZINTARO://play?CODE=1&NUM=9&SAMPLE=2&KEY=-4", uintptr_t(intptr_t(-4)), 9, 12},
        {"zintaro:?CODE=1&NUM=99999999999&SAMPLE=1", 0, 2147483647, 11},
        {"zintaro:?CODE=1&CODE=4&NUM=1", 0, 1, 10},  // the first value counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto params = parseFinderUrl(QString::fromUtf8(c.url));
        ASSERT_TRUE(params);
        const platform::Message extra = zt::finder::remoteExtraMessage(*params);
        const platform::Message play = zt::finder::remotePlayMessage(*params);
        // The extra message does not depend on the URL's values beyond KEY: it is always number
        // 22007 with lParam 0.
        EXPECT_EQ(extra.number, 22007u);
        EXPECT_EQ(extra.wParam, c.key);
        EXPECT_EQ(extra.lParam, 0);
        EXPECT_EQ(play.number, 22005u);
        EXPECT_EQ(play.wParam, c.num);
        EXPECT_EQ(play.lParam, c.type);
    }
    // Percent-escapes in NFILE and LOG are decoded. The LOG escapes are UTF-8 bytes that become
    // one character.
    const auto decoded = parseFinderUrl(QStringLiteral(
        "zintaro:?CODE=1&NFILE=http%3A%2F%2F127.0.0.1%3A8350%2FUpdate%2Ffiles%2FZintaroSetup"
        "&VER=1.0.7&LOG=%ED%95%9C"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->nfile, QStringLiteral("http://127.0.0.1:8350/Update/files/ZintaroSetup"));
    EXPECT_EQ(decoded->ver, QStringLiteral("1.0.7"));
    EXPECT_EQ(decoded->log, QStringLiteral("한"));
    // A URL with another scheme does not parse at all.
    EXPECT_FALSE(parseFinderUrl(QStringLiteral("http://127.0.0.1/?CODE=1")));
}

// The registry says nothing is installed, yet the player is listening. The control hands it the
// request directly: the 22007 message comes first, then 22005, and the window is raised twice.
TEST(FinderControl, ARunningPlayerGetsTheRequestAtOnce) {
    setInstalled(nullptr, nullptr);
    RunningPlayer player;
    FinderRun run(request("zintaro:?CODE=1&NUM=123&SAMPLE=1&KEY=5&VER=1.0.6"), {});
    // The recorder answers every box with Cancel and keeps each request, so any question asked
    // would show up in requests().
    platform::ScopedMessageBoxRecorder boxes(platform::MessageAnswer::Cancel);
    ASSERT_TRUE(run.control.start());
    ASSERT_TRUE(waitFor([&] { return run.finished == 1; }));
    const auto messages = player.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].number, 22007u);
    EXPECT_EQ(messages[0].wParam, 5u);
    EXPECT_EQ(messages[1].number, 22005u);
    EXPECT_EQ(messages[1].wParam, 123u);
    EXPECT_EQ(messages[1].lParam, 11);
    EXPECT_EQ(player.raises(), 2);
    EXPECT_EQ(run.quitMsgs, 1);
    EXPECT_TRUE(boxes.requests().empty()) << "no question when the player runs";
}

// Without CODE, start() returns false. The 700 ms wait gives any late timer the chance to fire
// before the counts are checked.
TEST(FinderControl, WithoutCodeNothingHappens) {
    FinderRun run(request("zintaro:?NUM=123&SAMPLE=1&KEY=5&VER=1.0.6"), {});
    EXPECT_FALSE(run.control.start());
    QTest::qWait(700);
    EXPECT_EQ(run.quitMsgs, 0);
    EXPECT_EQ(run.finished, 0);
}

TEST(FinderControl, InstallQuestionsAndVersionOrder) {
    // The allowed download servers. The question names the host of NFILE when nothing is
    // installed, and of UFILE when an older version is installed.
    const QStringList hosts = {QStringLiteral("portal.example")};
    struct Case {
        const char* name;
        const char* installed;  // null: not installed
        const char* url;
        const char* question;  // expected start of the question; null: none asked
        bool launched;         // the installed player was started
    };
    const Case cases[] = {
        {"not installed, declined", nullptr,
         "zintaro:?CODE=1&NUM=1&VER=1.0.7&NFILE=http://portal.example/f/ZintaroSetup",
         "현재 진타로(ZINTARO)가 설치되어있지 않습니다. 설치하시겠습니까?\n\n(다운로드 서버: "
         "portal.example)",
         false},
        {"older installed, declined", "1.0.6",
         "zintaro:?CODE=1&NUM=1&VER=1.0.7&UFILE=http://portal.example/f/ZintaroUpgrade",
         "현재 설치된 진타로(ZINTARO)이 이전버젼입니다. 재인스톨하시겠습니까? \n\n(설치된 버젼: "
         "1.0.6   최신버젼: 1.0.7)\n\n(다운로드 서버: portal.example)",
         false},
        // Versions compare as text: "1.0.0.10" sorts before "1.0.0.9".
        {"text order", "1.0.0.9", "zintaro:?CODE=1&NUM=1&VER=1.0.0.10", nullptr, true},
        {"same version", "1.0.7", "zintaro:?CODE=1&NUM=1&VER=1.0.7", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The path is always written; only the version differs, and a null version leaves just the
        // Path value.
        setInstalled(c.installed, "/opt/zintaro/zintaro");
        FinderRun run(request(c.url), hosts);
        platform::ScopedMessageBoxRecorder boxes(platform::MessageAnswer::Cancel);
        ASSERT_TRUE(run.control.start());
        ASSERT_TRUE(waitFor([&] { return run.finished == 1; }));
        // Confirms that no further box, QuitMsg or launch arrives after onFinished.
        QTest::qWait(100);  // nothing more comes after the end
        if (c.question) {
            ASSERT_EQ(boxes.requests().size(), 1u);
            EXPECT_EQ(boxes.requests()[0].text, QString::fromUtf8(c.question));
            EXPECT_EQ(boxes.requests()[0].title, QStringLiteral("확인"));
            EXPECT_EQ(boxes.requests()[0].buttons, platform::MessageButtons::OkCancel);
        } else {
            EXPECT_TRUE(boxes.requests().empty());
        }
        EXPECT_EQ(run.quitMsgs, 1) << "declining, or the end of the launch, fires QuitMsg once";
        EXPECT_EQ(run.launched,
                  c.launched ? QStringList{QStringLiteral("/opt/zintaro/zintaro")} : QStringList{});
        EXPECT_EQ(run.control.progressWindow(), nullptr);
    }
}

TEST(FinderControl, InstallersFromOtherHostsAreRefused) {
    const struct {
        const char* url;
        const char* shown;
    } cases[] = {
        {"zintaro:?CODE=1&VER=1.0.7&NFILE=http://evil.test/ZintaroSetup", "evil.test"},
        {"zintaro:?CODE=1&VER=1.0.7&NFILE=file:///bin/sh", "file:///bin/sh"},
        {"zintaro:?CODE=1&VER=1.0.7", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        setInstalled(nullptr, nullptr);
        FinderRun run(request(c.url), {QStringLiteral("portal.example")});
        // Boxes are answered Ok. The single recorded box is the refusal, so the install question
        // is never asked for these URLs.
        platform::ScopedMessageBoxRecorder boxes(platform::MessageAnswer::Ok);
        ASSERT_TRUE(run.control.start());
        ASSERT_TRUE(waitFor([&] { return run.finished == 1; }));
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text,
                  QStringLiteral("허용되지 않은 서버의 설치파일입니다.\n\n(서버: %1)")
                      .arg(QString::fromUtf8(c.shown)));
        EXPECT_EQ(run.quitMsgs, 1);
        EXPECT_EQ(run.control.progressWindow(), nullptr);
    }
}

TEST(FinderControl, InstallsFromThePortalThenStartsThePlayerAndHandsItTheRequest) {
    setInstalled(nullptr, nullptr);
    // The server returns the installer bytes at that path. Its URL is percent-encoded whole into
    // NFILE, and its host becomes the only allowed one.
    zttest::ScriptedHttpServer server;
    const QByteArray installer(40000, 'i');
    server.script("/Update/files/ZintaroSetup",
                  {zttest::ScriptedHttpServer::Kind::File, installer});
    const QByteArray url = "zintaro:?CODE=1&NUM=123&SAMPLE=1&KEY=5&VER=1.0.7&NFILE=" +
                           QUrl::toPercentEncoding(server.url("/Update/files/ZintaroSetup"));

    std::unique_ptr<RunningPlayer> player;
    QByteArray ranBytes;
    bool installerRuns = false;
    zt::finder::FinderHooks hooks;
    // The fake installer reads the downloaded file so the bytes can be compared, and reports pid
    // 4242. After 300 ms it writes the version and path, and processRunning turns false, which
    // ends the control's wait for it.
    hooks.startInstaller = [&](const QString& path) -> qint64 {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        ranBytes = file.readAll();
        installerRuns = true;
        // The installer finishes a moment later and records what it installed.
        QTimer::singleShot(300, [&] {
            setInstalled("1.0.7", "/opt/zintaro/zintaro");
            installerRuns = false;
        });
        return 4242;
    };
    hooks.processRunning = [&](qint64 pid) { return pid == 4242 && installerRuns; };
    // The player's socket only listens 120 ms after the launch. Getting exactly two messages shows
    // the hand-over waited for it and happened once.
    hooks.launchPlayer = [&](const QString& path) {
        EXPECT_EQ(path, QStringLiteral("/opt/zintaro/zintaro"));
        // The player takes a little while to open its socket.
        QTimer::singleShot(120, [&] { player = std::make_unique<RunningPlayer>(); });
        return true;
    };
    FinderRun run(request(url.constData()), {server.host()}, hooks);
    platform::ScopedMessageBoxRecorder boxes(platform::MessageAnswer::Ok);
    ASSERT_TRUE(run.control.start());
    // The wait also stops if the run ends before any progress window appears.
    ASSERT_TRUE(waitFor([&] { return run.control.progressWindow() != nullptr || run.finished; }));
    EXPECT_EQ(run.control.progressWindow()->windowTitle(), QStringLiteral("다운로드"));
    ASSERT_TRUE(waitFor([&] { return run.finished == 1; }));
    EXPECT_EQ(ranBytes, installer);
    ASSERT_EQ(boxes.requests().size(), 1u) << "only the install question";
    ASSERT_TRUE(player);
    const auto messages = player->messages();
    ASSERT_EQ(messages.size(), 2u) << "the request is handed over once";
    EXPECT_EQ(messages[0].number, 22007u);
    EXPECT_EQ(messages[1].number, 22005u);
    EXPECT_EQ(messages[1].wParam, 123u);
    EXPECT_EQ(messages[1].lParam, 11);
    EXPECT_EQ(run.quitMsgs, 2) << "one for the hand-over, one when the launch ends";
}

TEST(FinderControl, AFailedDownloadEndsTheWork) {
    setInstalled(nullptr, nullptr);
    zttest::ScriptedHttpServer server;  // answers 404 for everything
    const QByteArray url = "zintaro:?CODE=1&VER=1.0.7&NFILE=" +
                           QUrl::toPercentEncoding(server.url("/Update/files/Gone"));
    FinderRun run(request(url.constData()), {server.host()});
    platform::ScopedMessageBoxRecorder boxes(platform::MessageAnswer::Ok);
    ASSERT_TRUE(run.control.start());
    ASSERT_TRUE(waitFor([&] { return run.finished == 1; }));
    // Two boxes appear: the install question answered Ok, then the download error.
    ASSERT_EQ(boxes.requests().size(), 2u);
    EXPECT_EQ(boxes.requests()[1].text,
              QStringLiteral("Failed to receive a valid HTTP response from the server"));
    EXPECT_EQ(run.quitMsgs, 1);
    // No file named after the URL's last path segment is left in the download folder.
    EXPECT_FALSE(QFile::exists(QDir(run.downloads.path()).filePath(QStringLiteral("Gone"))));
}

// A Stall script keeps the connection open without finishing the transfer, so the progress window
// stays up until it is cancelled.
TEST(FinderControl, CancellingTheProgressWindowFiresQuitMsgAndTheDownloadGoesOn) {
    setInstalled(nullptr, nullptr);
    zttest::ScriptedHttpServer server;
    server.script("/Update/files/Slow",
                  {zttest::ScriptedHttpServer::Kind::Stall, QByteArray(1000, 's')});
    const QByteArray url = "zintaro:?CODE=1&VER=1.0.7&NFILE=" +
                           QUrl::toPercentEncoding(server.url("/Update/files/Slow"));
    FinderRun run(request(url.constData()), {server.host()});
    platform::ScopedMessageBoxRecorder boxes(platform::MessageAnswer::Ok);
    ASSERT_TRUE(run.control.start());
    ASSERT_TRUE(waitFor([&] { return run.control.progressWindow() != nullptr; }));
    run.control.progressWindow()->cancelButton()->click();
    // Checked right after click(), so cancelling fires QuitMsg synchronously. It hides the window
    // but does not finish the run.
    EXPECT_EQ(run.quitMsgs, 1);
    EXPECT_FALSE(run.control.progressWindow()->isVisible());
    EXPECT_EQ(run.finished, 0);
    // One connection is still open up to 5 seconds after the cancel, so the transfer was not
    // aborted.
    EXPECT_TRUE(waitFor([&] { return server.openConnections() == 1; }, 5000))
        << "the transfer goes on";
    EXPECT_EQ(run.quitMsgs, 1);
}

int main(int argc, char** argv) {
    // The player's socket and the registry hive of this test only.
    QTemporaryDir runtime;
    // Set before QApplication and before any test opens a socket, so every local socket is made
    // under the temporary folder. Both temporary folders outlive RUN_ALL_TESTS.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QTemporaryDir hive;
    platform::setRegistryFolder(hive.path().toStdString());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
