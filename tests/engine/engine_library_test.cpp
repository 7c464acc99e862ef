// The shipped libMorvaPTVFW.so, bound by name as its hosts bind it, against a scripted agent on
// real loopback sockets: TCP frames that arrive split or joined, VPN_INFO datagrams from the
// media ports, the announced local address, a forced logout and a close by the server.
#include "engine/api/morvapt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "engine/agent/agent_frame.h"
#include "engine/agent/frame_reassembler.h"
#include "engine/agent/sock_object.h"
#include "platform/message.h"
#include "tests/phone/wait_until.h"

extern "C" int morvaptDeclaredExports(void);

using agent::AgentFrame;
using agent::Field;
using agent::FrameType;

namespace {

using zt::test::runEvents;

bool waitFor(const std::function<bool()>& done, int ms = 5000) {
    return zt::test::waitUntil(done, ms);
}

// Records each agent event as one text line, the event number then its payload, so tests can
// compare whole event sequences; messages of any other number are ignored and answered with 0.
struct Host : QWidget, platform::MessageTarget {
    intptr_t onMessage(const platform::Message& m) override {
        if (m.number != MORVAPT_WM_AGENT_EVENT) {
            return 0;
        }
        std::string line = std::to_string(m.wParam) + " ";
        // Events 3 and 9 carry a C string in lParam, e.g. wParam 3 with "070" becomes "3 070"; the
        // null check keeps an empty lParam on the numeric branch below.
        if ((m.wParam == 3 || m.wParam == 9) && m.lParam) {
            line += reinterpret_cast<const char*>(m.lParam);
        } else if (m.wParam == 1 && m.lParam) {
            const auto* block = reinterpret_cast<const MorvaPTRtpBlock*>(m.lParam);
            line += std::string(block->rtpAddress) + " " + std::to_string(block->rtpPort) + " " +
                    block->codec;
        } else {
            // Every other event prints lParam as a number, e.g. "0 1" after a login response whose
            // Result is 1.
            line += std::to_string(m.lParam);
        }
        events.push_back(line);
        return 0;
    }
    std::vector<std::string> events;
};

// One TCP connection of the engine, on 127.0.0.1 with a port of the system's choice.
class ScriptedAgent {
  public:
    // Listening on port 0 lets the system pick the port, which port() reads back; only the latest
    // accepted connection is kept in peer_.
    ScriptedAgent() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            peer_ = server_.nextPendingConnection();
            QObject::connect(peer_, &QTcpSocket::readyRead, [this] {
                const QByteArray bytes = peer_->readAll();
                // Bytes are collected across readyRead calls and next() yields only whole frames,
                // so a frame cut in pieces waits for its rest and one read holding several frames
                // yields them all in order.
                reassembler_.append(bytes.constData(), size_t(bytes.size()));
                while (auto frame = reassembler_.next()) {
                    received.push_back(*frame);
                }
            });
            // Set on any disconnect of the accepted socket; tests read it after actions on the
            // engine's side.
            QObject::connect(peer_, &QTcpSocket::disconnected, [this] { closedByClient = true; });
        });
    }
    int port() const { return server_.serverPort(); }

    // Waits for the next frame of `type` after those already taken.
    std::optional<AgentFrame> next(FrameType type, int ms = 5000) {
        std::optional<AgentFrame> found;
        waitFor(
            [&] {
                // taken_ is a cursor shared by all calls, so frames of other types skipped here
                // are passed over for good; taken_++ on a match moves it past the frame, since
                // returning skips the loop's own increment.
                for (; taken_ < received.size(); ++taken_) {
                    if (received[taken_].type() == type) {
                        found = received[taken_++];
                        return true;
                    }
                }
                return false;
            },
            ms);
        // Empty when no frame of that type arrives within `ms`.
        return found;
    }
    void write(const QByteArray& bytes) {
        // Flushing hands each piece to the socket right away, so pieces written between runEvents
        // calls reach the engine as separate reads.
        peer_->write(bytes);
        peer_->flush();
    }
    void close() { peer_->close(); }

    std::vector<AgentFrame> received;
    bool closedByClient = false;

  private:
    QTcpServer server_;
    QTcpSocket* peer_ = nullptr;
    agent::FrameReassembler reassembler_;
    size_t taken_ = 0;
};

QByteArray bytes(const AgentFrame& frame) {
    // Copies the frame's encoded bytes as they go on the wire.
    return QByteArray(frame.bytes().data(), qsizetype(frame.bytes().size()));
}

