// The agent server's routing, driven frame by frame: what each client is sent.
#include "agent_router.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace zt::agentserver;
using agent::AgentFrame;
using agent::Field;
using agent::FrameType;

namespace {

// Takes the router's output: every frame sent is kept per client, closed clients are kept in
// order, and log lines are dropped.
struct Recorder : RouterOutput {
    void send(ClientId client, const AgentFrame& frame) override { sent[client].push_back(frame); }
    void close(ClientId client) override { closed.push_back(client); }
    void log(const std::string&) override {}
    // The types sent to `client` since the last call, as a string ("2G55").
    std::string take(ClientId client) {
        // Each frame adds one type byte, so a LOGIN_RESPONSE alone reads "2" and an alert with two
        // media blocks reads "G55".
        std::string types;
        for (const AgentFrame& f : sent[client]) {
            types += f.typeByte();
        }
        // `last` is replaced, not appended to, so after a take that returns "" it holds no frames;
        // the tests read fields from `last` right after the take that matched.
        last[client] = sent[client];
        sent[client].clear();
        return types;
    }
    // operator[] makes an empty entry for a client that was never sent anything, so take on it
    // returns "".
    std::map<ClientId, std::vector<AgentFrame>> sent, last;
    std::vector<ClientId> closed;
};

class AgentRouterTest : public ::testing::Test {
  protected:
    AgentFrame login(const std::string& id, const std::string& number,
                     const std::string& token = {}) {
        AgentFrame f(FrameType::Login);
        f.set(Field::UserId, id);
        f.set(Field::PhoneNumber, number);
        f.set(Field::AudioRtpAddress, "0.0.0.0");
        f.set(Field::AudioRtpPort, 50000);
        f.set(Field::AudioRtcpPort, 50001);
        f.set(Field::Token, token);
        return f;
    }
    std::string logIn(ClientId c, const std::string& id, const std::string& number) {
        router.connected(c, "10.0.0." + std::to_string(c), now);
        router.frameReceived(c, login(id, number), now);
        out.take(c);
        // Takes the last frame sent as the LOGIN_RESPONSE and returns its session token.
        return out.last[c].back().get(Field::Token);
    }
    AgentFrame makeCall(const std::string& to, const std::string& from, const std::string& token) {
        AgentFrame f(FrameType::MakeCall);
        f.set(Field::CalledNumber, to);
        // PhoneNumber is the caller's own number and CalledNumber the callee's.
        f.set(Field::PhoneNumber, from);
        f.set(Field::Token, token);
        return f;
    }

