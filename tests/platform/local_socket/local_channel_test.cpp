/*
 * Tests the local message channel between a running player and later starts, over a Unix socket
 * under XDG_RUNTIME_DIR. A LocalMessageServer hands each request to its MessageTarget on this
 * thread's event loop. Each LocalMessageClient call blocks in a std::async thread while await
 * turns the event loop until the call returns. The tests cover the socket's path and rights, send,
 * post, copy-data and raise, and a reply sent back before its answer. They also cover giving the
 * name up, refusing a live name, taking over a stale socket, a peer that leaves mid-message, and a
 * malformed frame.
 */
#include "platform/local_channel.h"
#include "platform/local_frame.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <future>
#include <thread>

namespace {

int argc = 1;
char arg0[] = "test";
char* argv[] = {arg0, nullptr};
// Built at namespace scope, so one application exists before any test runs; argc and argv need
// static storage because QCoreApplication keeps referring to them.
QCoreApplication app(argc, argv);

// Receives the messages a server hands on.
class Receiver : public QObject, public platform::MessageTarget {
  public:
    // The answers let each test check which receiver got what. Copy-data always answers 7; any
    // other message answers wParam + lParam, so {22006, 1, 2} gives 3 and {1, 2, 3} gives 5.
    intptr_t onMessage(const platform::Message& m) override {
        messages.push_back(m);
        if (m.number == platform::WM_COPYDATA) {
            // For WM_COPYDATA, lParam carries the address of the CopyData, which lives only during
            // this call, so it is copied into copies.
            const auto* data = reinterpret_cast<const platform::CopyData*>(m.lParam);
            copies.push_back(*data);
            // Only code 1794 is echoed, as code 1795 with the same bytes; the reply test depends
            // on that pair.
            if (data->reply && data->code == 1794) {
                data->reply(1795, data->bytes);  // answered back while the asker waits
            }
            return 7;
        }
        return intptr_t(m.wParam) + m.lParam;
    }
    std::vector<platform::Message> messages;
    std::vector<platform::CopyData> copies;
};

// Runs the event loop until `result` is ready (the client blocks in another thread).
template <typename T>
T await(std::future<T>& result) {
    // Blocking in get() would stop this thread's event loop, and the server runs there, so the
    // client would never get an answer. The loop polls with a zero wait and turns the loop in
    // between.
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return result.get();
}

class LocalChannelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        // Each test gets a fresh runtime folder, so the socket path and any leftover socket file
        // are its own.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    QTemporaryDir runtime;
    Receiver receiver;
};

TEST_F(LocalChannelTest, SocketLivesInAPrivateFolderOfTheUser) {
    const auto path = platform::localSocketPath();
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, runtime.path() + "/zintaro/ZINTARO");
    // The zintaro folder must have no read or search bits for group and others.
    EXPECT_EQ(QFile::permissions(runtime.path() + "/zintaro") &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
}

TEST_F(LocalChannelTest, SendPostCopyDataAndRaiseReachTheWindow) {
    platform::LocalMessageServer server(&receiver);
    int raised = 0;
    server.onRaise = [&] { ++raised; };
    ASSERT_EQ(server.listen(), platform::LocalMessageServer::ListenResult::Listening);

    platform::LocalMessageClient client;
    // The client blocks until the answer comes, so it runs on another thread while await turns the
    // loop here.
    auto sent = std::async(std::launch::async, [&] {
        return client.send(platform::Message{22006, 1, 2}, 3000);
    });
    EXPECT_EQ(await(sent), std::optional<intptr_t>(3));

    auto posted = std::async(std::launch::async, [&] { return client.post({22007, 42, 0}, 3000); });
    EXPECT_TRUE(await(posted));
    // post returns without waiting for the window, so the test turns the loop for up to 100 rounds
    // until the second message is delivered.
    for (int i = 0; i < 100 && receiver.messages.size() < 2; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    ASSERT_EQ(receiver.messages.size(), 2u);
    EXPECT_EQ(receiver.messages[1].number, 22007u);
    EXPECT_EQ(receiver.messages[1].wParam, 42u);

    // Ten bytes with a NUL inside; the comparison shows the data is not cut at the NUL.
    const QByteArray bytes = QByteArray("070-1234\0x", 10);
    auto copied = std::async(std::launch::async, [&] { return client.copyData(5, bytes, 3000); });
    EXPECT_EQ(await(copied), std::optional<intptr_t>(7));
    ASSERT_EQ(receiver.copies.size(), 1u);
    EXPECT_EQ(receiver.copies[0].code, 5u);
    EXPECT_EQ(receiver.copies[0].bytes, bytes);

    auto raise = std::async(std::launch::async, [&] { return client.raise(3000); });
    EXPECT_TRUE(await(raise));
    // raise goes to onRaise and not to onMessage, so messages still holds just two entries.
    EXPECT_EQ(raised, 1);
}

TEST_F(LocalChannelTest, ACopyDataSentBackReachesTheAskerBeforeItsAnswer) {
    platform::LocalMessageServer server(&receiver);
    ASSERT_EQ(server.listen(), platform::LocalMessageServer::ListenResult::Listening);
    platform::LocalMessageClient client;
    std::vector<platform::CopyData> replies;
    // The reply callback must already have run when copyData returns its 7, as the checks right
    // after the await show.
    auto asked = std::async(std::launch::async, [&] {
        return client.copyData(1794, "01012345678", 3000,
                               [&](const platform::CopyData& reply) { replies.push_back(reply); });
    });
    EXPECT_EQ(await(asked), std::optional<intptr_t>(7));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].code, 1795u);
    EXPECT_EQ(replies[0].bytes, "01012345678");
}

