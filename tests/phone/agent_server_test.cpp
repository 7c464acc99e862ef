// The zt-agent program on loopback, started by the test: with few file descriptors, once they
// run out, waiting connections are turned away at once and the clients it holds are still
// served; a client that sends and never reads is dropped instead of held in the agent's memory.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <vector>

#include "engine/agent/agent_frame.h"
#include "engine/agent/frame_reassembler.h"
#include "tests/phone/agent_frames.h"

namespace {

using agent::AgentFrame;
using agent::Field;
using agent::FrameType;

int connectTo(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// The connection was closed by the server within `ms`.
bool closedWithin(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    char byte;
    return poll(&p, 1, ms) > 0 && recv(fd, &byte, 1, 0) == 0;
}

// The result byte of the LOGIN_RESPONSE to a login on `fd`; 0 when none came.
char logIn(int fd, const char* id) {
    AgentFrame login(FrameType::Login);
    login.set(Field::UserId, id);
    login.set(Field::PhoneNumber, id);
    send(fd, login.bytes().data(), login.bytes().size(), MSG_NOSIGNAL);
    agent::FrameReassembler frames;
    const auto response = zt::test::nextFrame(fd, frames, FrameType::LoginResponse, 3000);
    return response ? response->get(Field::Result).c_str()[0] : 0;
}

TEST(AgentServer, ConnectionsBeyondItsDescriptorsAreTurnedAwayAndTheOthersStillServed) {
    QProcess agent;
    agent.setChildProcessModifier([] {
        const rlimit few{16, 16};
        setrlimit(RLIMIT_NOFILE, &few);
    });
    agent.start(ZT_AGENT_BIN, {"--listen", "127.0.0.1", "--tcp-port", "0", "--udp-port", "0"});
    ASSERT_TRUE(agent.waitForStarted(5000) && agent.waitForReadyRead(5000));
    const int port = QString::fromUtf8(agent.readLine()).split(' ').value(2).toInt();
    ASSERT_GT(port, 0);

    std::vector<int> clients;
    for (int i = 0; i < 24; ++i) {
        clients.push_back(connectTo(port));
        ASSERT_GE(clients.back(), 0);
    }
    int turnedAway = 0;
    for (int fd : clients) {
        turnedAway += closedWithin(fd, 200) ? 1 : 0;
    }
    // Its own descriptors (standard streams, epoll, two sockets, the spare) leave it room for
    // ten clients.
    EXPECT_GE(turnedAway, 10);
    EXPECT_LT(turnedAway, 24);
    EXPECT_EQ(logIn(clients.front(), "first"), '1') << "a client it holds is still served";
    for (int fd : clients) {
        close(fd);
    }
    agent.terminate();
    agent.waitForFinished(3000);
}

// The agent's resident memory in MB.
double residentMb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0;
}

TEST(AgentServer, AClientThatNeverReadsIsDroppedInsteadOfHeldInMemory) {
    QProcess agent;
    agent.start(ZT_AGENT_BIN, {"--listen", "127.0.0.1", "--tcp-port", "0", "--udp-port", "0"});
    ASSERT_TRUE(agent.waitForStarted(5000) && agent.waitForReadyRead(5000));
    const int port = QString::fromUtf8(agent.readLine()).split(' ').value(2).toInt();
    const int flooder = connectTo(port);
    ASSERT_GE(flooder, 0);
    // Each frame before a login is answered with REQ_LOGIN, which this client never reads:
    // 80 MB of answers if the agent kept them all.
    const AgentFrame dummy(FrameType::TcpDummy);
    bool refused = false;
    for (int i = 0; i < 400'000 && !refused; ++i) {
        refused = send(flooder, dummy.bytes().data(), dummy.bytes().size(), MSG_NOSIGNAL) < 0;
    }
    EXPECT_TRUE(refused) << "the agent let go of the connection";
    EXPECT_LT(residentMb(agent.processId()), 30.0);
    const int other = connectTo(port);
    EXPECT_EQ(logIn(other, "other"), '1') << "the others are still served";
    close(flooder);
    close(other);
    agent.terminate();
    agent.waitForFinished(3000);
}

}  // namespace