AgentFrame frame(FrameType type, std::initializer_list<std::pair<Field, std::string>> fields) {
    AgentFrame f(type);
    for (const auto& [field, value] : fields) {
        f.set(field, value);
    }
    return f;
}

// A UDP port nobody uses right now (the system's choice, released at once).
int freeUdpPort() {
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

class EngineLibrary : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Static because QApplication keeps references to argc and argv for its whole life.
        static int argc = 1;
        static char name[] = "test_engine_library";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() { delete app; }

    void SetUp() override {
        ASSERT_TRUE(library.load(ZT_DIST_DIR));
        vpn.bind(QHostAddress::LocalHost, 0);
        // Set before the engine object is made; the engine's VPN_INFO datagrams are then read from
        // `vpn` by vpnDatagrams().
        qputenv("ZINTARO_AGENT_UDP_PORT", QByteArray::number(vpn.localPort()));
        for (int& port : ports) {
            port = freeUdpPort();
        }
        sock = api().MorvaPT_CLCreateSockObject(&host, 7);
        ASSERT_NE(sock, nullptr);
        // The video ports go first and the audio ports second, as laid out in `ports`.
        api().MorvaPT_CLSetBaseInfo(sock, &host, "alice", "07011112222", ports[2], ports[3],
                                    ports[0], ports[1], 0, 1);
    }
    void TearDown() override { api().MorvaPT_CLDeleteSockObject(sock); }

    const MorvaPTLibrary::Api& api() const { return library.api(); }

    struct VpnDatagram {
        QByteArray data;
        std::string from;
        int port = 0;
    };
    // The next `count` datagrams the engine sends to the agent's VPN port, in order; fewer when
    // they do not come in time.
    std::vector<VpnDatagram> vpnDatagrams(size_t count) {
        std::vector<VpnDatagram> got;
        // Each poll drains every pending datagram and sizes the buffer from the next one, so a
        // burst is read whole and in arrival order.
        waitFor([&] {
            while (vpn.hasPendingDatagrams()) {
                QHostAddress from;
                quint16 fromPort = 0;
                QByteArray data(int(vpn.pendingDatagramSize()), 0);
                vpn.readDatagram(data.data(), data.size(), &from, &fromPort);
                got.push_back({data, from.toString().toStdString(), fromPort});
            }
            return got.size() >= count;
        });
        return got;
    }

    // Logs in and answers with `token` and a 30 s keep-alive.
    void logIn(const std::string& token = "Tk9z") {
        ASSERT_EQ(api().MorvaPT_CLLogin(sock, "127.0.0.1", agentServer.port()), 1);
        ASSERT_TRUE(agentServer.next(FrameType::Login));
        agentServer.write(bytes(
            frame(FrameType::LoginResponse,
                  {{Field::Result, "1"}, {Field::KeepAlivePeriod, "30"}, {Field::Token, token}})));
        // The first host event is the login result, "0 1".
        ASSERT_TRUE(waitFor([&] { return !host.events.empty(); }));
    }

    static inline QApplication* app = nullptr;
    MorvaPTLibrary library;
    Host host;
    ScriptedAgent agentServer;
    QUdpSocket vpn;
    int ports[4] = {};  // audio RTP, audio RTCP, video RTP, video RTCP
    void* sock = nullptr;
};

// The X-macro adds one per export whose resolved function pointer is null.
TEST_F(EngineLibrary, EveryExportResolvesByName) {
    int missing = 0;
#define COUNT_MISSING(name) missing += api().name ? 0 : 1;
    MORVAPT_EXPORTS(COUNT_MISSING)
#undef COUNT_MISSING
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(morvaptDeclaredExports(), 36);
    // Called with no arguments, this export returns 0.
    EXPECT_EQ(api().MorvaPT_CLSend(), 0);
    void* call = api().MorvaPT_CreateCallObject(&host, 1);
    EXPECT_NE(call, nullptr);
    api().MorvaPT_DeleteCallObject(call);
}

