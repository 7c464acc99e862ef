// The agent client's protocol logic, driven frame by frame. The link records what the socket
// layer would carry: frames, datagrams, timers and host events.
#include "engine/agent/agent_client.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace agent;

namespace {

// One host notification as the link saw it; the defaulted equality lets a test compare a whole
// recorded sequence with one EXPECT_EQ.
struct Event {
    int code;
    intptr_t value;    // the number, or 2 when a pointer was passed
    std::string text;  // caller text, or "address port codec" of a media block
    bool operator==(const Event&) const = default;
};

// Lets gtest print a mismatching Event as {code,value,'text'}.
std::ostream& operator<<(std::ostream& out, const Event& e) {
    return out << "{" << e.code << "," << e.value << ",'" << e.text << "'}";
}

// Keeps each call the client makes on its link in plain containers, so a test drives the client
// through frameReceived and timerFired and then inspects what would have gone out; nothing reaches
// a socket.
struct RecordingLink : AgentLink {
    void sendFrame(const AgentFrame& frame) override { frames.push_back(frame); }
    // Only the frame's type byte and the local port are kept, which is all the VPN tests compare.
    void sendDatagram(const AgentFrame& frame, int localPort) override {
        datagrams.push_back({frame.typeByte(), localPort});
    }
    // Keyed by timer id, so re-arming overwrites the period and the map holds the last arming;
    // killTimer erases the entry, so a zero count means the timer is not armed.
    void startTimer(int id, int ms) override { timers[id] = ms; }
    void killTimer(int id) override { timers.erase(id); }
    void notifyHost(int code, intptr_t value) override {
        Event e{code, value, {}};
        // For caller-text events and the media event a nonzero value is a pointer; its contents
        // are read here and the value becomes 2, so recorded events never hold addresses. A zero
        // value is kept as it is, which is how a refused SetRtp shows up as {SetRtpEvent,0,""}.
        if ((code == CallArriveEvent || code == RefusedWhileBusyEvent) && value) {
            e.text = reinterpret_cast<const char*>(value);
            e.value = 2;
        } else if (code == SetRtpEvent && value) {
            const auto* block = reinterpret_cast<const RtpBlock*>(value);
            e.text = std::string(block->rtpAddress) + " " + std::to_string(block->rtpPort) + " " +
                     block->codec;
            e.value = 2;
        }
        events.push_back(e);
    }
    void closeConnection() override { ++closes; }
    void diagnostic(const std::string& line) override { lines.push_back(line); }

    std::vector<AgentFrame> frames;
    std::vector<std::pair<char, int>> datagrams;
    std::map<int, int> timers;
    std::vector<Event> events;
    std::vector<std::string> lines;
    int closes = 0;
};

// Builds the server's reply to a login. The tests use result "1" for accepted and "0" for refused,
// and the period is seconds as text, so "30" arms the keep-alive timer for 30000 ms.
AgentFrame loginResponse(const std::string& result, const std::string& period,
                         const std::string& token) {
    AgentFrame frame(FrameType::LoginResponse);
    frame.set(Field::Result, result);
    frame.set(Field::KeepAlivePeriod, period);
    frame.set(Field::Token, token);
    return frame;
}

// The peer id is set for every type; the text becomes the caller text of a CallArrive or the codec
// of a SetRtp, whose address and port are fixed, and is ignored for other types.
AgentFrame withPeer(FrameType type, const std::string& peer, const std::string& text = {}) {
    AgentFrame frame(type);
    frame.set(Field::PeerId, peer);
    if (type == FrameType::CallArrive) {
        frame.set(Field::CallerText, text);
    }
    if (type == FrameType::SetRtp) {
        frame.set(Field::RtpAddress, "10.1.2.3");
        frame.set(Field::RtpPort, "50000");
        frame.set(Field::Codec, text);
    }
    return frame;
}

class AgentClientTest : public ::testing::Test {
  public:
    AgentClientTest() { resetClient(); }

    // Assigns a fresh recorder into the same link member the new client is built on, so each test
    // or table case starts with empty records. The base info sets user alice, a phone number, the
    // four media ports 50000 to 50003 and the VPN flag, which the login and VPN tests read back.
    void resetClient() {
        link = RecordingLink{};
        client = std::make_unique<AgentClient>(link);
        BaseInfo info;
        info.userId = "alice";
        info.phoneNumber = "07011112222";
        info.videoRtpPort = 50002;
        info.videoRtcpPort = 50003;
        info.audioRtpPort = 50000;
        info.audioRtcpPort = 50001;
        info.vpnInfoFlag = 1;
        client->setBaseInfo(info);
        client->setLocalIp("192.168.0.7");
    }

