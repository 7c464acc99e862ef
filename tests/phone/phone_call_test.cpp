// Two and three zt-phone processes against one zt-agent, all on loopback: a call set up,
// answered and hung up; a third caller refused by a busy callee; a second login of the same
// user forcing the first out; an agent that goes away mid-call and comes back, and one that
// is started after the phones.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <optional>

#include "phone_processes.h"

using zt::test::AgentProcess;
using zt::test::PhoneProcess;

namespace {

// The events with media blocks reduced to their codec, so that lines do not depend on ports.
QStringList shape(const QStringList& events) {
    QStringList out;
    for (const QString& line : events) {
        const QStringList words = line.split(' ');
        out << (words.size() == 4 && words[0] == "1" ? "1 " + words[3] : line);
    }
    return out;
}

class PhoneCall : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_phone_call";
        static char* argv[] = {name, nullptr};
        app = new QCoreApplication(argc, argv);
    }
    static void TearDownTestSuite() { delete app; }
    static inline QCoreApplication* app = nullptr;

    // Bob, who answers, called by alice; both in the connected call when it returns.
    struct ConnectedCall {
        std::optional<PhoneProcess> bob, alice;
    };
    void connectCall(ConnectedCall& call) {
        call.bob.emplace(agent, folder.path(), "bob",
                         QStringList{"--id", "bob", "--number", "0702", "--answer"});
        ASSERT_TRUE(call.bob->waitForEvent("0 1"));
        call.alice.emplace(agent, folder.path(), "alice",
                           QStringList{"--id", "alice", "--number", "0701", "--call", "0702"});
        ASSERT_TRUE(call.alice->waitForEvent("5 1"));
        ASSERT_TRUE(call.bob->waitForEvent("5 1"));
    }

    QTemporaryDir folder;
    AgentProcess agent;
};

TEST_F(PhoneCall, ACallIsAnsweredConnectedAndHungUp) {
    ASSERT_TRUE(agent.started());
    PhoneProcess bob(agent, folder.path(), "bob", {"--id", "bob", "--number", "0702", "--answer"});
    ASSERT_TRUE(bob.waitForEvent("0 1"));
    PhoneProcess alice(agent, folder.path(), "alice",
                       {"--id", "alice", "--number", "0701", "--call", "0702", "--hangup-after",
                        "1", "--vpn-info"});
    ASSERT_TRUE(alice.waitForEvent("2 1"));
    ASSERT_TRUE(bob.waitForEvent("2 1"));
    EXPECT_FALSE(QFile::exists(folder.filePath("decoder.log")))
        << "the engine's log belongs in the engine's folder, not where the phone was started";
    EXPECT_EQ(shape(alice.events()),
              QStringList({"0 1", "4 1", "1 PCMA", "1 H263", "6 1", "5 1", "2 1"}));
    EXPECT_EQ(shape(bob.events()),
              QStringList({"0 1", "3 0701", "1 PCMA", "1 H263", "6 1", "5 1", "2 1"}));
    // Each side is told where the other's media are: bob's announced ports, alice's learnt
    // from her VPN_INFO datagrams, video two ports above audio.
    const QStringList a = alice.events(), b = bob.events();
    const QRegularExpression media("^1 127\\.0\\.0\\.1 (\\d+) (PCMA|H263)$");
    for (const QStringList& events : {a, b}) {
        const auto audio = media.match(events[2]);
        const auto video = media.match(events[3]);
        ASSERT_TRUE(audio.hasMatch() && video.hasMatch()) << events.join('|').toStdString();
        EXPECT_EQ(video.captured(1).toInt(), audio.captured(1).toInt() + 2);
    }
}

