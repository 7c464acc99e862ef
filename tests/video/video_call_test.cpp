// A video call between two zt-phone processes through zt-agent, the phones on two loopback
// addresses with the same media ports, each with a test-pattern camera of one colour. Each
// phone's remote snapshot (asked 3 s after the call connects) must be a BMP file showing the
// other phone's colour.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include "tests/phone/phone_processes.h"

using zt::test::AgentProcess;
using zt::test::PhoneProcess;

namespace {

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

TEST(VideoCall, EachPhonesRemoteSnapshotShowsTheOthersCamera) {
    static int argc = 1;
    static char name[] = "test_video_phone_call";
    static char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    AgentProcess agent;
    ASSERT_TRUE(agent.started());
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

}  // namespace
