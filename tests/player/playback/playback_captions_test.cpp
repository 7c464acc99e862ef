// Local captions through real pipelines: a white clip with a SAMI file beside it, its caption
// merged into the picture by the caption element (filter mode) or shown by the overlay window
// (overlay mode and the fallback without the element); the switch, the time shift, streams and
// media without a caption file.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>

#include "platform/text.h"
#include "playback_test_support.h"
#include "player/playback/caption_settings.h"
#include "player/playback/graph_player.h"
#include "player/playback/overlay_graph_player.h"
#include "player/playback/playback_controller.h"
#include "player/playback/video_pane.h"

namespace zt {
namespace {

using test::BoxRecorder;
using test::FakeHost;
using test::waitUntil;

// 0 s blank, 2.7 s the caption, 6.5 s blank again; the clip lasts 8 s.
const char kSami[] =
    "<SAMI><BODY>\n"
    "<SYNC Start=0><P Class=KRCC>&nbsp;\n"
    "<SYNC Start=2700><P Class=KRCC>가나다 자막\n"
    "<SYNC Start=6500><P Class=KRCC>&nbsp;\n"
    "</BODY></SAMI>\n";
const QString kCaption = QStringLiteral("가나다 자막");

// Folder "captioned" holds clip.avi and clip.smi, folder "plain" the same clip alone.
const QString& clipFolder() {
    static QTemporaryDir dir;
    static const bool made = [] {
        QDir(dir.path()).mkpath(QStringLiteral("captioned"));
        QDir(dir.path()).mkpath(QStringLiteral("plain"));
        const QString clip = dir.path() + "/captioned/clip.avi";
        QProcess gst;
        gst.start(QStringLiteral("gst-launch-1.0"),
                  QStringLiteral("-q videotestsrc pattern=white num-buffers=240 ! "
                                 "video/x-raw,width=320,height=240,framerate=30/1 ! jpegenc ! "
                                 "avimux ! filesink location=%1")
                      .arg(clip)
                      .split(' '));
        if (!gst.waitForFinished(60000) || gst.exitCode() != 0) {
            ADD_FAILURE() << "gst-launch-1.0: " << gst.readAllStandardError().toStdString();
        }
        QFile::copy(clip, dir.path() + "/plain/clip.avi");
        QFile smi(dir.path() + "/captioned/clip.smi");
        smi.open(QIODevice::WriteOnly);
        smi.write(kSami);
        return true;
    }();
    (void)made;
    static const QString path = dir.path();
    return path;
}

QString captionedClip() {
    return clipFolder() + "/captioned/clip.avi";
}

QString plainClip() {
    return clipFolder() + "/plain/clip.avi";
}

bool isCaptionGreen(QRgb pixel) {
    return qGreen(pixel) > 180 && qRed(pixel) < 90 && qBlue(pixel) < 90;
}

int greenPixels(const QImage& image, const QRect& area) {
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            count += isCaptionGreen(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// The bottom band of an image, where captions go, and everything above it.
QRect bottomBand(const QImage& image, int rows) {
    return QRect(0, image.height() - rows, image.width(), rows);
}
QRect aboveBand(const QImage& image, int rows) {
    return QRect(0, 0, image.width(), image.height() - rows);
}

// A graph player for which the caption element is not installed.
class PlayerWithoutElement : public GraphPlayer {
  public:
    using GraphPlayer::GraphPlayer;
    bool addSpecialFilter() override { return true; }
};

class PlaybackCaptions : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        test::ensureApplication();
        clipFolder();
    }

    void SetUp() override {
        pane.resize(640, 480);
        pane.show();
        style.color = "00FF00";
        style.shadowColor = "000000";
        style.outlineColor = "000000";
        setFilterMode(true);
    }

    void setFilterMode(bool on) {
        style.filterMode = on ? 1 : 0;
        controller.setCaptionSettings(style, captions::CaptionLanguage::Korean, true);
    }

    // The picture as the pane paints it has the caption in its bottom band (and nowhere else).
    bool frameShowsCaption() const {
        const QImage frame = pane.currentFrame();
        return !frame.isNull() && greenPixels(frame, bottomBand(frame, 60)) > 30 &&
               greenPixels(frame, aboveBand(frame, 60)) == 0;
    }
    // Beside the caption the element leaves the picture as it was (the key colour matched).
    bool frameIsWhiteAbove(int rows) const {
        const QImage frame = pane.currentFrame();
        for (const QPoint p :
             {QPoint(2, 2), QPoint(160, 100), QPoint(317, frame.height() - rows)}) {
            const QRgb pixel = frame.pixel(p);
            if (qRed(pixel) < 220 || qGreen(pixel) < 220 || qBlue(pixel) < 220) {
                return false;
            }
        }
        return true;
    }
    bool frameIsPlain() const {
        const QImage frame = pane.currentFrame();
        return !frame.isNull() && greenPixels(frame, frame.rect()) == 0;
    }
    bool windowShowsCaption() const {
        captions::CaptionOverlayWnd* window = pane.captionWindow();
        if (!window) {
            return false;
        }
        const QImage surface = window->surface();
        return greenPixels(surface, bottomBand(surface, 100)) > 30;
    }

    // Paused at `second`, the caption timer's choice.
    QString captionAt(int second) {
        if (controller.isPlaying()) {
            controller.pause();
        }
        controller.seekTo(second);
        EXPECT_TRUE(waitUntil(
            [&] { return pane.player()->getPositionMs() / 1000 == qint64(second); }, 5000));
        pane.player()->updateCaption();
        return pane.player()->captionText();
    }

    captions::CaptionStyle style;
    BoxRecorder boxes;
    FakeHost host;
    VideoPane pane;
    PlaybackController controller{pane, host, 10000};
};

TEST_F(PlaybackCaptions, FilterModeMergesTheCaptionIntoThePictureAtItsTime) {
    ASSERT_TRUE(controller.openMedia(captionedClip()));
    auto* player = dynamic_cast<GraphPlayer*>(pane.player());
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->drawsCaptionsIntoPicture())
        << "captrel not found in " ZT_DIST_DIR "/gstreamer-1.0";
    ASSERT_NE(pane.captionTrack(), nullptr);
    EXPECT_EQ(pane.captionWindow(), nullptr);
    // Before 2.2 s (2.7 s less the half second of look-ahead) the picture is untouched.
    ASSERT_TRUE(waitUntil([&] { return pane.framesShown() > 5; }, 5000));
    EXPECT_TRUE(frameIsPlain());
    ASSERT_TRUE(waitUntil([&] { return frameShowsCaption(); }, 5000));
    EXPECT_GE(player->getPositionMs(), 2200 - 600);
    EXPECT_EQ(player->captionText(), kCaption);
    EXPECT_TRUE(frameIsWhiteAbove(60));

