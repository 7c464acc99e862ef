// A video call between two zt-phone processes through zt-agent, the phones on two loopback
// addresses with the same media ports, each with a test-pattern camera of one colour. Each
// phone's remote snapshot (asked 3 s after the call connects) must be a BMP file showing the
// other phone's colour. And a ringing phone sends nothing of its camera or microphone before it
// answers.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <optional>
#include <string>
#include <vector>

#include "engine/agent/agent_frame.h"
#include "engine/agent/frame_reassembler.h"
#include "tests/engine/udp_test_socket.h"
#include "tests/phone/agent_frames.h"
#include "tests/phone/phone_processes.h"

using zt::test::AgentProcess;
using zt::test::bindUdp;
using zt::test::PhoneProcess;

namespace {

using agent::AgentFrame;
using agent::Field;
using agent::FrameType;

int sharedMediaBase() {
    return 31000 + int(QCoreApplication::applicationPid() % 1000) * 16;
}

void useCamera(const char* pattern) {
    qputenv("ZINTARO_PHONE_CAMERA", QByteArray("videotestsrc is-live=true pattern=") + pattern +
                                        " ! video/x-raw,width=320,height=240,framerate=30/1");
    qputenv("ZINTARO_PHONE_AUDIO_SRC", "audiotestsrc is-live=true");
    qputenv("ZINTARO_PHONE_AUDIO_SINK", "fakesink sync=true");
}

// The one snapshot in `folder`, once it is whole.
QImage snapshotIn(const QString& folder) {
    for (int i = 0; i < 150; ++i) {
        const QStringList files = QDir(folder).entryList({"cap_*.bmp"}, QDir::Files);
        if (!files.isEmpty() && QFileInfo(folder + "/" + files[0]).size() == 54 + 76032) {
            return QImage(folder + "/" + files[0]);
        }
        QThread::msleep(100);
    }
    return {};
}

// Each call test runs in a Qt application of its own, with a folder and an agent server.
class VideoCall : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(agent.started()); }

    static inline int argc = 1;
    static inline char name[] = "test_video_phone_call";
    static inline char* argv[] = {name, nullptr};
    QCoreApplication app{argc, argv};
    QTemporaryDir folder;
    AgentProcess agent;
};

TEST_F(VideoCall, EachPhonesRemoteSnapshotShowsTheOthersCamera) {
    const QString base = QString::number(sharedMediaBase());
    QDir(folder.path()).mkpath("shots-bob");
    QDir(folder.path()).mkpath("shots-alice");

    useCamera("blue");
    PhoneProcess bob(
        agent, folder.path(), "bob",
        {"--id", "bob", "--number", "0702", "--answer", "--local-ip", "127.0.0.3", "--media-port",
         base, "--snapshot", "remote", "--snapshot-dir", folder.filePath("shots-bob")});
    ASSERT_TRUE(bob.waitForEvent("0 1"));
    useCamera("red");
    PhoneProcess alice(agent, folder.path(), "alice",
                       {"--id", "alice", "--number", "0701", "--call", "0702", "--local-ip",
                        "127.0.0.2", "--media-port", base, "--snapshot", "remote", "--snapshot-dir",
                        folder.filePath("shots-alice"), "--hangup-after", "8"});
    ASSERT_TRUE(alice.waitForEvent("5 1"));
    ASSERT_TRUE(alice.waitForEvent("snapshot 2", 8000)) << alice.events().join('|').toStdString();
    ASSERT_TRUE(bob.waitForEvent("snapshot 2", 8000)) << bob.events().join('|').toStdString();

    struct Side {
        const char* who;
        QString folder;
        QColor expected;
    };
    const Side sides[] = {{"alice sees bob's blue", folder.filePath("shots-alice"), Qt::blue},
                          {"bob sees alice's red", folder.filePath("shots-bob"), Qt::red}};
    for (const Side& s : sides) {
        const QImage shot = snapshotIn(s.folder);
        ASSERT_EQ(shot.size(), QSize(176, 144)) << s.who;
        const QColor centre = shot.pixelColor(88, 72);
        EXPECT_NEAR(centre.red(), s.expected.red(), 40) << s.who;
        EXPECT_NEAR(centre.green(), s.expected.green(), 40) << s.who;
        EXPECT_NEAR(centre.blue(), s.expected.blue(), 40) << s.who;
    }
    ASSERT_TRUE(alice.waitForEvent("2 1", 15000));
}

