// The equalizer and the picture adjustments on real pipelines, measured where they end up: the
// sound the audio sink receives and the pictures the screen capture writes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSlider>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <complex>
#include <random>
#include <vector>

#include <gst/base/gstbasetransform.h>

#include "platform/paths.h"
#include "playback_test_support.h"
#include "player/core/eq_preset_file.h"
#include "player/core/settings_store.h"
#include "player/playback/adjust/screen_capture.h"
#include "player/playback/adjust/video_wnd.h"
#include "player/playback/graph_player.h"
#include "player/playback/video_pane.h"

namespace zt {
namespace {

using test::mediaPath;
using test::waitUntil;

// Sample rate of the written noise, also used by bandDb to turn frequencies into FFT bins.
constexpr int kRate = 44100;

// The pipeline is split at spaces, so no property value may contain one. Not finishing within 60 s
// or a nonzero exit fails the test and prints gst-launch's error output.
void gstLaunch(const QString& pipeline) {
    QProcess process;
    process.start(QStringLiteral("gst-launch-1.0"),
                  QStringList{QStringLiteral("-q")} + pipeline.split(' ', Qt::SkipEmptyParts));
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

// Three seconds of white noise at -30 dB of full scale (boosted bands must not clip), mono 16-bit,
// as a WAV file.
void writeWhiteNoise(const QString& path) {
    // The fixed seed writes the same samples on every run. Peaks of 1000 against a full scale of
    // 32768 are 20 log10(1000 / 32768), about -30 dB.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> sample(-1000, 1000);
    // 3 x 44100 = 132300 samples of 2 bytes each.
    const int count = 3 * kRate;
    QByteArray data(count * 2, '\0');
    for (int i = 0; i < count; ++i) {
        qToLittleEndian(qint16(sample(random)), data.data() + i * 2);
    }
    // A 44-byte PCM header. The RIFF size counts all bytes after its first 8 (36 + data), the byte
    // rate is 44100 x 2 and the block alignment is 2 for one 16-bit channel.
    QByteArray header(44, '\0');
    char* h = header.data();
    memcpy(h, "RIFF", 4);
    qToLittleEndian(quint32(36 + data.size()), h + 4);
    memcpy(h + 8, "WAVEfmt ", 8);
    qToLittleEndian(quint32(16), h + 16);
    qToLittleEndian(quint16(1), h + 20);  // PCM
    qToLittleEndian(quint16(1), h + 22);  // mono
    qToLittleEndian(quint32(kRate), h + 24);
    qToLittleEndian(quint32(kRate * 2), h + 28);
    qToLittleEndian(quint16(2), h + 32);
    qToLittleEndian(quint16(16), h + 34);
    memcpy(h + 36, "data", 4);
    qToLittleEndian(quint32(data.size()), h + 40);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(header + data);
}

// An in-place iterative radix-2 transform, so the size must be a power of two. The first loop
// reorders values by bit-reversed index. The second loop merges runs of doubling length using the
// twiddle factor e^(-2 pi i / len).
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(a[i], a[j]);
        }
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * M_PI / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Energy of the 16-bit mono samples between two frequencies, in dB, averaged over 4096-sample
// blocks.
double bandDb(const QByteArray& raw, double fromHz, double toHz) {
    // Bin numbers are rounded down, so 40 to 100 Hz covers bins 3 to 9 (40 x 4096 / 44100 is about
    // 3.7) and 12 to 16 kHz covers bins 1114 to 1486. Only whole blocks count, so a tail shorter
    // than 4096 samples is ignored. The added 1 keeps silence at 0 dB instead of minus infinity.
    // Absolute scale does not matter because callers subtract two results.
    constexpr size_t kBlock = 4096;
    const auto* samples = reinterpret_cast<const qint16*>(raw.constData());
    const size_t count = size_t(raw.size()) / 2;
    double energy = 0;
    for (size_t at = 0; at + kBlock <= count; at += kBlock) {
        std::vector<std::complex<double>> block(kBlock);
        for (size_t i = 0; i < kBlock; ++i) {
            block[i] = samples[at + i];
        }
        fft(block);
        for (size_t bin = size_t(fromHz * kBlock / kRate); bin <= size_t(toHz * kBlock / kRate);
             ++bin) {
            energy += std::norm(block[bin]);
        }
    }
    return 10 * std::log10(energy + 1);
}

// Each test gets a fresh temporary folder, a shown 320 x 240 pane in filter mode and a flag that
// the pane sets when the media ends.
class AdjustMedia : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        test::ensureApplication();
        test::mediaFolder();
    }

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        pane.resize(320, 240);
        pane.setFilterMode(true);
        pane.show();
        pane.onMediaEnded = [this] { ended = true; };
    }

    // A 10 s, 10 fps clip of 64x48 pixels: a colour over the top half, another over the bottom.
    QString twoColourClip(const char* name, const char* top, const char* bottomFill) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        gstLaunch(QStringLiteral("videotestsrc pattern=solid-color foreground-color=%1 "
                                 "num-buffers=100 ! video/x-raw,format=AYUV,width=64,height=24,"
                                 "framerate=10/1 ! videobox bottom=-24 fill=%2 ! videoconvert ! "
                                 "video/x-raw,format=I420 ! avimux ! filesink location=%3")
                      .arg(QString::fromUtf8(top), QString::fromUtf8(bottomFill), path));
        return path;
    }

    // Opens the clip and waits for its pictures to reach the pane.
    void play(const QString& path) {
        ASSERT_TRUE(pane.open(path));
        const qint64 shown = pane.framesShown();
        // Two frames beyond the count taken before opening show that pictures keep arriving, not
        // just that a first one appeared.
        ASSERT_TRUE(waitUntil([&] { return pane.framesShown() > shown + 1; }, 5000));
    }

    // The pane's pictures after a change: two more shown.
    void waitForNewPictures() {
        const qint64 shown = pane.framesShown();
        // Waiting for three more frames than at the call gives a change made just before time to
        // reach the shown pictures.
        ASSERT_TRUE(waitUntil([&] { return pane.framesShown() > shown + 2; }, 5000));
    }

    QImage captured() {
        const QString path = capture.capture(pane, dir.path());
        EXPECT_FALSE(path.isEmpty());
        return QImage(path);
    }

    QTemporaryDir dir;
    VideoPane pane;
    ScreenCapture capture;
    bool ended = false;
};

