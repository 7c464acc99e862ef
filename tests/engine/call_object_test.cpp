// The call object's rules, one object against raw peers on loopback: the object binds
// 127.0.0.1 and its peer is 127.0.0.2 on the same port, as two engines on two addresses are.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <thread>

#include "engine/api/call_object.h"
#include "engine/api/morvapt.h"
#include "engine/media/g711.h"
#include "engine/media/local_address.h"
#include "platform/message.h"
#include "tone.h"
#include "voice_fixture.h"

using api::CallObject;
using namespace zt::test;

namespace {

// The host window: keeps the chat texts it is sent.
class Host : public QWidget, public platform::MessageTarget {
  public:
    // Copies of each chat text the object posted, in arrival order.
    std::vector<std::string> chats;
    // For the chat message wParam points to the text, which is copied at once; other messages are
    // ignored.
    intptr_t onMessage(const platform::Message& m) override {
        if (m.number == MORVAPT_WM_CHAT_TEXT) {
            chats.emplace_back(reinterpret_cast<const char*>(m.wParam));
        }
        return 0;
    }
};

// Sends RTP datagrams (payload type 8) from 127.0.0.2 to the object's port.
class Peer {
  public:
    explicit Peer(int port) : fd_(bindUdp("127.0.0.2", 0)), port_(port) {}
    ~Peer() { close(fd_); }
    void send(const std::string& payload) {
        // A 12-byte RTP header: 0x80 is version 2 with no padding, extension or CSRC; byte 1 is
        // payload type 8 with the marker clear; then the big-endian sequence number, a timestamp
        // of sequence × 160 and a fixed SSRC. For example, sequence 3 gives timestamp 480.
        std::string packet(12, '\0');
        packet[0] = char(0x80);
        packet[1] = 8;
        packet[2] = char(sequence_ >> 8);
        packet[3] = char(sequence_ & 0xFF);
        const uint32_t ts = sequence_ * 160u;
        packet[4] = char(ts >> 24), packet[5] = char(ts >> 16), packet[6] = char(ts >> 8);
        packet[7] = char(ts);
        packet[8] = 0x12, packet[9] = 0x34, packet[10] = 0x56, packet[11] = 0x78;
        // The sequence starts at 1 and wraps as a 16-bit value.
        ++sequence_;
        packet += payload;
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(uint16_t(port_));
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        sendto(fd_, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    // Encodes 160 A-law samples per packet from one continuous sine, so 50 packets carry 8000
    // samples, one second at the 8000 Hz rate the sink is set to.
    void sendTone(double hz, int packets) {
        const auto pcm = sine(hz, 160 * packets);
        for (int i = 0; i < packets; ++i) {
            std::string payload(160, '\0');
            for (int k = 0; k < 160; ++k) {
                payload[size_t(k)] = char(media::g711::alawFromLinear(pcm[size_t(i * 160 + k)]));
            }
            send(payload);
        }
    }

  private:
    int fd_;
    int port_;
    uint16_t sequence_ = 1;
};

class Call : public ::testing::Test {
  protected:
    // One QApplication serves the whole suite; argc and argv are static because Qt keeps
    // references to them. The local media address is set before any object exists.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_engine_call_object";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        gst_init(nullptr, nullptr);
        media::setLocalMediaAddress("127.0.0.1");
    }
    void SetUp() override {
        played = folder.filePath("played.raw");
        // The source plays a 660 Hz test tone, and the sink writes 8 kHz mono 16-bit samples to
        // played.raw in a fresh temporary folder, so a test can read back what the object played;
        // both are set before the object is created.
        qputenv("ZINTARO_PHONE_AUDIO_SRC", "audiotestsrc freq=660 is-live=true");
        qputenv("ZINTARO_PHONE_AUDIO_SINK",
                ("audioconvert ! audio/x-raw,format=S16LE,rate=8000,channels=1 ! filesink "
                 "buffer-mode=unbuffered "
                 "location=" +
                 played)
                    .toUtf8());
        call = new CallObject(&host, 7);
        call->setConfiguration(&host, "", "");
        call->initialize(0);
    }
    void TearDown() override { delete call; }
    // Connects to 127.0.0.2 on fresh ports; the returned listener is the peer's audio port.
    std::unique_ptr<RtpListener> connect() {
        // Fresh port pairs for audio and video. The listener is opened on the audio port before
        // rtpConnect, so the object's first packets are caught; rtpConnect takes the video port
        // before the audio port.
        audio = freePortPair("127.0.0.2");
        video = freePortPair("127.0.0.2");
        auto peer = std::make_unique<RtpListener>("127.0.0.2", audio);
        call->rtpConnect("127.0.0.2", "peer", "", video, audio);
        return peer;
    }

    QTemporaryDir folder;
    QString played;
    Host host;
    CallObject* call = nullptr;
    int audio = 0, video = 0;
};

TEST_F(Call, VideoSwitchesOnceAndOffOnce) {
    // videoOnOff returns 1 only when it changes the local video: the first 1 switches it on, and a
    // repeat, a 0 while off or a 2 at the start returns 0.
    EXPECT_EQ(call->videoOnOff(0), 0);
    EXPECT_EQ(call->videoOnOff(2), 0);
    EXPECT_EQ(call->videoOnOff(1), 1);
    EXPECT_EQ(call->videoOnOff(1), 0);
    EXPECT_TRUE(call->buttonState(CallObject::kLocalVideo));
    EXPECT_EQ(call->videoOnOff(0), 1);
    EXPECT_FALSE(call->buttonState(CallObject::kLocalVideo));
}

TEST_F(Call, AConnectWithoutRemoteAddressOnlyPreviews) {
    // An empty remote address starts the local video preview but connects neither link; a chat is
    // still accepted.
    call->rtpConnect("", "nobody", "", 0, 0);
    EXPECT_TRUE(call->videoOn());
    EXPECT_FALSE(call->audioOn());
    EXPECT_FALSE(call->audioLink()->connected());
    EXPECT_FALSE(call->videoLink()->connected());
    EXPECT_EQ(call->sendChatPacket("nobody hears this"), 1);
}

TEST_F(Call, PortsZeroKeepThePreviousCallsPorts) {
    // setRemoteInfo takes the video port, then the audio port. The ports are static, so a zero
    // keeps the previous value: 41002 and 41000, then 0 and 0 keep both, then 0 and 43000 change
    // only the audio port.
    call->setRemoteInfo("127.0.0.2", "", "", 41002, 41000);
    call->setRemoteInfo("127.0.0.3", "", "", 0, 0);
    EXPECT_EQ(CallObject::audioPort(), 41000);
    EXPECT_EQ(CallObject::videoPort(), 41002);
    call->setRemoteInfo("127.0.0.3", "", "", 0, 43000);
    EXPECT_EQ(CallObject::audioPort(), 43000);
    EXPECT_EQ(CallObject::videoPort(), 41002);
}

TEST_F(Call, FrameRatesOutsideFiveToThirtyChangeNothing) {
    const struct {
        int fps, timerMs, rate;
    } cases[] = {{4, 0, 5}, {31, 0, 5}, {30, 33, 30}, {5, 200, 5}, {0, 200, 5}};
    for (const auto& c : cases) {
        call->setRemoteVideoFrame(c.fps);
        EXPECT_EQ(call->frameTimerMs(), c.timerMs) << c.fps;
        EXPECT_EQ(call->frameRate(), c.rate) << c.fps;
    }
}

TEST_F(Call, MicrophoneOffStopsSendingButThePeerIsStillPlayed) {
    auto peer = connect();
    ASSERT_TRUE(call->audioLink()->connected());
    RtpPacket p;
    ASSERT_TRUE(peer->next(p));
    EXPECT_EQ(p.payloadType, 8);
    // audioOnOff(2) turns the microphone off.
    EXPECT_EQ(call->audioOnOff(2), 1);
    EXPECT_FALSE(call->buttonState(CallObject::kMicrophone));
    while (peer->next(p, 300)) {  // what was in flight
    }
    Peer sender(audio);
    // The peer sends 50 packets of 440 Hz; with the microphone off the object sends nothing back,
    // yet 8000 samples reach the capture file.
    sender.sendTone(440, 50);
    EXPECT_FALSE(peer->next(p, 500));
    ASSERT_TRUE(waitFor([&] { return readSamples(played).size() >= 8000; }, 5000))
        << readSamples(played).size();
    // audioOnOff(3) turns the microphone on again, and packets resume.
    EXPECT_EQ(call->audioOnOff(3), 1);
    EXPECT_TRUE(peer->next(p));
    call->rtpDisconnect();
    // 440 Hz, not the object's own 660 Hz source, shows that the capture holds the peer's sound.
    EXPECT_EQ(dominantFrequency(readSamples(played)), 440);
}

TEST_F(Call, ChatReachesTheHostAndIsNeverPlayed) {
    auto peer = connect();
    Peer sender(audio);
    // 18 bytes: the "[CHAT]" marker, the text and its terminating NUL.
    sender.send(std::string("[CHAT]hello there\0", 18));
    ASSERT_TRUE(waitFor([&] { return host.chats.size() == 1; }, 5000));
    EXPECT_EQ(host.chats[0], "hello there");
    call->rtpDisconnect();
    // An empty capture shows that the chat packet was not decoded as audio.
    EXPECT_TRUE(readSamples(played).empty());
    // Audio off: the chat is accepted and nothing goes out.
    EXPECT_EQ(call->sendChatPacket("after the call"), 1);
    RtpPacket p;
    // rfind with position 0 tests for a "[CHAT]" prefix; no such packet may arrive after the
    // disconnect.
    while (peer->next(p, 200)) {
        EXPECT_NE(std::string(p.payload.begin(), p.payload.end()).rfind("[CHAT]", 0), 0u);
    }
}

TEST_F(Call, DisconnectSaysGoodbyeAndTogglesRemotePictureAndSound) {
    auto peer = connect();
    // RTCP is received on the port after the audio port.
    RtpListener audioRtcp("127.0.0.2", audio + 1);
    call->sendRtpVideoOnOff();  // the user hides the remote picture during the call
    EXPECT_FALSE(call->remotePictureShown());
    call->rtpDisconnect();
    bool bye = false;  // an RTCP compound datagram with a BYE (203) among its packets
    std::vector<uint8_t> d;
    while (!bye && audioRtcp.nextDatagram(d, 2000)) {
        // Walks each compound datagram. Byte 1 of an RTCP packet is its type, and bytes 2 and 3
        // hold its length in 32-bit words minus one, so the next packet starts 4 × (length + 1)
        // bytes on; a length of 6 means 28 bytes.
        for (size_t at = 0; at + 4 <= d.size() && !bye;
             at += 4 * ((d[at + 2] << 8 | d[at + 3]) + 1)) {
            bye = d[at + 1] == 203;
        }
    }
    EXPECT_TRUE(bye);
    // Disconnecting shows the remote picture again although the user hid it.
    EXPECT_TRUE(call->remotePictureShown());
    EXPECT_FALSE(call->remoteSoundOn());  // left on during the call: ends off
    EXPECT_FALSE(call->audioLink()->connected());
}

TEST_F(Call, FinalizeRunsOnceAndLeavesTheExportsInert) {
    auto peer = connect();
    // A volume of 32768 reads back unchanged.
    EXPECT_EQ(call->audioSetVolume(1, 32768), 1);
    EXPECT_EQ(call->audioGetVolume(1), 32768);
    EXPECT_EQ(call->audioSetVolume(0, 0), 1);
    EXPECT_EQ(call->audioGetVolume(0), 0);
    // finalize returns 0 the first time and 1 after that. Afterwards chat returns 0, volume -1 and
    // setDevice 0, and the device list is empty at its first entry.
    EXPECT_EQ(call->finalize(), 0);
    EXPECT_EQ(call->finalize(), 1);
    EXPECT_EQ(call->sendChatPacket("gone"), 0);
    EXPECT_EQ(call->audioGetVolume(1), -1);
    EXPECT_EQ(call->audioSetDevice(0, "USB"), 0);
    EXPECT_EQ(call->audioDevices(0)[0], nullptr);
}

// Stop, finalize and delete while packets pour in and chat goes out: nothing may touch a link,
// a thread or the object after it is gone.
TEST_F(Call, DeletingInTheMiddleOfACallIsSafe) {
    // Four rounds: odd rounds switch audio with 0 and even rounds finalize before deleting.
    for (int round = 0; round < 4; ++round) {
        auto peer = connect();
        std::atomic<bool> pouring{true};
        // The flood thread sends a chat packet and one tone packet per loop until pouring is
        // cleared. That happens only after delete, so datagrams keep arriving while the object is
        // destroyed.
        std::thread flood([&] {
            Peer sender(audio);
            while (pouring) {
                sender.send(std::string("[CHAT]x\0", 8));
                sender.sendTone(440, 1);
            }
        });
        // Chat goes out and queued events run while packets arrive.
        for (int i = 0; i < 20; ++i) {
            call->sendChatPacket("ping");
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        round % 2 ? call->audioOnOff(0) : call->finalize();
        delete call;
        call = nullptr;
        pouring = false;
        // Joined before the next round, so the thread's Peer and its socket are gone.
        flood.join();
        QCoreApplication::processEvents();
        // A new object set up as in SetUp, so the next round and TearDown each have one.
        call = new CallObject(&host, 7);
        call->setConfiguration(&host, "", "");
        call->initialize(0);
    }
}

}  // namespace