    // An unchanged caption is not drawn again: the element keeps reading the same image.
    const captions::CaptionImage* merged = player->mergedCaptionImage();
    ASSERT_NE(merged, nullptr);
    waitUntil([] { return false; }, 2 * VideoPane::kCaptionTimerMs + 100);
    EXPECT_EQ(player->mergedCaptionImage(), merged);

    // Hidden: the merge is off and frames pass untouched; shown again: the same caption.
    controller.toggleCaptions();
    EXPECT_EQ(pane.onScreenMessage(), QStringLiteral("[ 자막상태 : 숨김 ]"));
    EXPECT_FALSE(controller.captionsShown());
    EXPECT_EQ(player->mergedCaptionImage(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return frameIsPlain(); }, 3000));
    controller.toggleCaptions();
    EXPECT_EQ(pane.onScreenMessage(), QStringLiteral("[ 자막상태 : 표시 ]"));
    EXPECT_TRUE(waitUntil([&] { return frameShowsCaption(); }, 3000));

    // The blank entry at 6.5 s clears it.
    EXPECT_TRUE(waitUntil([&] { return frameIsPlain(); }, 5000));
    EXPECT_EQ(player->captionText(), QString());
    controller.stopPlayback(StopReason::Stop);
}

// Korean blocks first, then English blocks with their own start values.
const char kBilingualSami[] =
    "<SAMI><HEAD><STYLE TYPE=\"text/css\"><!--\n"
    ".KRCC {Name:Korean; lang:ko-KR;} .ENCC {Name:English; lang:en-US;}\n"
    "--></STYLE></HEAD><BODY>\n"
    "<SYNC Start=1000><P Class=KRCC>첫째 줄\n"
    "<SYNC Start=4000><P Class=KRCC>&nbsp;\n"
    "<SYNC Start=1300><P Class=ENCC>First line\n"
    "<SYNC Start=3700><P Class=ENCC>&nbsp;\n"
    "</BODY></SAMI>\n";

