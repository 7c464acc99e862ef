// The RTP links on real UDP sockets and the sound threads on GStreamer test devices: what goes
// on the wire (payload types, markers, timestamp increments, chat), the goodbye, a standard
// PCMA sender and receiver on either end, and the playing thread's handling of chat.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>
#include <mutex>

#include "engine/media/rtp_link.h"
#include "engine/media/sound_play.h"
#include "engine/media/sound_record.h"
#include "tone.h"
#include "voice_fixture.h"

using namespace zt::test;

namespace {

// Stands in for the call object: its two switches and the chat texts it was given.
class FakeOwner : public media::CSoundPlay::Owner, public media::CSoundRecord::Owner {
  public:
    std::atomic<bool> remoteSound{true};
    std::atomic<bool> microphone{true};
    bool remoteSoundOn() const override { return remoteSound; }
    bool microphoneSendOn() const override { return microphone; }
    void chatReceived(const std::string& text) override {
        std::lock_guard lock(mutex);
        chats.push_back(text);
    }
    std::vector<std::string> chatTexts() {
        std::lock_guard lock(mutex);
        return chats;
    }

  private:
    std::mutex mutex;
    std::vector<std::string> chats;
};

// A GStreamer pipeline run until destroyed (or until it ends by itself).
class Pipeline {
  public:
    explicit Pipeline(const std::string& description)
        : pipeline_(gst_parse_launch(description.c_str(), nullptr)) {
        if (pipeline_)
            gst_element_set_state(pipeline_, GST_STATE_PLAYING);
    }
    ~Pipeline() {
        if (pipeline_) {
            gst_element_set_state(pipeline_, GST_STATE_NULL);
            gst_object_unref(pipeline_);
        }
    }
    bool ok() const { return pipeline_ != nullptr; }

  private:
    GstElement* pipeline_;
};

class RtpVoice : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ensureApplication(); }
    void TearDown() override {
        qunsetenv("ZINTARO_PHONE_AUDIO_SRC");
        qunsetenv("ZINTARO_PHONE_AUDIO_SINK");
    }
    QString file(const char* name) const { return folder.filePath(QLatin1String(name)); }
    static bool startAndOpen(media::CSoundPlay& player) {
        player.start();
        player.post(media::CSoundPlay::kOpen);
        return waitFor([&] { return player.isOpen(); }, 5000);
    }
    static void useSink(const QString& path) {
        qputenv("ZINTARO_PHONE_AUDIO_SINK",
                ("audioconvert ! audio/x-raw,format=S16LE,rate=8000,channels=1 ! filesink "
                 "location=" +
                 path)
                    .toUtf8());
    }

    QTemporaryDir folder;
    FakeOwner owner;
};

// A link aimed at a raw listener: the listener's port is the link's destination, the link
// binds a port pair of its own.
struct Wire {
    int linkPort = freePortPair();
    int peerPort = freePortPair();
    RtpListener peer{"127.0.0.1", peerPort};
    media::RtpLink link{true};
    Wire(uint8_t payloadType, bool audio = true) : link(audio) {
        link.setLocalPort(linkPort);
        link.setDestination("127.0.0.1", peerPort);
        link.setPayloadType(payloadType);
    }
};

TEST_F(RtpVoice, PacketsCarryTheirTypeMarkerAndTimestampIncrement) {
    struct Send {
        uint8_t payloadType;
        size_t size;
        bool marker;
        uint32_t increment;
    };
    // A G.711 packet, a G.729 frame, a whole 3000-byte picture with its marker.
    const Send sends[] = {
        {8, 160, false, 160}, {18, 10, false, 10}, {34, 3000, true, 3000}, {8, 160, false, 160}};
    Wire wire(8);
    ASSERT_TRUE(wire.peer.ok());
    ASSERT_EQ(wire.link.connect(), 1);
    const std::vector<uint8_t> data(3000, 0x5A);
    std::vector<RtpPacket> got;
    for (const Send& s : sends) {
        ASSERT_EQ(wire.link.send(data.data(), s.size, s.payloadType, s.marker, s.increment), 1);
        RtpPacket p;
        ASSERT_TRUE(wire.peer.next(p));
        EXPECT_EQ(p.payloadType, s.payloadType);
        EXPECT_EQ(p.marker, s.marker);
        EXPECT_EQ(p.payload.size(), s.size);
        got.push_back(p);
    }
    for (size_t i = 1; i < got.size(); ++i) {
        EXPECT_EQ(got[i].timestamp - got[i - 1].timestamp, sends[i - 1].increment) << i;
        EXPECT_EQ(uint16_t(got[i].sequence - got[i - 1].sequence), 1);
    }
}