    // beginLogin only arms the login timer; firing it sends the Login frame, and the accepting
    // response with period 30 makes the client Idle. Frames, events and datagrams are cleared
    // afterwards but timers are not, so the keep-alive timer stays visible to the test.
    void logIn(const std::string& token = "Tk9z") {
        ASSERT_TRUE(client->beginLogin());
        client->timerFired(kLoginTimer);
        client->frameReceived(loginResponse("1", "30", token));
        link.frames.clear();
        link.events.clear();
        link.datagrams.clear();
    }
    // Leaves the client Ringing with a pending incoming call from the given peer.
    void ringing(const std::string& peer = "call-1") {
        logIn();
        client->frameReceived(withPeer(FrameType::CallArrive, peer, "07033334444"));
        link.frames.clear();
        link.events.clear();
    }
    // Argument-free wrappers so these setups fit the void() member-pointer type of the case
    // tables.
    void logInDefault() { logIn(); }
    void ringingDefault() { ringing(); }
    // Leaves the client not logged in.
    void nothing() {}
    // Dials out after login, leaving the client Calling.
    void callingOut() {
        logIn();
        client->call("07055556666");
        link.frames.clear();
        link.events.clear();
    }
    // Answers the ringing call-1 with an empty number, leaving the client Connected to call-1.
    void inCall() {
        ringing();
        client->call("");
        link.frames.clear();
        link.events.clear();
    }
    // Both readers look at the newest recorded frame, so at least one frame must have been sent.
    // lastSentBytes is for slots where padding matters, such as the ten-byte token slot.
    std::string lastSent(Field field) const { return link.frames.back().get(field); }
    std::string lastSentBytes(size_t offset, size_t n) const {
        return std::string(link.frames.back().view().substr(offset, n));
    }