    Recorder out;
    // Declared after `out`, so the Recorder is built before the router that writes to it.
    AgentRouter router{out, RouterOptions{}};
    // The tests add 6000, 25000 and 32000 to it, and the sweep test reads 32000 as more than three
    // 10 s periods, so it counts milliseconds.
    int64_t now = 1000;
};

TEST_F(AgentRouterTest, LoginAnswersWithATokenAndThePeriods) {
    router.connected(1, "10.0.0.1", now);
    router.frameReceived(1, login("alice", "0701"), now);
    ASSERT_EQ(out.take(1), "2");
    const AgentFrame& r = out.last[1][0];
    EXPECT_EQ(r.get(Field::Result), "1");
    EXPECT_EQ(r.get(Field::LoginText), "alice");
    EXPECT_EQ(r.number(Field::KeepAlivePeriod), 10);
    // The token has eight characters.
    EXPECT_EQ(r.get(Field::Token).size(), 8u);
}

TEST_F(AgentRouterTest, LoginsThatCannotBeTakenAreRefused) {
    logIn(1, "alice", "0701");
    struct Case {
        std::string id, number;
    };
    // In turn: an empty user id, an empty number, and a number that is already held.
    const Case cases[] = {{"", "0709"}, {"bob", ""}, {"bob", "0701"}};  // 0701 is alice's
    // Ids start at 10 so that none clashes with client 1.
    ClientId c = 10;
    for (const Case& k : cases) {
        router.connected(c, "10.0.0.9", now);
        router.frameReceived(c, login(k.id, k.number), now);
        ASSERT_EQ(out.take(c), "2");
        EXPECT_EQ(out.last[c][0].get(Field::Result), "0") << k.id << "/" << k.number;
        ++c;
    }
    // A refused login leaves the connection open.
    EXPECT_TRUE(out.closed.empty());
}

TEST_F(AgentRouterTest, FramesBeforeLoginOrWithAStaleTokenAskForALogin) {
    router.connected(1, "10.0.0.1", now);
    router.frameReceived(1, AgentFrame(FrameType::TcpDummy), now);
    // Before any login, each frame is answered with a REQ_LOGIN ("E") and nothing else.
    EXPECT_EQ(out.take(1), "E");
    const std::string token = logIn(1, "alice", "0701");
    logIn(2, "bob", "0702");
    // Appending one character makes the token stale, so the call is not placed and bob hears
    // nothing.
    router.frameReceived(1, makeCall("0702", "0701", token + "x"), now);
    EXPECT_EQ(out.take(1), "E");
    EXPECT_EQ(out.take(2), "");
    // The LOGIN that answers keeps the session and its token.
    router.frameReceived(1, login("alice", "0701", token), now);
    EXPECT_EQ(out.take(1), "2");
    EXPECT_EQ(out.last[1][0].get(Field::Token), token);
}

TEST_F(AgentRouterTest, SetRtpAnnouncesLearntAddressesBeforeAnnouncedOnes) {
    const std::string token = logIn(1, "alice", "0701");
    logIn(2, "bob", "0702");
    // Bob's client sends its audio RTP datagram through a router that maps it elsewhere.
    AgentFrame vpn(FrameType::VpnAudioRtp);
    vpn.set(Field::PhoneNumber, "0702");
    // The datagram is the VPN_INFO prefix followed by the frame's bytes.
    const std::string datagram = std::string(agent::kVpnInfoPrefix) + std::string(vpn.view());
    router.datagramReceived(datagram.data(), datagram.size(), "203.0.113.5", 61000);
    router.datagramReceived(datagram.data(), datagram.size() - 1, "203.0.113.6", 1);  // short
    router.frameReceived(1, makeCall("0702", "0701", token), now);
    ASSERT_EQ(out.take(1), "G55");
    const AgentFrame& audio = out.last[1][1];
    const AgentFrame& video = out.last[1][2];
    EXPECT_EQ(audio.get(Field::RtpAddress), "203.0.113.5");
    EXPECT_EQ(audio.number(Field::RtpPort), 61000);
    // Only the RTP address is learnt from the datagram; RTCP falls back to the connection's
    // address and the announced port 50001.
    EXPECT_EQ(audio.get(Field::RtcpAddress), "10.0.0.2") << "not learnt: the connection's";
    EXPECT_EQ(audio.number(Field::RtcpPort), 50001);
    EXPECT_EQ(audio.get(Field::Codec), "PCMA");
    EXPECT_EQ(video.get(Field::RtpAddress), "10.0.0.2");
    // Video is announced two ports above the announced audio port, at 50000 + 2.
    EXPECT_EQ(video.number(Field::RtpPort), 50002);
    EXPECT_EQ(video.get(Field::Codec), "H263");
    EXPECT_EQ(audio.get(Field::PeerId).size(), 36u);
    ASSERT_EQ(out.take(2), "955");
    // Both sides carry the same 36-character call id.
    EXPECT_EQ(out.last[2][0].get(Field::PeerId), audio.get(Field::PeerId));
    EXPECT_EQ(out.last[2][0].get(Field::CallerText), "0701");
}

TEST_F(AgentRouterTest, ABusyCalleeThatNeverRefusesStillFreesTheCaller) {
    const std::string a = logIn(1, "alice", "0701");
    logIn(2, "bob", "0702");
    const std::string c = logIn(3, "carol", "0703");
    router.frameReceived(1, makeCall("0702", "0701", a), now);
    out.take(1);
    out.take(2);
    router.frameReceived(3, makeCall("0702", "0703", c), now);
    // Bob is told of carol's call while his call with alice runs.
    EXPECT_EQ(out.take(2), "9");
    EXPECT_EQ(out.take(3), "") << "no alert while the callee decides";
    // After 6000 ms the test expects carol's call to have run out and her to get a drop ("6").
    router.sweep(now + 6000);
    EXPECT_EQ(out.take(3), "6");
    EXPECT_EQ(out.take(1), "") << "the running call is not touched";
    EXPECT_EQ(out.take(2), "");
}

TEST_F(AgentRouterTest, SilentClientsAreDroppedAndTheirCallsEnded) {
    const std::string a = logIn(1, "alice", "0701");
    logIn(2, "bob", "0702");
    router.frameReceived(1, makeCall("0702", "0701", a), now);
    out.take(1);
    out.take(2);
    // Bob's keepalive at 25 s leaves him 7 s silent at the sweep, while alice has been silent for
    // 32 s, so only client 1 is closed.
    router.frameReceived(2, AgentFrame(FrameType::TcpDummy), now + 25000);
    router.sweep(now + 32000);  // alice silent for more than three 10 s periods
    EXPECT_EQ(out.closed, std::vector<ClientId>{1});
    EXPECT_EQ(out.take(2), "6");
    EXPECT_EQ(router.callCount(), 0u);
    // Once the call is gone, no media is kept for alice's number.
    EXPECT_FALSE(router.mediaOf("0701", 'B'));
}

TEST_F(AgentRouterTest, AnswersFromTheWrongSideAreIgnored) {
    const std::string a = logIn(1, "alice", "0701");
    logIn(2, "bob", "0702");
    router.frameReceived(1, makeCall("0702", "0701", a), now);
    out.take(1);
    out.take(2);
    // The call id comes from the arrival ('9') that bob received.
    const std::string callId = out.last[2][0].get(Field::PeerId);
    AgentFrame answer(FrameType::CallAnswer);
    answer.set(Field::PeerId, callId);
    // Coming from the caller, the answer changes nothing for either side.
    router.frameReceived(1, answer, now);  // the caller cannot answer its own call
    EXPECT_EQ(out.take(1) + out.take(2), "");
    router.frameReceived(2, answer, now);
    // Only the callee's answer sends "FA" to both sides.
    EXPECT_EQ(out.take(1), "FA");
    EXPECT_EQ(out.take(2), "FA");
    router.frameReceived(2, answer, now);
    EXPECT_EQ(out.take(1) + out.take(2), "") << "answered once";
}

// A call reaches bob just as he dials carol: his MAKE_CALL, sent before the arrival reached
// him, ends alice's call, and his client refuses the arrival once it sees it. That refusal names
// the ended call: carol's call goes on.
TEST_F(AgentRouterTest, ARefusalOfACallThatDiallingEndedLeavesTheNewCallAlone) {
    const std::string a = logIn(1, "alice", "0701");
    const std::string b = logIn(2, "bob", "0702");
    logIn(3, "carol", "0703");
    router.frameReceived(1, makeCall("0702", "0701", a), now);
    EXPECT_EQ(out.take(1), "G55");
    EXPECT_EQ(out.take(2), "955");
    const std::string first = out.last[2][0].get(Field::PeerId);
    router.frameReceived(2, makeCall("0703", "0702", b), now);
    EXPECT_EQ(out.take(1), "6") << "alice's call ends";
    // Bob first gets the drop of alice's call, then the alert for his call to carol, with its two
    // media blocks.
    EXPECT_EQ(out.take(2), "6G55");
    EXPECT_EQ(out.take(3), "955");
    AgentFrame refusal(FrameType::CallDrop);
    refusal.set(Field::PeerId, first);
    // This refusal names the call that has already ended, so carol's call is left as it is.
    router.frameReceived(2, refusal, now);
    EXPECT_EQ(out.take(2) + out.take(3), "") << "the new call goes on";
    EXPECT_EQ(router.callCount(), 1u);

    // A hang-up that names the older call before the new one's id is known still ends it.
    AgentFrame early(FrameType::CallDrop);
    early.set(Field::PeerId, first);
    // The same id a second time is no longer taken as a refusal of the ended call: it hangs up the
    // current call, and both bob and carol get a drop.
    router.frameReceived(2, early, now);
    EXPECT_EQ(out.take(2), "6");
    EXPECT_EQ(out.take(3), "6");
    EXPECT_EQ(router.callCount(), 0u);
}

// Two users dial each other at once: the second MAKE_CALL ends the first call, the second one
// rings, and the refusal of the first does not end it.
TEST_F(AgentRouterTest, TwoUsersDiallingEachOtherAtOnceEndUpInOneCall) {
    const std::string a = logIn(1, "alice", "0701");
    const std::string b = logIn(2, "bob", "0702");
    router.frameReceived(1, makeCall("0702", "0701", a), now);
    router.frameReceived(2, makeCall("0701", "0702", b), now);
    // Index 4 of alice's "G556955" is the '9' of bob's call, which is where `second` is read from
    // below.
    EXPECT_EQ(out.take(1), "G556955");  // alerted, dropped, then bob's call arrives
    EXPECT_EQ(out.take(2), "9556G55");  // alice's call arrives and ends, bob alerted
    const std::string first = out.last[2][0].get(Field::PeerId);
    const std::string second = out.last[1][4].get(Field::PeerId);
    AgentFrame refusal(FrameType::CallDrop);
    refusal.set(Field::PeerId, first);
    // The refusal of the first call, which has already ended, leaves the second one ringing.
    router.frameReceived(2, refusal, now);
    EXPECT_EQ(out.take(1) + out.take(2), "");
    AgentFrame answer(FrameType::CallAnswer);
    answer.set(Field::PeerId, second);
    router.frameReceived(1, answer, now);
    EXPECT_EQ(out.take(1), "FA");
    EXPECT_EQ(out.take(2), "FA");
}

}  // namespace