// A player that starts its shutdown on a request gives the name up at once: the asker still
// gets its answer, and a start meanwhile finds no player and takes the name itself.
TEST_F(LocalChannelTest, AServerThatStopsListeningStillAnswersAndLeavesTheNameFree) {
    struct ClosingReceiver : QObject, platform::MessageTarget {
        intptr_t onMessage(const platform::Message& m) override {
            if (m.number == 16) {  // the close request
                // stopListening runs while this request is still being handled; the answer 5 must
                // still reach the client.
                server->stopListening();
            }
            return 5;
        }
        platform::LocalMessageServer* server = nullptr;
    } window;
    platform::LocalMessageServer server(&window);
    window.server = &server;
    ASSERT_EQ(server.listen(), platform::LocalMessageServer::ListenResult::Listening);

    platform::LocalMessageClient client;
    auto closed = std::async(std::launch::async, [&] { return client.send({16, 0, 0}, 3000); });
    EXPECT_EQ(await(closed), std::optional<intptr_t>(5));
    // Right after the stop no server is found, though the old server object is still alive.
    auto running = std::async(std::launch::async, [&] { return client.isServerRunning(300); });
    EXPECT_FALSE(await(running));

    Receiver other;
    platform::LocalMessageServer next(&other);
    EXPECT_EQ(next.listen(), platform::LocalMessageServer::ListenResult::Listening);
    auto sent = std::async(std::launch::async, [&] { return client.send({1, 4, 3}, 3000); });
    // {1, 4, 3} gives 4 + 3 = 7 from the new receiver.
    EXPECT_EQ(await(sent), std::optional<intptr_t>(7)) << "the new player takes the requests";
}

TEST_F(LocalChannelTest, NoPlayerMeansNoAnswerWithinTheTimeout) {
    platform::LocalMessageClient client;
    // The runtime folder is fresh and empty, so every call fails once its timeout runs out.
    EXPECT_FALSE(client.isServerRunning(200));
    EXPECT_FALSE(client.send({22006, 1, 0}, 300).has_value());
    EXPECT_FALSE(client.raise(300));
}

TEST_F(LocalChannelTest, ALiveNameIsRefusedAndAStaleOneTakenOver) {
    {
        platform::LocalMessageServer first(&receiver);
        ASSERT_EQ(first.listen(), platform::LocalMessageServer::ListenResult::Listening);
        platform::LocalMessageServer second(&receiver);
        // The first server is live, so the second gets AlreadyRunning and the first keeps
        // listening; both end with this block.
        EXPECT_EQ(second.listen(), platform::LocalMessageServer::ListenResult::AlreadyRunning);
        EXPECT_TRUE(first.isListening());
    }
    // A socket file nobody accepts on, as a crashed player leaves it.
    const QString path = *platform::localSocketPath();
    QFile::remove(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(path));

    platform::LocalMessageServer server(&receiver);
    ASSERT_EQ(server.listen(), platform::LocalMessageServer::ListenResult::Listening);
    platform::LocalMessageClient client;
    auto sent = std::async(std::launch::async, [&] { return client.send({1, 1, 1}, 3000); });
    // {1, 1, 1} gives 1 + 1 = 2, proving the new server took the path over.
    EXPECT_EQ(await(sent), std::optional<intptr_t>(2));
}

