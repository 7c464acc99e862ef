// The call object's pictures against a raw peer on loopback (the object binds 127.0.0.1, its
// peer is 127.0.0.2 on the same port): what goes on the wire, what is decoded and shown, the
// cam window's zoom and snapshot buttons, with a test-pattern camera or none.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "engine/api/call_object.h"
#include "engine/api/morvapt.h"
#include "engine/cam/cam_button.h"
#include "engine/media/local_address.h"
#include "engine/media/video/h263_decoder.h"
#include "engine/media/video/h263_encoder.h"
#include "platform/message.h"
#include "platform/message_box.h"
#include "video_picture.h"
#include "voice_fixture.h"

using api::CallObject;
using namespace zt::test;

namespace {

// A live test pattern at 30 frames a second stands in for a camera. The second pipeline names a
// device path that does not exist, so no camera is found.
constexpr const char* kCamera = "videotestsrc is-live=true ! video/x-raw,framerate=30/1";
constexpr const char* kNoCamera = "v4l2src device=/dev/zintaro-no-such-camera";

// The host window: keeps the zoom sides it is sent.
class Host : public QWidget, public platform::MessageTarget {
  public:
    // Keeps the wParam of every zoom-side message in arrival order. Every other message is ignored
    // and answered with 0.
    std::vector<uintptr_t> zoomSides;
    intptr_t onMessage(const platform::Message& m) override {
        if (m.number == MORVAPT_WM_ZOOM_SIDE) {
            zoomSides.push_back(m.wParam);
        }
        return 0;
    }
};

// Sends H.263 pictures as RTP (payload type 34) from 127.0.0.2 to the object's video port.
void sendPicture(int port, const std::vector<uint8_t>& payload) {
    // The sequence number is static, so it keeps rising across calls and tests and wraps at 65535.
    static uint16_t sequence = 1;
    // The header is 12 bytes. 0x80 is RTP version 2 with no padding, extension or CSRC. The second
    // byte sets the marker bit together with payload type 34. Bytes 2 and 3 hold the sequence
    // number high byte first. The timestamp bytes stay zero, and bytes 8 and 11 of the SSRC are
    // set.
    std::vector<uint8_t> packet(12, 0);
    packet[0] = 0x80;
    packet[1] = 0x80 | 34;
    packet[2] = uint8_t(sequence >> 8);
    packet[3] = uint8_t(sequence);
    packet[8] = 0x12, packet[11] = 0x78;
    ++sequence;
    packet.insert(packet.end(), payload.begin(), payload.end());
    const int fd = bindUdp("127.0.0.2", 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(uint16_t(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    sendto(fd, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    close(fd);
}

// The bands picture is converted to YUV with the colour tables and encoded as one H.263 picture.
// This gives a payload the object's decoder accepts.
std::vector<uint8_t> codedBands() {
    media::video::ColourTables tables;
    media::video::YuvPicture yuv;
    const auto bands = bandsPicture();
    tables.toYuv(bands.data(), yuv);
    media::video::H263Encoder encoder;
    const auto coded = encoder.encode(yuv);
    return {coded.begin(), coded.end()};
}

QStringList snapshotFiles(const QString& folder) {
    return QDir(folder).entryList({"cap_*.bmp"}, QDir::Files);
}

class CallVideo : public ::testing::Test {
  protected:
    // One QApplication serves the whole suite. argc and argv are static because QApplication keeps
    // referring to them. The environment variables give the phone audio a test source and a fake
    // sink.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_video_call";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        gst_init(nullptr, nullptr);
        media::setLocalMediaAddress("127.0.0.1");
        qputenv("ZINTARO_PHONE_AUDIO_SRC", "audiotestsrc is-live=true");
        qputenv("ZINTARO_PHONE_AUDIO_SINK", "fakesink sync=true");
    }
    // The camera pipeline is chosen through the environment before the object is created. The
    // working folder is changed before initialize.
    void start(const char* camera) {
        qputenv("ZINTARO_PHONE_CAMERA", camera);
        call = new CallObject(&host, 7);
        call->resize(186, 360);
        call->setConfiguration(&host, ZT_DIST_DIR, snapshots.path());
        QDir::setCurrent(work.path());  // decoder.log goes here
        call->initialize(0);
    }
    // Video on toward 127.0.0.2 on a fresh port; the returned listener is the peer's video port.
    std::unique_ptr<RtpListener> connectVideo() {
        videoPort = freePortPair("127.0.0.2");
        auto peer = std::make_unique<RtpListener>("127.0.0.2", videoPort);
        call->setRemoteInfo("127.0.0.2", "peer", "", videoPort, 0);
        call->videoOnOff(1);
        return peer;
    }
    void TearDown() override { delete call; }

    QTemporaryDir snapshots, work;
    Host host;
    CallObject* call = nullptr;
    int videoPort = 0;
    // A member, so each test starts with an empty record. It answers Ok to every box.
    platform::ScopedMessageBoxRecorder boxes{platform::MessageAnswer::Ok};
};

TEST_F(CallVideo, SendsOneIntraPicturePerPacketOfTheCamera) {
    start(kCamera);
    ASSERT_TRUE(call->cameraPresent());
    auto peer = connectVideo();
    QTemporaryDir logs;
    media::video::H263Decoder decoder(logs.filePath("decoder.log").toStdString());
    std::vector<RtpPacket> packets;
    // Packets of other payload types, such as audio, are skipped. At least three pictures are
    // collected within 15 seconds.
    ASSERT_TRUE(waitFor(
        [&] {
            RtpPacket p;
            while (peer->next(p, 0)) {
                if (p.payloadType == 34)
                    packets.push_back(p);
            }
            return packets.size() >= 3;
        },
        15000));
    for (size_t i = 0; i < packets.size(); ++i) {
        EXPECT_TRUE(packets[i].marker);
        EXPECT_NE(decoder.decode(packets[i].payload.data(), packets[i].payload.size()), nullptr);
        if (i > 0) {
            // For example, after a 1200-byte picture the next timestamp is 1200 higher.
            EXPECT_EQ(packets[i].timestamp - packets[i - 1].timestamp,
                      packets[i - 1].payload.size())
                << "increment = length of the previous picture";
        }
    }
}

TEST_F(CallVideo, ReceivedPicturesAreDecodedOnlyWhileShownAndNotZoomedLocally) {
    start(kNoCamera);
    EXPECT_FALSE(call->cameraPresent());
    auto peer = connectVideo();
    const auto picture = codedBands();
    struct Step {
        const char* what;
        std::function<void()> act;
        bool decoded;
    };
    // The steps run in order and each builds on the last. sendRtpVideoOnOff toggles the remote
    // picture, and zoomSide(1) stops decoding until zoomSide(2). A step that expects a decode
    // waits up to 5 s. One that expects none waits the full 500 ms.
    const Step steps[] = {
        {"shown", [] {}, true},
        {"remote picture off", [&] { call->sendRtpVideoOnOff(); }, false},
        {"remote picture on again", [&] { call->sendRtpVideoOnOff(); }, true},
        {"local picture zoomed", [&] { call->zoomSide(1); }, false},
        {"remote picture zoomed", [&] { call->zoomSide(2); }, true},
    };
    for (const Step& s : steps) {
        s.act();
        const int before = call->picturesDecoded();
        sendPicture(videoPort, picture);
        const bool decoded =
            waitFor([&] { return call->picturesDecoded() > before; }, s.decoded ? 5000 : 500);
        EXPECT_EQ(decoded, s.decoded) << s.what;
    }
    EXPECT_EQ(call->cameraPresent(), false) << "no camera: remote pictures still shown";
}

TEST_F(CallVideo, SnapshotButtonsActOnlyWithTheirPicture) {
    struct Case {
        const char* what;
        const char* camera;
        bool videoOn;
        int button;
        int messages;
        int files;
    };
    // Button 3 is the local snapshot and 7 the remote one. messages counts the boxes the click
    // adds, and files counts the snapshots expected.
    const Case cases[] = {
        {"local, no camera", kNoCamera, true, 3, 0, 0},
        {"local, camera, video off", kCamera, false, 3, 1, 0},
        {"local, camera, video on", kCamera, true, 3, 1, 1},
        {"remote, no camera, remote shown", kNoCamera, true, 7, 1, 1},
    };
    for (const Case& c : cases) {
        start(c.camera);
        if (c.videoOn) {
            // The listener is destroyed at the end of this block, but the object keeps its video
            // on toward that port.
            auto peer = connectVideo();
        }
        const size_t boxesBefore = boxes.requests().size();
        call->camButtonClicked(c.button);
        EXPECT_EQ(int(boxes.requests().size() - boxesBefore), c.messages) << c.what;
        if (c.messages) {
            EXPECT_EQ(boxes.requests().back().title, "캡춰");
            EXPECT_TRUE(boxes.requests().back().text.endsWith(snapshots.path())) << c.what;
        }
        if (c.button == 7 && c.videoOn) {
            // A remote snapshot needs a received picture, so one is sent after the click.
            sendPicture(videoPort, codedBands());
        }
        // When no file is expected the condition never holds, so the full 500 ms passes to give a
        // stray file time to appear.
        waitFor([&] { return snapshotFiles(snapshots.path()).size() >= c.files && c.files; },
                c.files ? 5000 : 500);
        EXPECT_EQ(snapshotFiles(snapshots.path()).size(), c.files) << c.what;
        for (const QString& f : snapshotFiles(snapshots.path())) {
            // Each snapshot must be exactly 54 + 76032 bytes. It is then removed, so the next case
            // counts from zero.
            EXPECT_EQ(QFileInfo(snapshots.filePath(f)).size(), 54 + 76032) << c.what;
            QFile::remove(snapshots.filePath(f));
        }
        delete call;
        call = nullptr;
    }
}

TEST_F(CallVideo, ZoomButtonsTellTheHostAndEnlargeTheirSide) {
    start(kCamera);
    auto peer = connectVideo();
    cam::CamWindow* window = call->camWindow();
    ASSERT_NE(window, nullptr);
    // Button 2 zooms the local side and pressing it again unzooms. Button 6 does the same for the
    // remote side. So the host hears sides 1, 0, 2, 0, and each zoom hides the opposite side's
    // button.
    call->camButtonClicked(2);
    EXPECT_EQ(call->zoom(), 1);
    EXPECT_FALSE(window->button(4)->isVisibleTo(window));
    EXPECT_TRUE(window->button(0)->isVisibleTo(window));
    call->camButtonClicked(2);
    call->camButtonClicked(6);
    EXPECT_EQ(call->zoom(), 2);
    EXPECT_FALSE(window->button(0)->isVisibleTo(window));
    call->camButtonClicked(6);
    EXPECT_EQ(host.zoomSides, (std::vector<uintptr_t>{1, 0, 2, 0}));
    EXPECT_EQ(call->zoom(), 0);
}

TEST_F(CallVideo, ACameraThatGivesNothingUsableIsReportedAndLeftOut) {
    // A pipeline that gives audio instead of video fails the camera check with one critical box.
    // The missing device afterwards must not add a second box.
    start("audiotestsrc");
    EXPECT_FALSE(call->cameraPresent());
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].title, "에러");
    EXPECT_EQ(boxes.requests()[0].icon, platform::MessageIcon::Critical);
    EXPECT_TRUE(
        boxes.requests()[0].text.startsWith("PC카메라 파라메터 인수 확인에 실패하였습니다."));
    // A missing device says nothing.
    delete call;
    call = nullptr;
    start(kNoCamera);
    EXPECT_EQ(boxes.requests().size(), 1u);
}

TEST_F(CallVideo, VideoWithoutARemoteAddressPreviewsAndSendsNothing) {
    start(kCamera);
    call->setRemoteInfo("", "", "", 0, 0);
    // videoOnOff returns 1 both when turning video on and when turning it off here.
    EXPECT_EQ(call->videoOnOff(1), 1);
    EXPECT_TRUE(call->capturing());
    // The condition is never true, so the full second passes with events processed, long enough
    // for the camera to produce frames while nothing is sent.
    waitFor([] { return false; }, 1000);  // 30 frames: three would have been sent
    EXPECT_EQ(call->picturesSent(), 0);
    EXPECT_EQ(call->videoOnOff(0), 1);
    EXPECT_FALSE(call->capturing());
}

}  // namespace