// The sink gets what the player's sound branch puts out; the file is read once the media ended.
TEST_F(AdjustMedia, PresetsShapeTheSoundTheSinkReceives) {
    const QString noise = dir.filePath("noise.wav");
    writeWhiteNoise(noise);
    const auto bass = *EqPresetFile::builtInBands("저음강조");
    const auto treble = *EqPresetFile::builtInBands("고음강조");
    // Each pass routes the sound through the sink named in ZINTARO_AUDIO_SINK. That sink is a raw
    // mono S16LE file written without clock sync, so the noise finishes faster than real time.
    // Afterwards the variable is set back to a synchronised fakesink for the tests that follow.
    auto playThrough = [&](bool on, const EqBands& bands) -> QByteArray {
        const QString out = dir.filePath("out.raw");
        QFile::remove(out);
        qputenv("ZINTARO_AUDIO_SINK", QStringLiteral("audioconvert ! audio/x-raw,format=S16LE,"
                                                     "channels=1 ! filesink sync=false location=%1")
                                          .arg(out)
                                          .toUtf8());
        MediaAdjustments adjustments;
        adjustments.equalizerOn = on;
        adjustments.bands = bands;
        pane.setAdjustments(adjustments);
        ended = false;
        EXPECT_TRUE(pane.open(noise));
        EXPECT_TRUE(waitUntil([&] { return ended; }, 20000));
        pane.close();
        qputenv("ZINTARO_AUDIO_SINK", "fakesink sync=true");
        QFile file(out);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    const QByteArray flat = playThrough(true, kFlatEqBands);
    // More than two seconds of sound (2 x 44100 samples x 2 bytes) must have arrived before the
    // bands are compared.
    ASSERT_GT(flat.size(), 2 * kRate * 2);
    const double flatLow = bandDb(flat, 40, 100);
    const double flatHigh = bandDb(flat, 12000, 16000);
    struct Case {
        const char* what;
        bool on;
        EqBands bands;
        double minLowGain, maxLowGain;    // dB against flat, 40..100 Hz
        // Gains are in dB against the flat pass in the same band. With the equalizer off the bass
        // preset must stay within 0.1 dB of flat, so its bands must not be applied.
        double minHighGain, maxHighGain;  // dB against flat, 12..16 kHz
    } cases[] = {
        {"저음강조", true, bass, 3, 15, -20, -3},
        {"고음강조", true, treble, -15, -3, 3, 20},
        {"저음강조 switched off", false, bass, -0.1, 0.1, -0.1, 0.1},
    };
    for (const Case& c : cases) {
        const QByteArray sound = playThrough(c.on, c.bands);
        const double low = bandDb(sound, 40, 100) - flatLow;
        const double high = bandDb(sound, 12000, 16000) - flatHigh;
        EXPECT_GE(low, c.minLowGain) << c.what;
        EXPECT_LE(low, c.maxLowGain) << c.what;
        EXPECT_GE(high, c.minHighGain) << c.what;
        EXPECT_LE(high, c.maxHighGain) << c.what;
    }
}

TEST_F(AdjustMedia, CaptureWritesTheShownPictureAsABottomUpBmp) {
    play(twoColourClip("two.avi", "0xffff0000", "blue"));
    const QString path = capture.capture(pane, dir.path());
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(pane.localState(), 2);  // paused by the capture
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const char* h = bytes.constData();
    const int rowBytes = 64 * 3;
    // The 54-byte header is the 14-byte file header plus the 40-byte info header. A row of 64 x 3
    // = 192 bytes is already a multiple of 4, so rows carry no padding and the file is 54 + 192 x
    // 48 = 9270 bytes.
    ASSERT_EQ(bytes.size(), 54 + rowBytes * 48);
    EXPECT_EQ(bytes.left(2), "BM");
    EXPECT_EQ(qFromLittleEndian<quint32>(h + 2), quint32(bytes.size()));
    EXPECT_EQ(qFromLittleEndian<quint32>(h + 10), 54u);
    EXPECT_EQ(qFromLittleEndian<quint32>(h + 14), 40u);
    EXPECT_EQ(qFromLittleEndian<qint32>(h + 18), 64);
    EXPECT_EQ(qFromLittleEndian<qint32>(h + 22), 48);  // positive: the bottom row comes first
    EXPECT_EQ(qFromLittleEndian<quint16>(h + 28), 24);
    // The three bytes of each pixel are stored in blue, green, red order.
    auto pixel = [&](int fileRow, int x) {  // blue, green, red
        const auto* p = reinterpret_cast<const uchar*>(h + 54 + fileRow * rowBytes + x * 3);
        return QColor(p[2], p[1], p[0]);
    };
    // Rows are stored bottom-up, so file row 2 is picture row 45 in the blue half and file row 45
    // is picture row 2 in the red half. Both are checked at the left, middle and right.
    for (int x : {0, 31, 63}) {
        const QColor bottom = pixel(2, x);
        const QColor top = pixel(45, x);
        EXPECT_GT(bottom.blue(), 200);
        EXPECT_LT(bottom.red(), 40);
        EXPECT_GT(top.red(), 200);
        EXPECT_LT(top.blue(), 40);
    }
    // Any reader sees red above blue.
    const QImage image(path);
    ASSERT_EQ(image.size(), QSize(64, 48));
    EXPECT_GT(qRed(image.pixel(10, 5)), 200);
    EXPECT_GT(qBlue(image.pixel(10, 42)), 200);
    // The notice names the file through shownPath, which shortens long paths.
    EXPECT_EQ(pane.onScreenMessage(),
              QStringLiteral("[ 화면캡춰 :%1 ]").arg(ScreenCapture::shownPath(path)));
}

TEST_F(AdjustMedia, TwoCapturesInOneSecondGetTheirOwnCounters) {
    play(twoColourClip("two.avi", "0xffff0000", "blue"));
    const QString first = capture.capture(pane, dir.path());
    const QString second = capture.capture(pane, dir.path());
    // Both captures fall within the same second, so only the counter tells their names apart. It
    // counts 0, then 1, and ends at 2.
    EXPECT_TRUE(first.endsWith("_0.bmp")) << first.toStdString();
    EXPECT_TRUE(second.endsWith("_1.bmp")) << second.toStdString();
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_TRUE(QFile::exists(second));
    EXPECT_EQ(capture.counter(), 2);
}

TEST_F(AdjustMedia, NothingIsCapturedWithoutAPicture) {
    // Without a video picture the capture returns an empty path and changes nothing. Audio keeps
    // playing in state 1, no notice appears, no file is written and the counter stays at 0.
    EXPECT_EQ(capture.capture(pane, dir.path()), QString());  // nothing open
    ASSERT_TRUE(pane.open(mediaPath("tone.wav")));
    EXPECT_EQ(capture.capture(pane, dir.path()), QString());
    EXPECT_EQ(pane.localState(), 1);  // audio is not paused either
    EXPECT_EQ(pane.onScreenMessage(), QString());
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.bmp"}).isEmpty());
    EXPECT_EQ(capture.counter(), 0);
}

// A mid-grey clip, a slider of the picture page moved while it plays, then captured.
TEST_F(AdjustMedia, PictureSlidersChangeTheCapturedBrightness) {
    // The top half is level 0x80 = 128 grey, and the sampled pixel (32, 6) lies inside it.
    const QString grey = twoColourClip("grey.avi", "0xff808080", "black");
    auto greyLevel = [](const QImage& image) { return qGray(image.pixel(32, 6)); };
    play(grey);
    const int plain = greyLevel(captured());
    ASSERT_NEAR(plain, 128, 10);
    struct Case {
        const char* what;
        size_t slider;
        int value;
        bool on;
        int minChange, maxChange;  // grey level against the untouched picture
    } cases[] = {
        {"brighter", 0, 64, true, 40, 110},    {"darker", 0, -64, true, -110, -40},
        {"gamma 2.00", 3, 200, true, 30, 90},  {"gamma 0.50", 3, 50, true, -100, -30},
        {"switched off", 0, 64, false, -3, 3},
    };
    // The page stores its settings, so it needs a store whose folder holds a system subfolder.
    SettingsStore store(platform::utf8ToPath(dir.path().toStdString()));
    QDir(dir.path()).mkpath("system");
    // Each case replays the clip and builds a new page in its own scope. restoreDefaults puts the
    // sliders back before the page is destroyed, so the next case starts from the plain picture.
    // The cases use slider 0 for brightness and slider 3 for gamma, named as value / 100.
    for (const Case& c : cases) {
        play(grey);
        PlayerSettings settings;
        {
            VideoWnd page(store, settings, pane);
            ASSERT_TRUE(page.controlsEnabled()) << c.what;
            page.enableBox()->setChecked(c.on);
            page.slider(c.slider)->setValue(c.value);
            waitForNewPictures();
            const int change = greyLevel(captured()) - plain;
            EXPECT_GE(change, c.minChange) << c.what;
            EXPECT_LE(change, c.maxChange) << c.what;
            page.restoreDefaults();
        }
        pane.close();
    }
}

// Every adjustment of the decoder's YUV pictures, hue included, is drawn by the conversion to the
// window's pixels (the converter element ahead of the caption element in filter mode, the pane's
// in overlay mode), leaving videobalance idle (passing the pictures through uncopied).
TEST_F(AdjustMedia, ConvertersAdjustAndLeaveTheElementIdle) {
    // The unadjusted level is measured first. Each case then sets the mode and the picture values
    // before opening, so the new pipeline is built with them.
    const QString grey = twoColourClip("grey.avi", "0xff808080", "black");
    auto greyLevel = [](const QImage& image) { return qGray(image.pixel(32, 6)); };
    play(grey);
    const int plain = greyLevel(captured());
    pane.close();
    struct Case {
        const char* what;
        bool filterMode;
        PictureValues values;
    } cases[] = {
        {"brightness, filter mode", true, {40, 128, 64, 100, 0, 0}},
        {"brightness and hue, filter mode", true, {40, 128, 64, 100, 30, 0}},
        {"brightness, overlay mode", false, {40, 128, 64, 100, 0, 0}},
        {"brightness and hue, overlay mode", false, {40, 128, 64, 100, 30, 0}},
    };
    for (const Case& c : cases) {
        pane.setFilterMode(c.filterMode);
        MediaAdjustments adjustments;
        adjustments.pictureOn = true;
        adjustments.picture = c.values;
        pane.setAdjustments(adjustments);
        play(grey);
        waitForNewPictures();
        auto* player = dynamic_cast<GraphPlayer*>(pane.player());
        ASSERT_TRUE(player && player->pictureBalance()) << c.what;
        // GTEST_SKIP ends the whole test, so the remaining cases do not run either.
        if (c.filterMode && !player->captionElement()) {
            GTEST_SKIP() << "the caption element is not installed";
        }
        // With videobalance in passthrough, a brightness change that still shows in the capture
        // must have been drawn by the conversion.
        EXPECT_TRUE(gst_base_transform_is_passthrough(GST_BASE_TRANSFORM(player->pictureBalance())))
            << c.what;
        // 40 of 256 raises luma by 40 levels: about 46 in RGB.
        const int change = greyLevel(captured()) - plain;
        EXPECT_GE(change, 36) << c.what;
        EXPECT_LE(change, 56) << c.what;
        pane.close();
    }
}

TEST(ScreenCaptureNames, FileNameAndShownPath) {
    // Names follow cap_, the date digits, the zero-padded time digits and the counter, ending in
    // .bmp. A path of exactly 50 characters is shown whole, while one character more cuts it to
    // .../ plus the file name.
    EXPECT_EQ(ScreenCapture::fileName(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 2)), 12),
              "cap_20240307_090502_12.bmp");
    const QString fifty = "/" + QString(39, 'x') + "/cap_1.bmp";
    ASSERT_EQ(fifty.size(), 50);
    EXPECT_EQ(ScreenCapture::shownPath(fifty), fifty);
    EXPECT_EQ(ScreenCapture::shownPath("/" + fifty), ".../cap_1.bmp");
}

}  // namespace
}  // namespace zt
