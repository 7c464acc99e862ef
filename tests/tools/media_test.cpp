// The media that make-media leaves in the test-media folder (fixture "zt_test_media"): each
// file is what GStreamer sees it to be, the captions match in both encodings, a second run
// changes nothing, and the portal serves the clips so that GStreamer can seek in them.
#include "platform/text.h"
#include "portal_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The folder is fixed by the build through ZT_TEST_MEDIA_DIR.
const QString kMediaDir = QStringLiteral(ZT_TEST_MEDIA_DIR);

// A deleter that drops one GObject reference, so a GPtr owns exactly the reference handed to it.
template <typename T>
struct GUnref {
    void operator()(T* p) const { g_object_unref(p); }
};
template <typename T>
using GPtr = std::unique_ptr<T, GUnref<T>>;

// What discovery found. seconds stays -1 and error is set when discovery fails; width and height
// stay 0 when there is no video stream.
struct Discovered {
    double seconds = -1;
    int width = 0;
    int height = 0;
    bool audio = false;
    QString title;
    QString artist;
    QString error;
};

// Builds a discoverer with a 10 s timeout and asks it about one URI. An error message from
// GStreamer is kept, but an info whose result is not OK still counts as failure; "not discovered"
// stands in when GStreamer gave no message. On success the duration is converted from nanoseconds
// to seconds. Only the first video stream's size is read, audio means at least one audio stream,
// and the title and artist are copied from the tags and then freed.
Discovered discover(const QString& uri) {
    Discovered out;
    GError* error = nullptr;
    GPtr<GstDiscoverer> discoverer(gst_discoverer_new(10 * GST_SECOND, &error));
    if (!discoverer) {
        out.error = QString::fromUtf8(error->message);
        g_error_free(error);
        return out;
    }
    GPtr<GstDiscovererInfo> info(
        gst_discoverer_discover_uri(discoverer.get(), uri.toUtf8().constData(), &error));
    if (error) {
        out.error = QString::fromUtf8(error->message);
        g_error_free(error);
    }
    if (!info || gst_discoverer_info_get_result(info.get()) != GST_DISCOVERER_OK) {
        if (out.error.isEmpty()) {
            out.error = QStringLiteral("not discovered");
        }
        return out;
    }
    out.seconds = double(gst_discoverer_info_get_duration(info.get())) / GST_SECOND;
    GList* videos = gst_discoverer_info_get_video_streams(info.get());
    if (videos) {
        auto* video = GST_DISCOVERER_VIDEO_INFO(videos->data);
        out.width = int(gst_discoverer_video_info_get_width(video));
        out.height = int(gst_discoverer_video_info_get_height(video));
    }
    gst_discoverer_stream_info_list_free(videos);
    GList* audios = gst_discoverer_info_get_audio_streams(info.get());
    out.audio = audios != nullptr;
    gst_discoverer_stream_info_list_free(audios);
    if (const GstTagList* tags = gst_discoverer_info_get_tags(info.get())) {
        gchar* text = nullptr;
        if (gst_tag_list_get_string(tags, GST_TAG_TITLE, &text)) {
            out.title = QString::fromUtf8(text);
            g_free(text);
        }
        if (gst_tag_list_get_string(tags, GST_TAG_ARTIST, &text)) {
            out.artist = QString::fromUtf8(text);
            g_free(text);
        }
    }
    return out;
}

QString fileUri(const QString& name) {
    return QUrl::fromLocalFile(kMediaDir + QLatin1Char('/') + name).toString();
}

class MediaTest : public ::testing::Test {
  protected:
    // GStreamer is initialised once, before the suite's first test.
    static void SetUpTestSuite() { gst_init(nullptr, nullptr); }
};

TEST_F(MediaTest, EachFileIsWhatGStreamerSees) {
    struct Case {
        const char* name;
        double seconds;
        int width;  // 0: no video
        int height;
        bool tagged;  // title "데모 곡", artist "진타로"
    } cases[] = {
        {"demo.avi", 12, 640, 360, false},    {"demo.webm", 12, 640, 360, false},
        {"demo.mp4", 12, 640, 360, false},    {"demo.ogg", 12, 0, 0, true},
        {"demo.mp3", 12, 0, 0, true},         {"demo.wav", 12, 0, 0, false},
        {"film_cd1.avi", 4, 320, 240, false}, {"film_cd2.avi", 4, 320, 240, false},
    };
    // Each file must have audio and a duration within 0.15 s of the expected one. Video sizes must
    // match exactly, and the tagged files must carry both Korean tags.
    for (const Case& c : cases) {
        // demo.mp4 alone may be missing; every other file must exist.
        if (!QFileInfo::exists(kMediaDir + QLatin1Char('/') + c.name) &&
            QByteArray(c.name) == "demo.mp4") {
            continue;  // made only where an H.264 encoder is installed
        }
        const Discovered d = discover(fileUri(QString::fromLatin1(c.name)));
        ASSERT_TRUE(d.error.isEmpty()) << c.name << ": " << d.error.toStdString();
        EXPECT_NEAR(d.seconds, c.seconds, 0.15) << c.name;
        EXPECT_EQ(d.width, c.width) << c.name;
        EXPECT_EQ(d.height, c.height) << c.name;
        EXPECT_TRUE(d.audio) << c.name;
        if (c.tagged) {
            EXPECT_EQ(d.title, QStringLiteral("데모 곡")) << c.name;
            EXPECT_EQ(d.artist, QStringLiteral("진타로")) << c.name;
        }
    }
}

