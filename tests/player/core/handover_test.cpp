// A second start of the player hands its file over through the local socket.
#include "player/core/instance_handover.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <future>

#include "platform/ini.h"
#include "platform/local_channel.h"
#include "player/core/private_messages.h"
#include "player/core/settings_store.h"
#include "player/core/window_settings.h"

namespace {

// Created during static initialization, so an application exists before any test runs. argc and
// argv are defined first, and they stay alive because QCoreApplication keeps referring to them.
int argc = 1;
char arg0[] = "test";
char* argv[] = {arg0, nullptr};
QCoreApplication app(argc, argv);

// The running player's side: what reached its window.
class RunningPlayer : public QObject, public platform::MessageTarget {
  public:
    // Records each message number in arrival order and answers 1.
    intptr_t onMessage(const platform::Message& m) override {
        numbers.push_back(m.number);
        return 1;
    }
    std::vector<uint32_t> numbers;
};

template <typename T>
T await(std::future<T>& result) {
    // Pumps the Qt event loop in 10 ms slices while the handover call blocks on another thread, so
    // the server, which lives on this thread, can answer it.
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return result.get();
}

class HandOverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test gets its own runtime folder, so the socket path does not clash with a running
        // player or with other tests. The program folder gets its system directory.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        QDir(program.path()).mkpath("system");
    }
    std::filesystem::path folder() const { return program.path().toStdString(); }
    zt::StartDecision start(const QString& file, bool multiExec) {
        // Capturing by reference is valid because await blocks until the call returns.
        auto decision = std::async(std::launch::async, [&] {
            return zt::handOverToRunningPlayer(file, multiExec, folder(),
                                               platform::LocalMessageClient());
        });
        return await(decision);
    }

    QTemporaryDir runtime;
    QTemporaryDir program;
    RunningPlayer player;
};

// With a file, both multiExec values hand over. A path with spaces and non-ASCII characters comes
// back unchanged through the settings store, and each start sends one UM_OPEN_HANDOVER and raises
// the window once.
TEST_F(HandOverTest, AFileGoesToTheRunningPlayerEvenWithMultiExec) {
    platform::LocalMessageServer server(&player);
    int raised = 0;
    server.onRaise = [&] { ++raised; };
    ASSERT_EQ(server.listen(), platform::LocalMessageServer::ListenResult::Listening);
    const QString file = QStringLiteral("/home/user/내 동영상/a  b.avi");
    for (bool multiExec : {false, true}) {
        player.numbers.clear();
        EXPECT_EQ(start(file, multiExec), zt::StartDecision::HandedOver);
        EXPECT_EQ(zt::readHandOverPath(zt::SettingsStore(folder())), file);
        EXPECT_EQ(player.numbers, std::vector<uint32_t>{zt::UM_OPEN_HANDOVER});
    }
    EXPECT_EQ(raised, 2);
}

// Without a file, multiExec runs a second player. Otherwise the running one is only raised: no
// message is sent and system.ini is not created.
TEST_F(HandOverTest, WithoutAFileMultiExecStartsASecondPlayer) {
    platform::LocalMessageServer server(&player);
    ASSERT_EQ(server.listen(), platform::LocalMessageServer::ListenResult::Listening);
    EXPECT_EQ(start(QString(), true), zt::StartDecision::RunHere);
    EXPECT_EQ(start(QString(), false), zt::StartDecision::HandedOver) << "only raised";
    EXPECT_TRUE(player.numbers.empty());
    EXPECT_FALSE(QFile::exists(program.path() + "/system/system.ini")) << "EXE untouched";
}

TEST_F(HandOverTest, NoPlayerOrAStaleSocketMeansThisStartRuns) {
    EXPECT_EQ(start(QStringLiteral("/tmp/x.avi"), false), zt::StartDecision::RunHere);
    // A socket file left by a crashed player.
    const QString path = *platform::localSocketPath();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    // No terminator is copied: the zero-initialized address supplies it.
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    EXPECT_EQ(start(QStringLiteral("/tmp/x.avi"), false), zt::StartDecision::RunHere);
    EXPECT_EQ(zt::readHandOverPath(zt::SettingsStore(folder())), QString())
        << "nothing written without a player";
}

// Relative arguments resolve against the start folder with "." and ".." removed. Absolute paths
// and URLs come back as given, and no argument gives an empty string.
TEST(CommandLineFile, MadeAbsoluteAgainstTheStartFolder) {
    const QString cwd = QStringLiteral("/home/user/영상 모음");
    const struct {
        QStringList args;
        QString expected;
    } cases[] = {
        {{"zintaro"}, QString()},
        {{"zintaro", "a b.avi"}, "/home/user/영상 모음/a b.avi"},
        {{"zintaro", "../x/./y.mp3"}, "/home/user/x/y.mp3"},
        {{"zintaro", "/abs/z.ogg"}, "/abs/z.ogg"},
        {{"zintaro", "-platform", "http://h/v.asf"}, "http://h/v.asf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zt::commandLineFile(c.args, cwd), c.expected) << c.args.join(' ').toStdString();
    }
}

}  // namespace