// Datagrams arriving on any of `fds` within `ms`.
int datagramsWithin(const std::vector<int>& fds, int ms) {
    std::vector<pollfd> polls;
    for (int fd : fds) {
        polls.push_back({fd, POLLIN, 0});
    }
    int count = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (poll(polls.data(), polls.size(), int(ms - clock.elapsed())) <= 0) {
            break;
        }
        for (const pollfd& p : polls) {
            char bytes[70000];
            if (p.revents & POLLIN && recv(p.fd, bytes, sizeof bytes, 0) >= 0) {
                ++count;
            }
        }
    }
    return count;
}

// A caller made of raw agent frames over TCP: logs in announcing its media at 127.0.0.2 on
// `mediaPort` (audio RTP; video two above) and dials. The media are the test's own sockets.
class RawCaller {
  public:
    RawCaller(int agentPort, int mediaPort) : mediaPort_(mediaPort) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(agentPort));
        inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            return;
        }
        AgentFrame login(FrameType::Login);
        login.set(Field::UserId, "raw-caller");
        login.set(Field::PhoneNumber, "0709");
        fillMedia(login);
        send(login);
        if (const auto response = next(FrameType::LoginResponse)) {
            token_ = response->get(Field::Token);
        }
    }
    ~RawCaller() { close(fd_); }
    bool loggedIn() const { return !token_.empty(); }

    void dial(const std::string& number) {
        AgentFrame call(FrameType::MakeCall);
        call.set(Field::CalledNumber, number);
        call.set(Field::PhoneNumber, "0709");
        call.set(Field::Token, token_);
        fillMedia(call);
        send(call);
    }

  private:
    void fillMedia(AgentFrame& frame) const {
        frame.set(Field::AudioRtpAddress, "127.0.0.2");
        frame.set(Field::AudioRtpPort, mediaPort_);
        frame.set(Field::AudioRtcpAddress, "127.0.0.2");
        frame.set(Field::AudioRtcpPort, mediaPort_ + 1);
    }
    void send(const AgentFrame& frame) {
        ::send(fd_, frame.bytes().data(), frame.bytes().size(), MSG_NOSIGNAL);
    }
    std::optional<AgentFrame> next(FrameType type) {
        return zt::test::nextFrame(fd_, reassembler_, type, 5000);
    }

    int fd_ = -1;
    int mediaPort_;
    std::string token_;
    agent::FrameReassembler reassembler_;
};

// The callee is told the caller's media while it rings; its camera and microphone must reach
// the caller only after it answers.
TEST_F(VideoCall, ARingingPhoneSendsNoPictureOrSoundBeforeItAnswers) {
    useCamera("blue");
    struct Case {
        const char* what;
        bool answer;
        bool mediaExpected;
    };
    const Case cases[] = {{"ringing", false, false}, {"answered", true, true}};
    int base = sharedMediaBase() + 4;
    for (const Case& c : cases) {
        base += 4;
        const int audio = bindUdp("127.0.0.2", base), video = bindUdp("127.0.0.2", base + 2);
        ASSERT_TRUE(audio >= 0 && video >= 0) << c.what;
        QStringList arguments = {"--id",       "bob",       "--number",     "0702",
                                 "--local-ip", "127.0.0.3", "--media-port", QString::number(base)};
        if (c.answer) {
            arguments << "--answer";
        }
        PhoneProcess bob(agent, folder.path(), QString("bob-") + c.what, arguments);
        ASSERT_TRUE(bob.waitForEvent("0 1")) << c.what;
        RawCaller caller(agent.tcpPort, base);
        ASSERT_TRUE(caller.loggedIn()) << c.what;
        caller.dial("0702");
        ASSERT_TRUE(bob.waitForEvent(QString("1 127.0.0.2 %1 H263").arg(base + 2))) << c.what;
        const int datagrams = datagramsWithin({audio, video}, 2500);
        EXPECT_EQ(datagrams > 0, c.mediaExpected) << c.what << ": " << datagrams << " datagrams";
        close(audio);
        close(video);
    }
}

}  // namespace