// The legacy file must be detected as CP949 and decode to bytes identical to the UTF-8 file, so
// both hold the same captions.
TEST_F(MediaTest, CaptionsAreTheSameTextInUtf8AndCp949) {
    QFile utf8(kMediaDir + QStringLiteral("/demo.smi"));
    QFile cp949(kMediaDir + QStringLiteral("/demo_cp949.smi"));
    ASSERT_TRUE(utf8.open(QIODevice::ReadOnly));
    ASSERT_TRUE(cp949.open(QIODevice::ReadOnly));
    const QByteArray text = utf8.readAll();
    const QByteArray legacy = cp949.readAll();

    EXPECT_EQ(platform::detectEncoding(text.toStdString()), platform::TextEncoding::Utf8);
    EXPECT_EQ(platform::detectEncoding(legacy.toStdString()), platform::TextEncoding::Cp949);
    EXPECT_EQ(platform::decodeText(legacy.toStdString()), text.toStdString());
    // Timed Korean blocks, a bilingual block and coloured words, all before the 12 s end.
    EXPECT_GE(text.count("<SYNC Start="), 5);
    EXPECT_TRUE(text.contains("<P Class=ENCC>"));
    EXPECT_TRUE(text.contains("<font color="));
    EXPECT_TRUE(text.contains("</BODY>"));
    EXPECT_FALSE(text.contains("Start=12")) << "a block past the end of the clip";
}

// Records each file's modification time, then runs make-media again with up to 60 s to finish. The
// run must exit 0, report "0 made" and touch no file. No hidden .part files may remain.
TEST_F(MediaTest, ASecondRunKeepsEveryFile) {
    const QDir dir(kMediaDir);
    QMap<QString, QDateTime> before;
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files)) {
        before.insert(info.fileName(), info.lastModified());
    }
    QProcess run;
    run.start(QStringLiteral(ZT_SOURCE_DIR "/tools/media/make-media"), {kMediaDir});
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().constData();
    EXPECT_TRUE(run.readAllStandardOutput().contains("0 made"));
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files)) {
        EXPECT_EQ(before.value(info.fileName()), info.lastModified())
            << info.fileName().toStdString();
    }
    EXPECT_TRUE(dir.entryList({QStringLiteral(".*.part")}, QDir::Files | QDir::Hidden).isEmpty());
}

// Plays `uri` to PAUSED, seeks to `target` seconds and reports where the pipeline landed.
double seekOverHttp(const QString& uri, double target, QString* error) {
    // playbin gets fake sinks for video and audio, so no display or sound device is needed.
    GstElement* pipeline = gst_element_factory_make("playbin", nullptr);
    if (!pipeline) {
        *error = QStringLiteral("no playbin");
        return -1;
    }
    g_object_set(pipeline, "uri", uri.toUtf8().constData(), "video-sink",
                 gst_element_factory_make("fakesink", nullptr), "audio-sink",
                 gst_element_factory_make("fakesink", nullptr), nullptr);
    double position = -1;
    // Blocks up to 10 s for the pending state change; anything but SUCCESS, including a timeout or
    // an async result, counts as failure.
    auto waitForState = [&]() {
        GstState state;
        return gst_element_get_state(pipeline, &state, nullptr, 10 * GST_SECOND) ==
               GST_STATE_CHANGE_SUCCESS;
    };
    // A FLUSH|ACCURATE seek needs the pipeline prerolled in PAUSED; after the seek the pipeline
    // prerolls again before its position is queried. Every failure path leaves the position at -1
    // with a message. The pipeline is always set to NULL and unreferenced.
    gst_element_set_state(pipeline, GST_STATE_PAUSED);
    if (!waitForState()) {
        *error = QStringLiteral("did not pause");
    } else if (!gst_element_seek_simple(pipeline, GST_FORMAT_TIME,
                                        GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                                        gint64(target * GST_SECOND))) {
        *error = QStringLiteral("seek refused");
    } else if (!waitForState()) {
        *error = QStringLiteral("did not settle after the seek");
    } else {
        gint64 now = -1;
        if (gst_element_query_position(pipeline, GST_FORMAT_TIME, &now)) {
            position = double(now) / GST_SECOND;
        }
    }
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return position;
}

TEST_F(MediaTest, GStreamerSeeksInClipsServedByThePortal) {
    // The portal serves the test-media folder, and a port of 0 means it did not start.
    zttest::PortalProcess portal({"--media", kMediaDir});
    ASSERT_NE(portal.port(), 0) << portal.output().constData();
    for (const char* name : {"demo.avi", "demo.webm"}) {
        const QString uri = QStringLiteral("http://127.0.0.1:%1/media/%2")
                                .arg(portal.port())
                                .arg(QString::fromLatin1(name));
        QString error;
        const double position = seekOverHttp(uri, 7.0, &error);
        ASSERT_TRUE(error.isEmpty()) << name << ": " << error.toStdString();
        EXPECT_NEAR(position, 7.0, 0.5) << name;
    }
    // " 206 " (Partial Content) in the portal's log shows that GStreamer fetched a byte range and
    // did not read the whole file.
    EXPECT_TRUE(portal.output().contains(" 206 ")) << "no range request reached the portal";
}

}  // namespace