std::string utf16leWithBom(const char* utf8) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : QString::fromUtf8(utf8).toStdU16String()) {
        bytes += char(unit & 0xFF);
        bytes += char(unit >> 8);
    }
    return bytes;
}

// The white clip beside the bilingual file in `encoding` ("utf8", "cp949", "utf16le").
QString bilingualClip(const std::string& encoding) {
    const QString folder = clipFolder() + "/bilingual-" + QString::fromStdString(encoding);
    if (!QDir(folder).exists()) {
        QDir().mkpath(folder);
        QFile::copy(captionedClip(), folder + "/clip.avi");
        const std::string bytes = encoding == "cp949"     ? platform::encodeCp949(kBilingualSami)
                                  : encoding == "utf16le" ? utf16leWithBom(kBilingualSami)
                                                          : std::string(kBilingualSami);
        QFile smi(folder + "/clip.smi");
        smi.open(QIODevice::WriteOnly);
        smi.write(bytes.data(), qint64(bytes.size()));
    }
    return folder + "/clip.avi";
}

// With either language chosen, in either drawing mode and whatever the file's encoding, only
// that language is shown, from its own start to its own clearing block.
TEST_F(PlaybackCaptions, BilingualFileShowsOnlyTheChosenLanguage) {
    struct Language {
        captions::CaptionLanguage language;
        QString line;
    } languages[] = {{captions::CaptionLanguage::Korean, QStringLiteral("첫째 줄")},
                     {captions::CaptionLanguage::English, QStringLiteral("First line")}};
    for (const bool filter : {true, false}) {
        for (const Language& l : languages) {
            for (const std::string encoding : {"utf8", "cp949", "utf16le"}) {
                SCOPED_TRACE((filter ? "filter " : "overlay ") + l.line.toStdString() + " " +
                             encoding);
                style.filterMode = filter ? 1 : 0;
                controller.setCaptionSettings(style, l.language, true);
                ASSERT_TRUE(controller.openMedia(bilingualClip(encoding)));
                ASSERT_EQ(pane.captionTrack()->entries().size(), 2u);
                // Each second sees its half second ahead: 1.5 s is past the English start,
                // 3.5 s short of the English blank, 4.5 s past the Korean one.
                for (const int second : {1, 2, 3}) {
                    EXPECT_EQ(captionAt(second), l.line) << second;
                }
                // Drawn as the chosen line alone: the same pixels as that line drawn by itself.
                if (filter) {
                    auto* player = dynamic_cast<GraphPlayer*>(pane.player());
                    ASSERT_TRUE(player && player->drawsCaptionsIntoPicture());
                    const captions::CaptionImage* merged = player->mergedCaptionImage();
                    ASSERT_NE(merged, nullptr);
                    captions::CaptionImage alone;
                    ASSERT_TRUE(alone.prepare(merged->image().width(), merged->image().height()));
                    alone.setStyle(style);
                    alone.redraw({l.line, {}, {}, true, false});
                    EXPECT_EQ(merged->image(), alone.image());
                    // ...and merged into the picture the pane shows.
                    const qint64 shown = pane.framesShown();
                    controller.seekTo(3);
                    ASSERT_TRUE(waitUntil([&] { return pane.framesShown() > shown; }, 5000));
                    EXPECT_TRUE(frameShowsCaption());
                } else {
                    captions::CaptionOverlayWnd* window = pane.captionWindow();
                    ASSERT_NE(window, nullptr);
                    QWidget area;
                    area.resize(window->size());
                    captions::CaptionOverlayWnd alone(&area);
                    alone.setStyle(style);
                    alone.setCaption(l.line, {});
                    EXPECT_EQ(window->surface(), alone.surface());
                    EXPECT_TRUE(windowShowsCaption());
                }
                EXPECT_EQ(captionAt(4), QString());
                controller.stopPlayback(StopReason::Stop);
            }
        }
    }
}

