// A voice call between two zt-phone processes through zt-agent, the phones on two loopback
// addresses with the same media ports, as two machines would be. Each phone's microphone is a
// test tone and its speaker a file: A's 440 Hz must be what B played and B's 660 Hz what A
// played; A's chat line reaches B; A's microphone switched off stops what B hears while A
// still hears B; the hang-up ends the media on both sides.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>

#include "../engine/tone.h"
#include "phone_processes.h"

using zt::test::AgentProcess;
using zt::test::PhoneProcess;

namespace {

size_t samplesIn(const QString& path) {
    return size_t(QFile(path).size() / 2);
}

std::vector<int16_t> samplesOf(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray b = f.readAll();
    std::vector<int16_t> out(size_t(b.size()) / 2);
    if (!out.empty()) {
        memcpy(out.data(), b.constData(), out.size() * 2);
    }
    return out;
}

// The phone's devices: a tone as microphone, a file of 8 kHz 16-bit samples as speaker.
void useDevices(int hz, const QString& speakerFile) {
    qputenv("ZINTARO_PHONE_AUDIO_SRC",
            QByteArray("audiotestsrc is-live=true freq=") + QByteArray::number(hz));
    qputenv("ZINTARO_PHONE_AUDIO_SINK",
            ("audioconvert ! audio/x-raw,format=S16LE,rate=8000,channels=1 ! filesink "
             "buffer-mode=unbuffered location=" +
             speakerFile)
                .toUtf8());
}

class VoiceCall : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_phone_voice_call";
        static char* argv[] = {name, nullptr};
        app = new QCoreApplication(argc, argv);
    }
    static void TearDownTestSuite() { delete app; }
    static inline QCoreApplication* app = nullptr;

    QTemporaryDir folder;
    AgentProcess agent;
};

// Both phones use the same ports (the engine binds the port it sends to), each on its address.
// The four ports from the base must be free on every address (a wildcard bind elsewhere would
// take them from ours).
int sharedMediaBase() {
    for (int base = 30000 + int(QCoreApplication::applicationPid() % 1000) * 16; base < 60000;
         base += 4) {
        bool free = true;
        for (int port = base; port < base + 4 && free; ++port) {
            QUdpSocket probe;
            free = probe.bind(QHostAddress::AnyIPv4, quint16(port));
        }
        if (free) {
            return base;
        }
    }
    return 0;
}

TEST_F(VoiceCall, TwoPhonesHearEachOtherChatAndHangUp) {
    ASSERT_TRUE(agent.started());
    const QString heardAtA = folder.filePath("a.raw"), heardAtB = folder.filePath("b.raw");
    const QString base = QString::number(sharedMediaBase());
    useDevices(660, heardAtB);
    PhoneProcess bob(agent, folder.path(), "bob",
                     {"--id", "bob", "--number", "0702", "--answer", "--local-ip", "127.0.0.3",
                      "--media-port", base, "--vpn-info"});
    ASSERT_TRUE(bob.waitForEvent("0 1"));
    useDevices(440, heardAtA);
    PhoneProcess alice(agent, folder.path(), "alice",
                       {"--id", "alice", "--number", "0701", "--call", "0702", "--local-ip",
                        "127.0.0.2", "--media-port", base, "--vpn-info", "--chat", "안녕하세요 bob",
                        "--mic-off-after", "3", "--hangup-after", "6"});
    ASSERT_TRUE(alice.waitForEvent("5 1"));
    // Each side is told the other's own address (learnt from its VPN_INFO datagrams).
    EXPECT_TRUE(alice.events().contains("1 127.0.0.3 " + base + " PCMA"))
        << alice.events().join('|').toStdString();
    EXPECT_TRUE(bob.events().contains("1 127.0.0.2 " + base + " PCMA"))
        << bob.events().join('|').toStdString();
    ASSERT_TRUE(bob.waitForEvent("chat 안녕하세요 bob", 8000))
        << bob.events().join('|').toStdString();

    // Microphone off at A: B's file stops growing while A's goes on.
    bool quietAtB = false;
    for (int i = 0; i < 20 && !quietAtB; ++i) {
        const size_t a0 = samplesIn(heardAtA), b0 = samplesIn(heardAtB);
        QThread::msleep(500);
        quietAtB = samplesIn(heardAtB) - b0 < 160 && samplesIn(heardAtA) - a0 > 2000;
    }
    EXPECT_TRUE(quietAtB);

    ASSERT_TRUE(alice.waitForEvent("2 1"));
    ASSERT_TRUE(bob.waitForEvent("2 1"));
    QThread::msleep(700);
    const size_t a1 = samplesIn(heardAtA), b1 = samplesIn(heardAtB);
    QThread::msleep(700);
    EXPECT_EQ(samplesIn(heardAtA), a1) << "A still plays after the hang-up";
    EXPECT_EQ(samplesIn(heardAtB), b1) << "B still plays after the hang-up";

    const auto atA = samplesOf(heardAtA), atB = samplesOf(heardAtB);
    EXPECT_GT(atB.size(), 8000u);
    EXPECT_GT(atA.size(), 16000u);
    EXPECT_EQ(zt::test::dominantFrequency(atB), 440);
    EXPECT_EQ(zt::test::dominantFrequency(atA), 660);
}

}  // namespace
