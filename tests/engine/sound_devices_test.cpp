// Sound devices by name: the matching rules as a table, then the real thing against a
// PulseAudio server with null sinks and sources: the device lists, the element a name opens,
// and the speaker and microphone volumes as the server's mixer sees them.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>

#include "engine/media/pipeline_bus.h"
#include "engine/media/sound_devices.h"
#include "engine/media/sound_play.h"
#include "engine/media/sound_record.h"
#include "pulse_server.h"
#include "voice_fixture.h"

using media::SoundSide;

namespace {

struct MatchCase {
    SoundSide side;
    const char* wanted;
    int index;
};

TEST(SoundDeviceMatch, CaptureWantsTheExactNamePlaybackAPrefix) {
    const std::vector<std::string> mics{"USB-Microphone", "USB", "Line"};
    const std::vector<std::string> speakers{"Speakers", "USB-Headset", "USB-Other"};
    const MatchCase cases[] = {
        {SoundSide::Capture, "USB", 1},
        {SoundSide::Capture, "USB-M", -1},
        {SoundSide::Capture, "", -1},
        {SoundSide::Capture, "Default Mic Device", -1},
        {SoundSide::Playback, "USB", 1},
        {SoundSide::Playback, "Speakers", 0},
        {SoundSide::Playback, "Default Audio Device", -1},
        {SoundSide::Playback, "HDMI", -1},
    };
    for (const MatchCase& c : cases) {
        const auto& names = c.side == SoundSide::Capture ? mics : speakers;
        EXPECT_EQ(media::findSoundDevice(names, c.wanted, c.side), c.index) << c.wanted;
    }
}

// A sound pipeline keeps only its endings on the bus; what it drops is released, so a pipeline
// that ran and stopped holds no reference to its elements but its own.
TEST(SoundPipelineBus, DroppedMessagesLetThePipelineGo) {
    gst_init(nullptr, nullptr);
    GstElement* pipeline =
        gst_parse_launch("audiotestsrc name=src num-buffers=20 ! fakesink name=sink", nullptr);
    ASSERT_TRUE(pipeline);
    media::keepOnlyEndings(pipeline);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* end =
        gst_bus_timed_pop_filtered(bus, 5 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS));
    ASSERT_TRUE(end) << "the end of stream passes the filter";
    gst_message_unref(end);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    for (const char* name : {"src", "sink"}) {
        GstElement* element = gst_bin_get_by_name(GST_BIN(pipeline), name);
        EXPECT_EQ(GST_OBJECT_REFCOUNT_VALUE(element), 2) << name << ": the bin's and ours";
        gst_object_unref(element);
    }
    EXPECT_EQ(GST_OBJECT_REFCOUNT_VALUE(pipeline), 1);
    gst_object_unref(pipeline);
}

class NoOwner : public media::CSoundPlay::Owner, public media::CSoundRecord::Owner {
  public:
    bool remoteSoundOn() const override { return true; }
    bool microphoneSendOn() const override { return false; }
    void chatReceived(const std::string&) override {}
};

class PulseDevices : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        zt::test::ensureApplication();
        server = new zt::test::PulseServer({{"spk", "Speakers"}, {"usbhead", "USB-Headset"}},
                                           {{"usbmic", "USB-Microphone"}, {"usb", "USB"}});
    }
    static void TearDownTestSuite() { delete server; }
    static std::string deviceOf(GstElement* element) {
        if (!element || !g_object_class_find_property(G_OBJECT_GET_CLASS(element), "device")) {
            return "(default)";
        }
        gchar* device = nullptr;
        g_object_get(element, "device", &device, nullptr);
        std::string out = device ? device : "(default)";
        g_free(device);
        gst_object_unref(gst_object_ref_sink(element));
        return out;
    }
    // The volume in dB of the first stream line of "pactl list sink-inputs|source-outputs".
    static QString streamDb(const char* kind) {
        const QString text = server->pactl({"list", kind});
        const auto m = QRegularExpression("Volume:[^\\n]*?(-?[0-9.]+|-inf) dB").match(text);
        return m.hasMatch() ? m.captured(1) : QString();
    }
    static inline zt::test::PulseServer* server = nullptr;
    NoOwner owner;
};

TEST_F(PulseDevices, TheServersDevicesAreListedByDescription) {
    ASSERT_TRUE(server->running());
    const auto speakers = media::soundDeviceNames(SoundSide::Playback);
    const auto mics = media::soundDeviceNames(SoundSide::Capture);
    for (const char* name : {"Speakers", "USB-Headset"}) {
        EXPECT_NE(std::find(speakers.begin(), speakers.end(), name), speakers.end()) << name;
    }
    for (const char* name : {"USB-Microphone", "USB"}) {
        EXPECT_NE(std::find(mics.begin(), mics.end(), name), mics.end()) << name;
    }
}

TEST_F(PulseDevices, ANameOpensTheDeviceItMatches) {
    EXPECT_EQ(deviceOf(media::makeSoundElement(SoundSide::Playback, "USB")), "usbhead");
    EXPECT_EQ(deviceOf(media::makeSoundElement(SoundSide::Capture, "USB")), "usb");
    EXPECT_EQ(deviceOf(media::makeSoundElement(SoundSide::Capture, "USB-Microphone")), "usbmic");
    EXPECT_EQ(deviceOf(media::makeSoundElement(SoundSide::Capture, "USB-M")), "(default)");
}

TEST_F(PulseDevices, VolumesReachTheServersMixerOnThePhonesScales) {
    media::CSoundPlay player(owner, 8);
    player.setDeviceName("USB");
    player.setVolume(32768);
    EXPECT_EQ(player.volume(), 32768);
    player.start();
    player.post(media::CSoundPlay::kOpen);
    ASSERT_TRUE(zt::test::waitFor([&] { return player.isOpen(); }, 5000));
    // Half the amplitude: -6.02 dB on the server's stream. The stream may be listed once at
    // the server's own volume before ours reaches it.
    EXPECT_TRUE(zt::test::waitFor([&] { return streamDb("sink-inputs") == "-6.02"; }, 5000))
        << streamDb("sink-inputs").toStdString();

    // The microphone's scale is reversed: 0 is the loudest.
    media::CSoundRecord recorder(owner);
    recorder.setDeviceName("USB");
    recorder.setVolume(0);
    EXPECT_EQ(recorder.volume(), 0);
    recorder.start();
    recorder.post(media::CSoundRecord::kStart, 8);
    EXPECT_TRUE(zt::test::waitFor([&] { return streamDb("source-outputs") == "0.00"; }, 5000))
        << streamDb("source-outputs").toStdString();
    recorder.setVolume(65535);
    EXPECT_EQ(recorder.volume(), 65535);
    EXPECT_TRUE(zt::test::waitFor([&] { return streamDb("source-outputs") == "-inf"; }, 3000))
        << streamDb("source-outputs").toStdString();
    recorder.quitAndWait();
    player.quitAndWait();
}

}  // namespace