TEST_F(PlaybackCaptions, ShiftMovesTheCaptionTimeAndStartsAtZeroForEachMedia) {
    ASSERT_TRUE(controller.openMedia(captionedClip()));
    // 2 s: 2.7 s is beyond the half second of look-ahead.
    EXPECT_EQ(captionAt(2), QString());
    // '.': half a second earlier, so it shows at 2 s.
    controller.shiftCaptions(+500);
    EXPECT_EQ(pane.onScreenMessage(), QStringLiteral("[ 자막시간조정 : 0.5 초 ]"));
    EXPECT_DOUBLE_EQ(controller.captionShift(), 0.5);
    EXPECT_EQ(captionAt(2), kCaption);
    // '/' and then ',' twice: a second later, so at 3 s it is not there yet.
    controller.resetCaptionShift();
    EXPECT_EQ(pane.onScreenMessage(), QStringLiteral("[ 자막시간조정 : 0.0 초 ]"));
    EXPECT_EQ(captionAt(3), kCaption);
    controller.shiftCaptions(-500);
    controller.shiftCaptions(-500);
    EXPECT_EQ(pane.onScreenMessage(), QStringLiteral("[ 자막시간조정 : -1.0 초 ]"));
    EXPECT_EQ(captionAt(3), QString());
    EXPECT_DOUBLE_EQ(pane.captionTrack()->shift(), -1.0);

    ASSERT_TRUE(controller.openMedia(captionedClip()));
    EXPECT_DOUBLE_EQ(controller.captionShift(), 0.0);
    EXPECT_DOUBLE_EQ(pane.captionTrack()->shift(), 0.0);
    EXPECT_EQ(captionAt(3), kCaption);
}

TEST_F(PlaybackCaptions, OverlayModeShowsTheCaptionInTheWindowOverThePicture) {
    setFilterMode(false);
    ASSERT_TRUE(controller.openMedia(captionedClip()));
    ASSERT_TRUE(pane.overlayMode());
    ASSERT_NE(dynamic_cast<OverlayGraphPlayer*>(pane.player()), nullptr);
    captions::CaptionOverlayWnd* window = pane.captionWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->geometry(), pane.pictureRect());
    EXPECT_FALSE(windowShowsCaption());
    ASSERT_TRUE(waitUntil([&] { return windowShowsCaption(); }, 5000));
    // Only the window carries it: the frames stay untouched, the pane as seen shows it.
    EXPECT_TRUE(frameIsPlain());
    const QImage seen = pane.grab().toImage();
    EXPECT_GT(greenPixels(seen, bottomBand(seen, 100)), 30);
    EXPECT_EQ(greenPixels(seen, aboveBand(seen, 100)), 0);

    controller.toggleCaptions();
    EXPECT_FALSE(windowShowsCaption());
    controller.toggleCaptions();
    EXPECT_TRUE(windowShowsCaption());

    // A wider pane letterboxes the picture; the window follows it.
    pane.resize(960, 480);
    EXPECT_EQ(window->geometry(), pane.pictureRect());
    EXPECT_EQ(window->geometry(), QRect(160, 0, 640, 480));
    EXPECT_TRUE(windowShowsCaption());
    controller.stopPlayback(StopReason::Stop);
    EXPECT_EQ(pane.captionWindow(), nullptr);
}

TEST_F(PlaybackCaptions, WithoutTheElementFilterModeUsesTheOverlayWindow) {
    pane.setPlayerFactory([](PlayerKind, QWidget* owner) -> std::unique_ptr<MediaPlayerBase> {
        return std::make_unique<PlayerWithoutElement>(owner);
    });
    ASSERT_TRUE(controller.openMedia(captionedClip()));
    EXPECT_FALSE(pane.overlayMode());
    ASSERT_NE(pane.captionWindow(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return windowShowsCaption(); }, 5000));
    EXPECT_TRUE(frameIsPlain());
}