TEST_F(RtpVoice, AChatOfTwentyCharactersIsOnePacketOf27BytesAndAdvancesTheClockBy27) {
    Wire wire(8);
    ASSERT_EQ(wire.link.connect(), 1);
    media::CSoundRecord recorder(owner);
    EXPECT_EQ(recorder.sendChat("no link, no packet"), 0);
    recorder.setLink(&wire.link);
    ASSERT_EQ(recorder.sendChat("abcdefghijklmnopqrst"), 1);
    ASSERT_EQ(recorder.sendChat("next"), 1);
    RtpPacket chat, next;
    ASSERT_TRUE(wire.peer.next(chat));
    ASSERT_TRUE(wire.peer.next(next));
    EXPECT_EQ(chat.payloadType, 8);
    const std::string expected("[CHAT]abcdefghijklmnopqrst\0", 27);
    EXPECT_EQ(std::string(chat.payload.begin(), chat.payload.end()), expected);
    EXPECT_EQ(next.timestamp - chat.timestamp, 27u);
    recorder.setLink(nullptr);
    EXPECT_EQ(recorder.sendChat("after audio off"), 0);
}

// A chat longer than the packet is cut to 1023 bytes and its NUL, between two characters: the
// Korean syllable the cut would split is left out whole.
TEST_F(RtpVoice, ALongChatIsCutBetweenCharacters) {
    Wire wire(8);
    ASSERT_EQ(wire.link.connect(), 1);
    media::CSoundRecord recorder(owner);
    recorder.setLink(&wire.link);
    std::string korean;
    for (int i = 0; i < 400; ++i) {
        korean += "가";  // three bytes
    }
    const struct {
        std::string text;
        size_t textBytes;  // kept after "[CHAT]"
    } cases[] = {
        {"a" + korean, 1 + 338 * 3},  // 1023 would end two bytes into a syllable
        {korean, 339 * 3},            // 1023 ends between syllables
        {std::string(2000, 'x'), 1017},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(recorder.sendChat(c.text), 1);
        RtpPacket chat;
        ASSERT_TRUE(wire.peer.next(chat));
        const std::string sent(chat.payload.begin(), chat.payload.end());
        EXPECT_EQ(sent, "[CHAT]" + c.text.substr(0, c.textBytes) + std::string(1, '\0'))
            << c.textBytes;
    }
    recorder.setLink(nullptr);
}

TEST_F(RtpVoice, ATakenPortLeavesTheLinkUnconnectedAndSilent) {
    const int port = freePortPair();
    const int taken = bindUdp("127.0.0.1", port);
    ASSERT_GE(taken, 0);
    media::RtpLink link(true);
    link.setLocalAddress("127.0.0.1");
    link.setLocalPort(port);
    link.setDestination("127.0.0.1", freePortPair());
    link.setPayloadType(8);
    EXPECT_EQ(link.connect(), 0);
    EXPECT_FALSE(link.connected());
    const uint8_t byte = 0;
    EXPECT_EQ(link.send(&byte, 1, 8, false, 160), 0);
    close(taken);
    media::RtpLink nowhere(true);
    nowhere.setLocalPort(freePortPair());
    nowhere.setDestination("not an address", 5000);
    EXPECT_EQ(nowhere.connect(), 0);
}

TEST_F(RtpVoice, LeavingSaysGoodbyeAndTheSamePortsConnectAgain) {
    Wire wire(8);
    RtpListener rtcp("127.0.0.1", wire.peerPort + 1);
    ASSERT_EQ(wire.link.connect(), 1);
    const uint8_t sound[160] = {};
    ASSERT_EQ(wire.link.send(sound, sizeof sound, 8, false, 160), 1);
    const auto started = std::chrono::steady_clock::now();
    wire.link.leave();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    // The goodbye: an RTCP compound datagram with a BYE (packet type 203) among its packets.
    bool bye = false;
    std::vector<uint8_t> d;
    while (!bye && rtcp.nextDatagram(d, 2000)) {
        for (size_t at = 0; at + 4 <= d.size() && !bye;
             at += 4 * ((d[at + 2] << 8 | d[at + 3]) + 1)) {
            bye = d[at + 1] == 203;
        }
    }
    EXPECT_TRUE(bye);
    EXPECT_EQ(wire.link.connect(), 1);
    wire.link.leave();
}

// A standard sender: GStreamer's PCMA payloader to the engine's port; the engine plays it.
TEST_F(RtpVoice, AStandardPcmaSenderIsPlayed) {
    const QString played = file("played.raw");
    useSink(played);
    media::CSoundPlay player(owner, 8);
    ASSERT_TRUE(startAndOpen(player));
    media::RtpLink link(true);
    const int port = freePortPair();
    link.setLocalPort(port);
    link.setDestination("127.0.0.1", freePortPair());
    link.setPayloadType(8);
    link.setReceiver(&player);
    ASSERT_EQ(link.connect(), 1);
    {
        Pipeline sender(
            "audiotestsrc freq=440 num-buffers=25 samplesperbuffer=160 is-live=true ! "
            "audio/x-raw,rate=8000,channels=1 ! alawenc ! rtppcmapay ! udpsink "
            "host=127.0.0.1 port=" +
            std::to_string(port));
        ASSERT_TRUE(sender.ok());
        QThread::msleep(1500);
    }
    link.leave();
    player.quitAndWait();
    const auto samples = readSamples(played);
    EXPECT_EQ(samples.size(), 4000u);  // every packet played, once
    EXPECT_EQ(dominantFrequency(samples), 440);
}