TEST_F(PhoneCall, ABusyCalleeRefusesAThirdCallerAndASecondLoginForcesItOut) {
    ASSERT_TRUE(agent.started());
    ConnectedCall call;
    ASSERT_NO_FATAL_FAILURE(connectCall(call));
    PhoneProcess& bob = *call.bob;
    PhoneProcess& alice = *call.alice;

    PhoneProcess carol(agent, folder.path(), "carol",
                       {"--id", "carol", "--number", "0703", "--call", "0702"});
    ASSERT_TRUE(carol.waitForEvent("2 1")) << carol.events().join('|').toStdString();
    EXPECT_EQ(carol.events(), QStringList({"0 1", "2 1"}));
    ASSERT_TRUE(bob.waitForEvent("9 0703"));
    EXPECT_FALSE(alice.events().contains("2 1")) << "the running call goes on";

    // Bob logs in again elsewhere: the first session is forced out, the call ends for alice.
    PhoneProcess bobAgain(agent, folder.path(), "bob2", {"--id", "bob", "--number", "0702"});
    ASSERT_TRUE(bob.waitForEvent("8 1"));
    ASSERT_TRUE(bobAgain.waitForEvent("0 1"));
    ASSERT_TRUE(alice.waitForEvent("2 1"));
    EXPECT_EQ(shape(bob.events()),
              QStringList({"0 1", "3 0701", "1 PCMA", "1 H263", "6 1", "5 1", "9 0703", "8 1"}));
}

TEST_F(PhoneCall, AnUnknownNumberAndARejectedCallEndTheCallerCleanly) {
    ASSERT_TRUE(agent.started());
    PhoneProcess lost(agent, folder.path(), "lost",
                      {"--id", "dave", "--number", "0704", "--call", "0799"});
    ASSERT_TRUE(lost.waitForEvent("2 1"));
    EXPECT_EQ(lost.events(), QStringList({"0 1", "2 1"}));

    // A rejected caller, alerted and told the callee's media, returns to idle.
    PhoneProcess erin(agent, folder.path(), "erin",
                      {"--id", "erin", "--number", "0705", "--reject"});
    ASSERT_TRUE(erin.waitForEvent("0 1"));
    PhoneProcess frank(agent, folder.path(), "frank",
                       {"--id", "frank", "--number", "0706", "--call", "0705"});
    ASSERT_TRUE(frank.waitForEvent("2 1"));
    ASSERT_TRUE(erin.waitForEvent("2 1"));
    EXPECT_EQ(shape(frank.events()), QStringList({"0 1", "4 1", "1 PCMA", "1 H263", "2 1"}));
    EXPECT_EQ(shape(erin.events()), QStringList({"0 1", "3 0706", "1 PCMA", "1 H263", "2 1"}));
}

// The agent crashes during a call. It can no longer carry a hang-up, so each phone ends the
// call itself (its media links leave) and logs in again, with a new client, once the agent is
// back on its ports.
TEST_F(PhoneCall, AnAgentThatGoesAwayEndsTheCallAndIsLoggedInToAgainWhenBack) {
    ASSERT_TRUE(agent.started());
    ConnectedCall call;
    ASSERT_NO_FATAL_FAILURE(connectCall(call));
    PhoneProcess& bob = *call.bob;
    PhoneProcess& alice = *call.alice;

    agent.kill();
    ASSERT_TRUE(alice.waitForEvent("agent lost", 5000)) << alice.events().join('|').toStdString();
    ASSERT_TRUE(bob.waitForEvent("agent lost", 5000));
    AgentProcess again(agent.address, {}, agent.tcpPort, agent.udpPort);
    ASSERT_TRUE(again.started());
    for (const PhoneProcess* phone : {&alice, &bob}) {
        EXPECT_TRUE(zt::test::waitUntil([&] { return phone->events().count("0 1") == 2; }, 15000))
            << phone->events().join('|').toStdString();
    }
    EXPECT_EQ(shape(alice.events()),
              QStringList({"0 1", "4 1", "1 PCMA", "1 H263", "6 1", "5 1", "agent lost", "0 1"}));
    EXPECT_EQ(shape(bob.events()), QStringList({"0 1", "3 0701", "1 PCMA", "1 H263", "6 1", "5 1",
                                                "agent lost", "0 1"}));
}