    RecordingLink link;
    std::unique_ptr<AgentClient> client;
};

TEST_F(AgentClientTest, LoginWaitsForItsTimerAndCarriesTheBaseInfo) {
    EXPECT_EQ(client->state(), NotLoggedIn);
    // beginLogin sends nothing itself; the Login frame waits until the 1500 ms login timer fires.
    ASSERT_TRUE(client->beginLogin());
    EXPECT_TRUE(link.frames.empty());
    EXPECT_EQ(link.timers.at(kLoginTimer), 1500);
    client->timerFired(kLoginTimer);
    EXPECT_FALSE(link.timers.count(kLoginTimer)) << "the login timer is one-shot";
    ASSERT_EQ(link.frames.size(), 1u);
    const AgentFrame& login = link.frames[0];
    EXPECT_EQ(login.type(), FrameType::Login);
    EXPECT_EQ(login.get(Field::UserId), "alice");
    EXPECT_EQ(login.get(Field::PhoneNumber), "07011112222");
    EXPECT_EQ(login.get(Field::LocalIp), "192.168.0.7");
    // The audio RTP address is filled from the local IP set in resetClient.
    EXPECT_EQ(login.get(Field::AudioRtpAddress), "192.168.0.7");
    EXPECT_EQ(login.get(Field::AudioRtcpPort), "50001");
    // Before any login response the token slot at offsets 176 to 185 is blank.
    EXPECT_EQ(std::string(login.view().substr(176, 10)), std::string(10, ' '));
    EXPECT_EQ(login.get(Field::Version), "0.92");
    EXPECT_EQ(login.get(Field::NatFlag), "0");
}

// An empty user id makes beginLogin fail before any timer is armed, and the reason goes to the
// diagnostic lines.
TEST_F(AgentClientTest, AnEmptyUserIdIsNeverLoggedIn) {
    client->setBaseInfo(BaseInfo{});
    EXPECT_FALSE(client->beginLogin());
    EXPECT_TRUE(link.timers.empty());
    EXPECT_EQ(link.lines.back(), "<< SYS >> OnLogin() id no data");
}

TEST_F(AgentClientTest, ATokenAndPeriodFromTheServerAreEchoed) {
    logIn("Tk9z");
    EXPECT_EQ(client->state(), Idle);
    EXPECT_EQ(link.timers.at(kKeepAliveTimer), 30000);
    // A ReqLogin from the server makes the client send Login again, now with the token from the
    // response padded into its slot.
    client->frameReceived(AgentFrame(FrameType::ReqLogin));
    EXPECT_EQ(lastSentBytes(176, 10), "Tk9z      ");
    client->call("07055556666");
    EXPECT_EQ(link.frames.back().type(), FrameType::MakeCall);
    // In MakeCall the same token sits two bytes earlier, at 174.
    EXPECT_EQ(lastSentBytes(174, 10), "Tk9z      ");
    EXPECT_EQ(lastSent(Field::CalledNumber), "07055556666");
    EXPECT_EQ(lastSent(Field::PhoneNumber), "07011112222");
    EXPECT_EQ(lastSent(Field::AudioRtpPort), "50000");
    EXPECT_EQ(client->state(), Calling);
}

TEST_F(AgentClientTest, AnUnusablePeriodFallsBackToTenSeconds) {
    // Each period uses a fresh client that gets the response without beginLogin. Zero, empty,
    // non-numeric and out-of-range periods all arm 10000 ms, while a valid "30" gives 30000 in the
    // other tests.
    for (const std::string period : {"0", "", "x9", "9999999999"}) {
        RecordingLink fresh;
        AgentClient c(fresh);
        c.frameReceived(loginResponse("1", period, "t"));
        EXPECT_EQ(fresh.timers.at(kKeepAliveTimer), 10000) << "'" << period << "'";
    }
}

TEST_F(AgentClientTest, KeepAliveSendsOneDummyAndRearms) {
    logIn();
    // Each keep-alive tick sends one TcpDummy and re-arms the timer with the period from the login
    // response.
    client->timerFired(kKeepAliveTimer);
    ASSERT_EQ(link.frames.size(), 1u);
    EXPECT_EQ(link.frames[0].type(), FrameType::TcpDummy);
    EXPECT_EQ(link.timers.at(kKeepAliveTimer), 30000);
}

TEST_F(AgentClientTest, ARefusedLoginClearsTheSession) {
    logIn();
    // A result of "0" on a logged-in client drops the state, the login flag and the token, and
    // reports LoginResult with value 0.
    client->frameReceived(loginResponse("0", "30", "new"));
    EXPECT_EQ(client->state(), NotLoggedIn);
    EXPECT_FALSE(client->loggedIn());
    EXPECT_EQ(client->token(), "");
    EXPECT_EQ(link.events, (std::vector<Event>{{LoginResult, 0, ""}}));
    // After the refusal a call sends nothing and is logged as client unready.
    client->call("07055556666");
    EXPECT_TRUE(link.frames.empty());
    EXPECT_EQ(link.lines.back(), "<< SYS >> Error Client unready");
}

TEST_F(AgentClientTest, VpnInfoGoesOutOnlyWhenAllowed) {
    struct Case {
        const char* name;
        int flag;
        bool inCall;
        size_t datagrams;  // after a (re)login
    };
    const Case cases[] = {
        {"flag set, idle", 1, false, 4},
        {"flag clear", 0, false, 0},
        {"flag set, in a call", 1, true, 0},
    };
    for (const Case& c : cases) {
        RecordingLink fresh;
        AgentClient cl(fresh);
        BaseInfo info = client->baseInfo();
        info.vpnInfoFlag = c.flag;
        cl.setBaseInfo(info);
        cl.frameReceived(loginResponse("1", "30", "t"));
        // The in-call case answers an incoming call, discards what the first login sent, and then
        // logs in again while Connected.
        if (c.inCall) {
            cl.frameReceived(withPeer(FrameType::CallArrive, "p", "x"));
            cl.call("");
            fresh.datagrams.clear();
            cl.frameReceived(loginResponse("1", "30", "t"));
        }
        cl.sendVpnInfo();
        cl.call("07055556666");
        // Idle with the flag set, three steps each send a set of four: the accepted login, the
        // explicit sendVpnInfo and the outgoing call, so 4 × 3 = 12. With the flag clear, or while
        // in a call, none of the steps sends any.
        const size_t expected = c.inCall ? 0 : c.datagrams * 3;
        EXPECT_EQ(fresh.datagrams.size(), expected) << c.name;
    }
    logIn();
    client->sendVpnInfo();
    // One datagram per media port from the base info, each with its own type byte, in this order.
    EXPECT_EQ(link.datagrams, (std::vector<std::pair<char, int>>{
                                  {'B', 50000}, {'C', 50001}, {'S', 50002}, {'T', 50003}}));
}

TEST_F(AgentClientTest, VpnInfoNeedsALogin) {
    // Before any login sendVpnInfo sends nothing, even with the flag set.
    client->sendVpnInfo();
    EXPECT_TRUE(link.datagrams.empty());
}

TEST_F(AgentClientTest, AnOutgoingCallRunsThroughItsStates) {
    logIn();
    client->call("07055556666");
    EXPECT_EQ(client->state(), Calling);
    // AlertOther moves Calling to Alerting.
    client->frameReceived(AgentFrame(FrameType::AlertOther));
    EXPECT_EQ(client->state(), Alerting);
    // The audio and the video SetRtp are both reported, and the client adopts the peer id they
    // carry.
    client->frameReceived(withPeer(FrameType::SetRtp, "call-9", "PCMA"));
    client->frameReceived(withPeer(FrameType::SetRtp, "call-9", "H263"));
    EXPECT_EQ(client->peerId(), "call-9");
    client->frameReceived(AgentFrame(FrameType::ChannelConnect));
    client->frameReceived(AgentFrame(FrameType::CallConnect));
    EXPECT_EQ(client->state(), Connected);
    EXPECT_TRUE(client->connected());
    // callDrop names the adopted peer.
    client->callDrop();
    EXPECT_EQ(link.frames.back().type(), FrameType::CallDrop);
    EXPECT_EQ(lastSent(Field::PeerId), "call-9");
    EXPECT_EQ(client->state(), Connected) << "the state changes with the server's RTP_DROP";
    client->frameReceived(withPeer(FrameType::RtpDrop, "call-9"));
    EXPECT_EQ(client->state(), Idle);
    EXPECT_FALSE(client->connected());
    // Events for accepted frames carry 1 and those with a media block carry 2.
    const std::vector<Event> expected = {{AlertOtherEvent, 1, ""},
                                         {SetRtpEvent, 2, "10.1.2.3 50000 PCMA"},
                                         {SetRtpEvent, 2, "10.1.2.3 50000 H263"},
                                         {ChannelConnectEvent, 1, ""},
                                         {CallConnectEvent, 1, ""},
                                         {RtpDropEvent, 1, ""}};
    EXPECT_EQ(link.events, expected);
}

TEST_F(AgentClientTest, DropsAreAcceptedByStateAndPeer) {
    struct Case {
        const char* name;
        // A fixture member, run through a member pointer, that brings the client to the case's
        // starting state.
        void (AgentClientTest::*setUp)();
        const char* dropPeer;
        intptr_t value;
        int stateAfter;
    };
    // Calling accepts a drop from any peer, Ringing only from its own pending peer, Connected
    // refuses another peer, and Idle and not-logged-in refuse; value 1 marks an accepted drop,
    // which returns the client to Idle.
    const Case cases[] = {
        {"calling, another peer", &AgentClientTest::callingOut, "someone-else", 1, Idle},
        {"ringing, another peer", &AgentClientTest::ringingDefault, "someone-else", 0, Ringing},
        {"ringing, its peer", &AgentClientTest::ringingDefault, "call-1", 1, Idle},
        {"connected, another peer", &AgentClientTest::inCall, "someone-else", 0, Connected},
        {"idle", &AgentClientTest::logInDefault, "call-1", 0, Idle},
        {"not logged in", &AgentClientTest::nothing, "", 0, NotLoggedIn},
    };
    for (const Case& c : cases) {
        (this->*c.setUp)();
        link.events.clear();
        client->frameReceived(withPeer(FrameType::RtpDrop, c.dropPeer));
        // In each case exactly one RtpDropEvent reaches the host, accepted or not; its value
        // carries the verdict.
        EXPECT_EQ(link.events, (std::vector<Event>{{RtpDropEvent, c.value, ""}})) << c.name;
        EXPECT_EQ(client->state(), c.stateAfter) << c.name;
        // Rebuilds the client so the next case's setup starts from NotLoggedIn.
        resetClient();
    }
}

TEST_F(AgentClientTest, ASecondCallWhileRingingIsRefusedAndTheFirstStays) {
    ringing("call-1");
    // A second arrival while Ringing is answered with a CallDrop naming the newcomer and is
    // reported with its caller text, while call-1 stays pending.
    client->frameReceived(withPeer(FrameType::CallArrive, "call-2", "07099990000"));
    ASSERT_EQ(link.frames.size(), 1u);
    EXPECT_EQ(link.frames[0].type(), FrameType::CallDrop);
    EXPECT_EQ(lastSent(Field::PeerId), "call-2");
    EXPECT_EQ(link.events, (std::vector<Event>{{RefusedWhileBusyEvent, 2, "07099990000"}}));
    EXPECT_EQ(client->state(), Ringing);
    EXPECT_EQ(client->peerId(), "call-1");
    // Calling while ringing answers the pending call instead of dialling.
    client->call("07055556666");
    EXPECT_EQ(link.frames.back().type(), FrameType::CallAnswer);
    EXPECT_EQ(lastSent(Field::PeerId), "call-1");
    EXPECT_EQ(client->state(), Connected);
    EXPECT_TRUE(client->connected());
}

TEST_F(AgentClientTest, ACallArrivingWhileCallingOutIsRefused) {
    callingOut();
    client->frameReceived(AgentFrame(FrameType::AlertOther));
    // While Alerting, an arriving call is dropped and the outgoing call keeps its state.
    client->frameReceived(withPeer(FrameType::CallArrive, "call-2", "07099990000"));
    EXPECT_EQ(link.frames.back().type(), FrameType::CallDrop);
    EXPECT_EQ(client->state(), Alerting);
}

TEST_F(AgentClientTest, SetRtpInACallKeepsThePeer) {
    inCall();
    // In Connected a SetRtp from another peer is refused: value 0 means the host gets no media
    // block, and the peer id stays call-1.
    client->frameReceived(withPeer(FrameType::SetRtp, "other", "PCMA"));
    EXPECT_EQ(link.events, (std::vector<Event>{{SetRtpEvent, 0, ""}}));
    EXPECT_EQ(client->peerId(), "call-1");
}

TEST_F(AgentClientTest, CallsInBusyStatesDoNothing) {
    for (auto setUp : {&AgentClientTest::callingOut, &AgentClientTest::inCall}) {
        (this->*setUp)();
        // Snapshot taken before the call so it can be shown to change neither frames nor state.
        const size_t sent = link.frames.size();
        const int state = client->state();
        client->call("07055556666");
        EXPECT_EQ(link.frames.size(), sent);
        EXPECT_EQ(client->state(), state);
        resetClient();
    }
}

TEST_F(AgentClientTest, ReLoginDuringACallKeepsIt) {
    inCall();
    // The re-login during a call sends Login; the accepted response keeps Connected and sends no
    // VPN datagrams.
    client->frameReceived(AgentFrame(FrameType::ReqLogin));
    EXPECT_EQ(link.frames.back().type(), FrameType::Login);
    client->frameReceived(loginResponse("1", "30", "Tk9z"));
    EXPECT_EQ(client->state(), Connected);
    EXPECT_TRUE(client->connected());
    EXPECT_TRUE(link.datagrams.empty());
    EXPECT_EQ(link.events, (std::vector<Event>{{ReqLoginEvent, 1, ""}, {LoginResult, 1, ""}}));
}

TEST_F(AgentClientTest, AForcedLogoutResetsEverything) {
    inCall();
    // A forced logout closes the connection once, clears the login, the pending call, the peer and
    // the token, and kills the keep-alive timer.
    client->frameReceived(AgentFrame(FrameType::LogoutForced));
    EXPECT_EQ(link.closes, 1);
    EXPECT_EQ(client->state(), NotLoggedIn);
    EXPECT_FALSE(client->loggedIn());
    EXPECT_FALSE(client->incomingPending());
    EXPECT_EQ(client->peerId(), "");
    EXPECT_EQ(client->token(), "");
    EXPECT_FALSE(link.timers.count(kKeepAliveTimer));
    EXPECT_EQ(link.events, (std::vector<Event>{{LogoutForcedEvent, 1, ""}}));
}

TEST_F(AgentClientTest, AServerCloseResetsSilently) {
    ringing();
    // A close from the server resets the same way but tells the host nothing.
    client->serverClosed();
    EXPECT_EQ(client->state(), NotLoggedIn);
    EXPECT_TRUE(link.events.empty());
    EXPECT_FALSE(link.timers.count(kKeepAliveTimer));
}

TEST_F(AgentClientTest, LogoutDropsARunningCallButKeepsTheState) {
    inCall();
    // logout sends a CallDrop for the running call and kills the keep-alive timer, but the state
    // stays Connected.
    client->logout();
    EXPECT_EQ(link.frames.back().type(), FrameType::CallDrop);
    EXPECT_EQ(client->state(), Connected);
    EXPECT_FALSE(link.timers.count(kKeepAliveTimer));
    link.frames.clear();
    // A second client, left idle, shows the other branch.
    resetClient();
    logIn();
    client->logout();
    EXPECT_TRUE(link.frames.empty()) << "an idle logout has no call to drop";
}

TEST_F(AgentClientTest, UnknownFramesAreIgnored) {
    logIn();
    // Type bytes the client does not handle; FrameType is built straight from the char.
    for (char type : {'1', '4', '7', 'Z', '@'}) {
        client->frameReceived(AgentFrame(FrameType(type)));
    }
    EXPECT_TRUE(link.events.empty());
    EXPECT_TRUE(link.frames.empty());
    EXPECT_EQ(client->state(), Idle);
}

}  // namespace