// A burst from the link (a second of sound at once) to a sink that is not a sound card: nothing
// is dropped as late, every payload is played once and in order.
TEST_F(RtpVoice, ABurstToAFileSinkIsPlayedWhole) {
    const QString played = file("burst.raw");
    useSink(played);
    media::CSoundPlay player(owner, 8);
    ASSERT_TRUE(startAndOpen(player));
    for (int i = 0; i < 50; ++i) {
        const std::vector<uint8_t> payload(160, uint8_t(i % 2 ? 0xD5 : 0x2A));  // A-law
        player.onRtpPayload(8, payload.data(), payload.size());
    }
    player.post(media::CSoundPlay::kClose);
    player.quitAndWait();
    const auto samples = readSamples(played);
    ASSERT_EQ(samples.size(), 8000u);
    for (size_t i = 0; i < samples.size(); i += 160) {
        EXPECT_EQ(samples[i] > 0, (i / 160) % 2 == 1) << "packet " << i / 160;
    }
}

// A standard receiver: the engine's microphone (a 660 Hz test source) into GStreamer's PCMA
// depayloader and decoder.
TEST_F(RtpVoice, AStandardPcmaReceiverDecodesTheEnginesPackets) {
    qputenv("ZINTARO_PHONE_AUDIO_SRC", "audiotestsrc freq=660 is-live=true");
    const QString heard = file("heard.raw");
    const int port = freePortPair();
    Pipeline receiver("udpsrc address=127.0.0.1 port=" + std::to_string(port) +
                      " caps=\"application/x-rtp,media=audio,clock-rate=8000,encoding-name=PCMA,"
                      "payload=8\" ! rtppcmadepay ! alawdec ! filesink location=" +
                      heard.toStdString());
    ASSERT_TRUE(receiver.ok());
    media::RtpLink link(true);
    link.setLocalPort(freePortPair());
    link.setDestination("127.0.0.1", port);
    link.setPayloadType(8);
    ASSERT_EQ(link.connect(), 1);
    media::CSoundRecord recorder(owner);
    recorder.setLink(&link);
    recorder.start();
    recorder.post(media::CSoundRecord::kStart, 8);
    ASSERT_TRUE(waitFor([&] { return readSamples(heard).size() > 8000; }, 5000));
    recorder.quitAndWait();
    recorder.setLink(nullptr);
    link.leave();
    EXPECT_EQ(dominantFrequency(readSamples(heard)), 660);
}

TEST_F(RtpVoice, WithTheMicrophoneOffBuffersCycleButNothingIsSent) {
    qputenv("ZINTARO_PHONE_AUDIO_SRC", "audiotestsrc freq=660 is-live=true");
    Wire wire(8);
    ASSERT_EQ(wire.link.connect(), 1);
    owner.microphone = false;
    media::CSoundRecord recorder(owner);
    recorder.setLink(&wire.link);
    recorder.start();
    recorder.post(media::CSoundRecord::kStart, 8);
    RtpPacket p;
    EXPECT_FALSE(wire.peer.next(p, 600));
    owner.microphone = true;
    ASSERT_TRUE(wire.peer.next(p, 3000));
    EXPECT_EQ(p.payload.size(), 160u);
    recorder.post(media::CSoundRecord::kStop);
    recorder.post(media::CSoundRecord::kStart, 18);  // G.729: 10-byte frames
    bool g729 = false;
    for (int i = 0; i < 100 && !g729 && wire.peer.next(p, 3000); ++i) {
        g729 = p.payloadType == 18 && p.payload.size() == 10;
    }
    EXPECT_TRUE(g729);
    recorder.quitAndWait();
}

TEST_F(RtpVoice, ChatIsNeverPlayedAndReachesTheHostEvenWithRemoteSoundOff) {
    const QString played = file("chat.raw");
    useSink(played);
    media::CSoundPlay player(owner, 8);
    player.start();
    const std::string chat("[CHAT]hello\0", 12);
    const QByteArray chatBytes(chat.data(), qsizetype(chat.size()));
    // Closed device: dropped, chat included.
    player.post(media::CSoundPlay::kG711, 8, chatBytes);
    player.post(media::CSoundPlay::kOpen);
    ASSERT_TRUE(waitFor([&] { return player.isOpen(); }, 5000));
    player.post(media::CSoundPlay::kG711, 8, chatBytes);
    owner.remoteSound = false;
    player.post(media::CSoundPlay::kG711, 8, QByteArray("[CHAT]quiet"));    // no NUL sent
    player.post(media::CSoundPlay::kG711, 8, QByteArray(160, char(0xAA)));  // not played
    ASSERT_TRUE(waitFor([&] { return owner.chatTexts().size() == 2; }, 3000));
    player.quitAndWait();
    EXPECT_EQ(owner.chatTexts(), (std::vector<std::string>{"hello", "quiet"}));
    EXPECT_TRUE(readSamples(played).empty());
}

}  // namespace