// A phone started while no agent listens keeps trying, and is logged in once one does.
TEST_F(PhoneCall, APhoneStartedBeforeTheAgentLogsInOnceItIsUp) {
    ASSERT_TRUE(agent.started());
    agent.kill();  // its ports stay named: the agent started below takes them
    PhoneProcess carol(agent, folder.path(), "carol", {"--id", "carol", "--number", "0703"});
    zt::test::runEvents(2500);  // its first login has failed by now
    EXPECT_TRUE(carol.events().isEmpty());
    AgentProcess late(agent.address, {}, agent.tcpPort, agent.udpPort);
    ASSERT_TRUE(late.started());
    EXPECT_TRUE(carol.waitForEvent("0 1", 15000));
}

}  // namespace

// Two network namespaces joined by a virtual cable, made by the test (needs the right to
// make them; skipped otherwise). Host names resolve to loopback addresses there, as on many
// machines: the addresses announced must still be the ones a peer can reach.
class PhoneCallAcrossNamespaces : public PhoneCall {
  protected:
    void SetUp() override {
        const QString id = QString::number(QCoreApplication::applicationPid());
        a = "zt" + id + "a";
        b = "zt" + id + "b";
        const QString cableA = "zv" + id + "a", cableB = "zv" + id + "b";
        const QList<QStringList> steps = {
            {"netns", "add", a},
            {"netns", "add", b},
            {"link", "add", cableA, "type", "veth", "peer", "name", cableB},
            {"link", "set", cableA, "netns", a},
            {"link", "set", cableB, "netns", b},
            {"-n", a, "addr", "add", "10.77.0.1/24", "dev", cableA},
            {"-n", b, "addr", "add", "10.77.0.2/24", "dev", cableB},
            {"-n", a, "link", "set", cableA, "up"},
            {"-n", b, "link", "set", cableB, "up"},
            {"-n", a, "link", "set", "lo", "up"},
            {"-n", b, "link", "set", "lo", "up"},
        };
        for (const QStringList& step : steps) {
            QProcess ip;
            ip.start("ip", step);
            if (!ip.waitForFinished(5000) || ip.exitCode() != 0) {
                GTEST_SKIP() << "no network namespaces here: ip " << step.join(' ').toStdString();
            }
        }
    }
    void TearDown() override {
        for (const QString& name : {a, b}) {
            QProcess::execute("ip", {"netns", "del", name});
        }
    }
    QString a, b;
};

TEST_F(PhoneCallAcrossNamespaces, EachSideIsAnnouncedAtAnAddressThePeerCanReach) {
    AgentProcess remote("10.77.0.1", zt::test::inNamespace(a));
    ASSERT_TRUE(remote.started());
    PhoneProcess bob(remote, folder.path(), "bob", {"--id", "bob", "--number", "0702", "--answer"},
                     zt::test::inNamespace(a));
    ASSERT_TRUE(bob.waitForEvent("0 1"));
    PhoneProcess alice(remote, folder.path(), "alice",
                       {"--id", "alice", "--number", "0701", "--call", "0702"},
                       zt::test::inNamespace(b));
    ASSERT_TRUE(alice.waitForEvent("5 1"));
    ASSERT_TRUE(bob.waitForEvent("5 1"));
    const QRegularExpression audio("^1 (\\S+) \\d+ PCMA$");
    auto audioAddress = [&](const QStringList& events) {
        for (const QString& line : events) {
            if (const auto m = audio.match(line); m.hasMatch()) {
                return m.captured(1);
            }
        }
        return QString();
    };
    EXPECT_EQ(audioAddress(bob.events()).toStdString(), "10.77.0.2");
    EXPECT_EQ(audioAddress(alice.events()).toStdString(), "10.77.0.1");
}