TEST_F(EngineLibrary, LoginAnnouncesAReachableAddressAndSendsVpnInfo) {
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(api().MorvaPT_CLLogin(sock, "127.0.0.1", agentServer.port()), 1);
    const auto login = agentServer.next(FrameType::Login);
    ASSERT_TRUE(login);
    // At least 1400 ms pass between the login call and the LOGIN frame.
    EXPECT_GE(clock.elapsed(), 1400) << "LOGIN waits for the login timer";
    EXPECT_EQ(login->get(Field::UserId), "alice");
    // The host name of a test machine often resolves to a loopback address; the address
    // announced is then the agent socket's own end, here on loopback.
    const std::string lookup = agent::SockObject::hostNameAddress();
    // The expected address comes from the same rule the engine uses, so the check holds whichever
    // address the machine's host name resolves to.
    EXPECT_EQ(login->get(Field::LocalIp), agent::announcedAddress(lookup, "127.0.0.1"));

    agentServer.write(
        bytes(frame(FrameType::LoginResponse, {{Field::Result, "1"}, {Field::Token, "Tk9z"}})));
    ASSERT_TRUE(waitFor([&] { return host.events.size() == 1; }));
    EXPECT_EQ(host.events[0], "0 1");

    std::vector<std::pair<char, int>> datagrams;
    // Each datagram is 215 bytes with a fixed prefix, a one-letter kind at byte 13 and the phone
    // number in bytes 14 to 24.
    for (const VpnDatagram& d : vpnDatagrams(4)) {
        EXPECT_EQ(d.data.size(), 215);
        EXPECT_TRUE(d.data.startsWith("123456789012\x02"));
        EXPECT_EQ(d.data.mid(14, 11), "07011112222");
        datagrams.push_back({d.data[13], d.port});
    }
    // Letters B, C, S and T arrive in that order from audio RTP, audio RTCP, video RTP and video
    // RTCP.
    EXPECT_EQ(datagrams, (std::vector<std::pair<char, int>>{
                             {'B', ports[0]}, {'C', ports[1]}, {'S', ports[2]}, {'T', ports[3]}}));
}

// Two phones on one machine each bind their media to a loopback address of their own; the
// datagrams that announce the media ports leave from that address too, or the agent would
// send each peer to the system's choice of source (127.0.0.1), where no phone listens.
TEST_F(EngineLibrary, VpnInfoLeavesFromTheChosenMediaAddress) {
    // The destructor clears the media address even when an assertion leaves the test early, so
    // later tests use the default source.
    struct Restore {
        const MorvaPTLibrary::Api& api;
        ~Restore() { api.MorvaPT_SetMediaAddress(""); }
    } restore{api()};
    ASSERT_EQ(api().MorvaPT_SetMediaAddress("127.0.0.2"), 1);
    logIn();
    const std::vector<VpnDatagram> datagrams = vpnDatagrams(4);
    ASSERT_EQ(datagrams.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(std::make_pair(datagrams[i].from, datagrams[i].port),
                  std::make_pair(std::string("127.0.0.2"), ports[i]));
    }
}

TEST_F(EngineLibrary, AnnouncedAddressSkipsLoopbackLookUps) {
    struct Case {
        std::string lookup, socket, announced;
    };
    const Case cases[] = {
        {"127.0.1.1", "10.0.0.5", "10.0.0.5"}, {"127.0.0.1", "10.0.0.5", "10.0.0.5"},
        {"0.0.0.0", "10.0.0.5", "10.0.0.5"},   {"192.168.0.7", "10.0.0.5", "192.168.0.7"},
        {"127.0.1.1", "", "127.0.1.1"},  // not connected yet
    };
    for (const Case& c : cases) {
        EXPECT_EQ(agent::announcedAddress(c.lookup, c.socket), c.announced) << c.lookup;
    }
}

TEST_F(EngineLibrary, FramesSplitOrJoinedOnTheWireReachTheHostInOrder) {
    logIn();
    // Drops the login event so only the two call events are compared.
    host.events.clear();
    const QByteArray arrive = bytes(
        frame(FrameType::CallArrive, {{Field::PeerId, "call-1"}, {Field::CallerText, "070"}}));
    const QByteArray setRtp = bytes(frame(FrameType::SetRtp, {{Field::PeerId, "call-1"},
                                                              {Field::RtpAddress, "10.0.0.9"},
                                                              {Field::RtpPort, "50000"},
                                                              {Field::Codec, "PCMA"}}));
    // The first frame in three pieces, the last piece joined with the whole second frame.
    agentServer.write(arrive.left(5));
    // Running events after each piece makes the engine read bytes 0 to 4, then 5 to 154, then the
    // rest joined with SetRtp.
    runEvents(50);
    agentServer.write(arrive.mid(5, 150));
    runEvents(50);
    agentServer.write(arrive.mid(155) + setRtp);
    ASSERT_TRUE(waitFor([&] { return host.events.size() == 2; }));
    EXPECT_EQ(host.events, (std::vector<std::string>{"3 070", "1 10.0.0.9 50000 PCMA"}));

    // Answering carries the echoed peer; a token of four characters is followed by six spaces.
    api().MorvaPT_CLCall(sock, "07099999999");
    const auto answer = agentServer.next(FrameType::CallAnswer);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->get(Field::PeerId), "call-1");
}