TEST_F(PlaybackCaptions, MediaWithoutACaptionFilePlaysWithoutCaptions) {
    for (const bool filter : {true, false}) {
        setFilterMode(filter);
        ASSERT_TRUE(controller.openMedia(plainClip()));
        EXPECT_EQ(pane.captionTrack(), nullptr);
        EXPECT_EQ(pane.captionWindow(), nullptr);
        EXPECT_TRUE(waitUntil([&] { return pane.framesShown() > 3; }, 5000));
        // The keys still answer.
        controller.shiftCaptions(+500);
        EXPECT_EQ(pane.onScreenMessage(), QStringLiteral("[ 자막시간조정 : 0.5 초 ]"));
        controller.stopPlayback(StopReason::Stop);
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

// Serves one file over HTTP to every request.
class FileServer {
  public:
    explicit FileServer(const QString& path) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        body_ = file.readAll();
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    request_ += socket->readAll();
                    if (!request_.contains("\r\n\r\n")) {
                        return;
                    }
                    request_.clear();
                    socket->write(
                        "HTTP/1.1 200 OK\r\nContent-Type: video/x-msvideo\r\n"
                        "Content-Length: " +
                        QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n");
                    socket->write(body_);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    quint16 port() const { return server_.serverPort(); }

  private:
    QTcpServer server_;
    QByteArray body_;
    QByteArray request_;
};

TEST_F(PlaybackCaptions, StreamAddressLoadsNoCaptions) {
    FileServer server(captionedClip());
    const bool opened = controller.openMedia(
        QStringLiteral("http://127.0.0.1:%1/captioned/clip.avi").arg(server.port()));
    ASSERT_TRUE(opened);
    EXPECT_EQ(pane.captionTrack(), nullptr);
    EXPECT_EQ(pane.captionWindow(), nullptr);
}

TEST_F(PlaybackCaptions, FileAddressFindsTheCaptionFileBesideTheFile) {
    ASSERT_TRUE(controller.openMedia(QUrl::fromLocalFile(captionedClip()).toString()));
    ASSERT_NE(pane.captionTrack(), nullptr);
    EXPECT_EQ(pane.captionTrack()->entries().size(), 3u);
}

TEST_F(PlaybackCaptions, ElementErrorsShowOneBoxPerMedia) {
    ASSERT_TRUE(controller.openMedia(captionedClip()));
    auto* player = dynamic_cast<GraphPlayer*>(pane.player());
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->captionElement(), nullptr);
    for (int i = 0; i < 3; ++i) {
        GstStructure* s = gst_structure_new("captrel-error", "text", G_TYPE_STRING,
                                            "RenderCaption error", nullptr);
        gst_element_post_message(player->captionElement(),
                                 gst_message_new_element(GST_OBJECT(player->captionElement()), s));
    }
    EXPECT_TRUE(waitUntil([&] { return !boxes.boxes.empty(); }, 3000));
    waitUntil([] { return false; }, 300);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("RenderCaption error"));
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Error"));
    EXPECT_EQ(boxes.boxes[0].icon, platform::MessageIcon::Critical);
    EXPECT_TRUE(controller.isPlaying());
}

TEST(CaptionSettings, StoredStyleConvertsAndEmptyTextsKeepTheDefaults) {
    StoredCaptionOptions stored;
    stored.filterMode = 1;
    stored.font = "굴림";
    stored.size = 20;
    stored.color = "FFFF00";
    stored.bold = 0;
    stored.shadowDepth = 3;
    stored.outlineColor = "112233";
    stored.outlineDepth = 2;
    stored.lineGapPercent = 120;
    const captions::CaptionStyle style = captionStyleFromSettings(stored);
    EXPECT_EQ(style.filterMode, 1);
    EXPECT_EQ(style.font, "굴림");
    EXPECT_EQ(style.size, 20);
    EXPECT_EQ(style.color, "FFFF00");
    EXPECT_EQ(style.bold, 0);
    EXPECT_EQ(style.shadowColor, captions::CaptionStyle{}.shadowColor);
    EXPECT_EQ(style.shadowDepth, 3);
    EXPECT_EQ(style.outlineColor, "112233");
    EXPECT_EQ(style.outlineDepth, 2);
    EXPECT_EQ(style.lineGapPercent, 120);
    EXPECT_EQ(captionLanguageFromSettings(1), captions::CaptionLanguage::English);
    EXPECT_EQ(captionLanguageFromSettings(0), captions::CaptionLanguage::Korean);
}

}  // namespace
}  // namespace zt