// A second process that sends its message and exits at once, without waiting for the answer
// (as a second start does when its wait runs out). Only system calls after the fork.
pid_t sendAndExit(const QString& socketPath, const platform::Message& message) {
    // The frame is built and encoded before the fork, so the child only has to connect and write.
    platform::LocalFrame frame;
    frame.kind = platform::FrameKind::Send;
    frame.number = message.number;
    frame.wParam = message.wParam;
    frame.lParam = message.lParam;
    const QByteArray bytes = platform::encodeFrame(frame);
    const QByteArray path = QFile::encodeName(socketPath);
    const pid_t child = ::fork();
    if (child != 0) {
        return child;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    // The child exits with 1 if any step fails and with 0 once every byte is written; the test
    // expects 0. _exit skips static destructors, including the global application's.
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size()) {
        ::_exit(1);
    }
    ::_exit(0);
}

// The window's side: handling the message runs an event loop of its own (a modal box) until
// the sender has gone and its hang-up has been seen.
class BoxShowingReceiver : public QObject, public platform::MessageTarget {
  public:
    // A sender above 0 marks a forked peer still to reap. After waitpid, sender goes back to -1,
    // so later messages, such as the client's at the end, answer 1 at once. The nested loop then
    // runs 300 ms while this message is still being handled.
    intptr_t onMessage(const platform::Message&) override {
        ++handled;
        if (sender <= 0) {
            return 1;
        }
        int status = 0;
        EXPECT_EQ(::waitpid(std::exchange(sender, -1), &status, 0) > 0, true);
        exitStatus = status;
        QEventLoop box;
        QTimer::singleShot(300, &box, &QEventLoop::quit);
        box.exec();
        return 1;
    }
    pid_t sender = -1;  // the sender still to wait for
    int handled = 0;
    int exitStatus = -1;
};

TEST_F(LocalChannelTest, APeerThatLeavesDuringItsMessageDoesNotTakeTheServerDown) {
    BoxShowingReceiver window;
    platform::LocalMessageServer server(&window);
    ASSERT_EQ(server.listen(), platform::LocalMessageServer::ListenResult::Listening);
    for (int round = 0; round < 3; ++round) {
        // Three rounds: each must be handled within 5 s, and handled must reach round + 1.
        window.sender = sendAndExit(*platform::localSocketPath(), {22006, 1, 0});
        ASSERT_GT(window.sender, 0);
        QElapsedTimer clock;
        clock.start();
        while (window.handled <= round && clock.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        ASSERT_EQ(window.handled, round + 1);
        EXPECT_TRUE(WIFEXITED(window.exitStatus) && WEXITSTATUS(window.exitStatus) == 0);
        // Whatever the hang-up left to do runs now.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // Runs the deferred deletions left by the hang-up now, between rounds, while the test
        // watches.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Still serving.
    platform::LocalMessageClient client;
    auto sent = std::async(std::launch::async, [&] { return client.send({1, 2, 3}, 3000); });
    // The final send takes the branch with no sender and gets 1.
    EXPECT_EQ(await(sent), std::optional<intptr_t>(1));
}

TEST_F(LocalChannelTest, AMalformedFrameDropsOnlyThatConnection) {
    platform::LocalMessageServer server(&receiver);
    ASSERT_EQ(server.listen(), platform::LocalMessageServer::ListenResult::Listening);
    auto garbage = std::async(std::launch::async, [&] {
        QLocalSocket socket;
        socket.connectToServer(*platform::localSocketPath());
        if (!socket.waitForConnected(2000)) {
            return false;
        }
        // A length prefix followed by junk; the server must hang up instead of waiting for the
        // payload.
        socket.write(QByteArray("\xff\xff\xff\x7f junk", 9));
        socket.waitForBytesWritten(2000);
        // The server hangs up instead of waiting for 2 GB.
        return !socket.waitForReadyRead(2000) && socket.state() != QLocalSocket::ConnectedState;
    });
    EXPECT_TRUE(await(garbage));
    platform::LocalMessageClient client;
    auto sent = std::async(std::launch::async, [&] { return client.send({1, 2, 3}, 3000); });
    EXPECT_EQ(await(sent), std::optional<intptr_t>(5));
    // {1, 2, 3} gives 5, and the garbage connection produced no message, so only this one is
    // recorded.
    EXPECT_TRUE(receiver.messages.size() == 1);
}

}  // namespace