TEST_F(EngineLibrary, LogoutInACallStillSendsTheDrop) {
    logIn();
    agentServer.write(bytes(frame(FrameType::CallArrive, {{Field::PeerId, "call-1"}})));
    // Two events: the login result and the arrived call.
    ASSERT_TRUE(waitFor([&] { return host.events.size() == 2; }));
    // An empty number answers the call that arrived.
    api().MorvaPT_CLCall(sock, "");
    ASSERT_TRUE(agentServer.next(FrameType::CallAnswer));
    api().MorvaPT_CLLogout(sock);
    const auto drop = agentServer.next(FrameType::CallDrop);
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->get(Field::PeerId), "call-1");
    // The drop goes out before the engine closes its connection.
    EXPECT_TRUE(waitFor([&] { return agentServer.closedByClient; }));
}

TEST_F(EngineLibrary, AForcedLogoutClosesAndTellsTheHost) {
    logIn();
    // Both frames come in one write with the forced logout first, so the late CallArrive must
    // yield no event.
    agentServer.write(bytes(AgentFrame(FrameType::LogoutForced)) +
                      bytes(frame(FrameType::CallArrive, {{Field::PeerId, "late"}})));
    ASSERT_TRUE(waitFor([&] { return agentServer.closedByClient; }));
    EXPECT_EQ(host.events, (std::vector<std::string>{"0 1", "8 1"}))
        << "nothing is read after the forced logout";
    // After a forced logout the object refuses to start again and returns 0.
    EXPECT_EQ(api().MorvaPT_CLStartClient(sock, "127.0.0.1", agentServer.port()), 0)
        << "a closed client does not connect again";
}

TEST_F(EngineLibrary, AServerCloseResetsWithoutAnEvent) {
    // State is -1 before login and 0 once logged in.
    EXPECT_EQ(api().MorvaPT_CLGetState(sock), -1);
    logIn();
    EXPECT_EQ(api().MorvaPT_CLGetState(sock), 0);
    agentServer.close();
    // Gives the engine 200 ms to see the close.
    runEvents(200);
    EXPECT_EQ(host.events, (std::vector<std::string>{"0 1"}));
    EXPECT_EQ(api().MorvaPT_CLGetState(sock), -1) << "the host learns of the close by asking";
    EXPECT_EQ(api().MorvaPT_CLGetState(nullptr), -1);
    const size_t before = agentServer.received.size();
    // With the connection gone, a call sends no frame.
    api().MorvaPT_CLCall(sock, "07099999999");
    runEvents(100);
    EXPECT_EQ(agentServer.received.size(), before);
}

TEST_F(EngineLibrary, DeletingTheObjectFromTheHostsHandlerIsSafe) {
    logIn();
    // Deletes the engine object from inside its own event handler on the first event 3; clearing
    // deleteIt keeps the second arrival from deleting again.
    struct Deleter : QWidget, platform::MessageTarget {
        intptr_t onMessage(const platform::Message& m) override {
            if (m.number == MORVAPT_WM_AGENT_EVENT && m.wParam == 3 && deleteIt) {
                deleteIt();
                deleteIt = nullptr;
            }
            return 0;
        }
        std::function<void()> deleteIt;
    } deleter;
    // Events now go to the deleter, which becomes the host before the two frames are written.
    api().MorvaPT_CLSetBaseInfo(sock, &deleter, "alice", "07011112222", ports[2], ports[3],
                                ports[0], ports[1], 0, 0);
    deleter.deleteIt = [&] {
        api().MorvaPT_CLDeleteSockObject(sock);
        sock = nullptr;
    };
    // Both arrivals come in one write, so frame "b" is already buffered when "a" triggers the
    // delete.
    agentServer.write(bytes(frame(FrameType::CallArrive, {{Field::PeerId, "a"}})) +
                      bytes(frame(FrameType::CallArrive, {{Field::PeerId, "b"}})));
    EXPECT_TRUE(waitFor([&] { return sock == nullptr; }));
    // Runs queued work after the delete so anything still bound to the deleted object gets its
    // chance to run.
    runEvents(100);
}

}  // namespace
