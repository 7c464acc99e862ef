// The video path's pictures: the fixed-point colour tables against known BT.601 values, the
// H.263 pictures on the wire (header fields, the size bound, standard decoders reading them),
// the decoder's log and the receive switches.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "engine/media/video/colour_tables.h"
#include "engine/media/video/h263_decoder.h"
#include "engine/media/video/h263_encoder.h"
#include "engine/media/video/video_receiver.h"
#include "engine/media/video/video_sender.h"
#include "video_picture.h"

using namespace media::video;
using namespace zt::test;

namespace {

struct ToYuvCase {
    Rgb rgb;
    int y, cb, cr;  // the formulas in reals, each truncated
};

class RgbToYuv : public ::testing::TestWithParam<ToYuvCase> {};

TEST_P(RgbToYuv, GivesTheTruncatedStudioRangeValues) {
    const ToYuvCase& c = GetParam();
    ColourTables tables;
    int y = 0, cb = 0, cr = 0;
    tables.pixelToYuv(c.rgb.r, c.rgb.g, c.rgb.b, y, cb, cr);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(cb, c.cb);
    EXPECT_EQ(cr, c.cr);
}

INSTANTIATE_TEST_SUITE_P(Colours, RgbToYuv,
                         ::testing::Values(ToYuvCase{{0, 0, 0}, 16, 128, 128},
                                           ToYuvCase{{255, 255, 255}, 234, 128, 128},
                                           ToYuvCase{{255, 0, 0}, 81, 90, 239},
                                           ToYuvCase{{0, 255, 0}, 144, 54, 34},
                                           ToYuvCase{{0, 0, 255}, 40, 239, 109},
                                           ToYuvCase{{128, 128, 128}, 125, 128, 128}));

struct ToRgbCase {
    int y, cb, cr;
    Rgb rgb;  // the inverse formulas in reals, truncated and clipped to 0..255
};

class YuvToRgb : public ::testing::TestWithParam<ToRgbCase> {};

TEST_P(YuvToRgb, GivesTheClippedValues) {
    const ToRgbCase& c = GetParam();
    ColourTables tables;
    Rgb out{};
    tables.pixelToRgb(c.y, c.cb, c.cr, out.r, out.g, out.b);
    EXPECT_EQ(out.r, c.rgb.r);
    EXPECT_EQ(out.g, c.rgb.g);
    EXPECT_EQ(out.b, c.rgb.b);
}

INSTANTIATE_TEST_SUITE_P(Colours, YuvToRgb,
                         ::testing::Values(ToRgbCase{16, 128, 128, {0, 0, 0}},
                                           ToRgbCase{235, 128, 128, {254, 254, 254}},
                                           // red: G and B below zero are clipped
                                           ToRgbCase{81, 90, 239, {252, 0, 0}},
                                           // R far above 255 is clipped
                                           ToRgbCase{235, 16, 240, {255, 207, 29}},
                                           ToRgbCase{0, 0, 0, {0, 135, 0}},
                                           ToRgbCase{255, 255, 255, {255, 125, 255}}));

TEST(ColourTables, EveryPixelRoundTripsWithinTheRounding) {
    ColourTables tables;
    int worst = 0;
    for (int r = 0; r < 256; r += 5) {
        for (int g = 0; g < 256; g += 5) {
            for (int b = 0; b < 256; b += 5) {
                int y = 0, cb = 0, cr = 0;
                tables.pixelToYuv(uint8_t(r), uint8_t(g), uint8_t(b), y, cb, cr);
                Rgb back{};
                tables.pixelToRgb(y, cb, cr, back.r, back.g, back.b);
                worst = std::max(
                    {worst, std::abs(back.r - r), std::abs(back.g - g), std::abs(back.b - b)});
            }
        }
    }
    // Truncating Y and Cb loses up to 1.164 + 2.017, the inverse's truncation 1 more, and the
    // three-decimal coefficients of the two matrices are not exact inverses of each other.
    EXPECT_LE(worst, 5);
}

// Each 2 x 2 block holds red, green, blue and black: its chroma is the block's average, the
// luma stays per pixel, and the inverse spreads the one chroma sample over the block.
TEST(ColourTables, ChromaIsTheAverageOfEachTwoByTwoBlock) {
    static constexpr Rgb kBlock[2][2] = {{{255, 0, 0}, {0, 255, 0}}, {{0, 0, 255}, {0, 0, 0}}};
    std::vector<uint8_t> picture(kPictureBytes);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = picture.data() + size_t(y) * kRowBytes + size_t(x) * 3;
            const Rgb c = kBlock[y % 2][x % 2];
            p[0] = c.r, p[1] = c.g, p[2] = c.b;
        }
    }
    ColourTables tables;
    YuvPicture yuv;
    tables.toYuv(picture.data(), yuv);
    for (size_t i = 0; i < kChromaSamples; ++i) {
        ASSERT_EQ(yuv.cb[i], (90 + 54 + 239 + 128) >> 2) << i;
        ASSERT_EQ(yuv.cr[i], (239 + 34 + 109 + 128) >> 2) << i;
    }
    EXPECT_EQ(yuv.y[0], 81);
    EXPECT_EQ(yuv.y[1], 144);
    EXPECT_EQ(yuv.y[kWidth], 40);
    EXPECT_EQ(yuv.y[kWidth + 1], 16);

    std::vector<uint8_t> back(kPictureBytes);
    tables.toRgb(yuv.y.data(), kWidth, yuv.cb.data(), kChromaWidth, yuv.cr.data(), kChromaWidth,
                 back.data());
    uint8_t r, g, b;
    tables.pixelToRgb(yuv.y[kWidth + 1], 127, 127, r, g, b);
    const uint8_t* last = back.data() + size_t(kHeight - 1) * kRowBytes + size_t(kWidth - 1) * 3;
    EXPECT_EQ(last[0], r);
    EXPECT_EQ(last[1], g);
    EXPECT_EQ(last[2], b);
}

// The bits of an H.263 picture header.
class Bits {
  public:
    explicit Bits(std::span<const uint8_t> data) : data_(data) {}
    unsigned take(int n) {
        unsigned value = 0;
        for (int i = 0; i < n; ++i, ++pos_) {
            value = (value << 1) | ((data_[pos_ / 8] >> (7 - pos_ % 8)) & 1);
        }
        return value;
    }

  private:
    std::span<const uint8_t> data_;
    size_t pos_ = 0;
};

std::vector<std::vector<uint8_t>> encodeMany(int count, const std::vector<uint8_t>& picture) {
    ColourTables tables;
    YuvPicture yuv;
    tables.toYuv(picture.data(), yuv);
    H263Encoder encoder;
    std::vector<std::vector<uint8_t>> out;
    for (int i = 0; i < count; ++i) {
        const auto coded = encoder.encode(yuv);
        out.emplace_back(coded.begin(), coded.end());
    }
    return out;
}

TEST(H263Encoder, HeadersAreBaselineIntraQcifNumberedByPictureWithoutGobHeaders) {
    const auto pictures = encodeMany(260, bandsPicture());
    for (size_t i = 0; i < pictures.size(); ++i) {
        ASSERT_GE(pictures[i].size(), 5u);
        Bits bits(pictures[i]);
        ASSERT_EQ(bits.take(22), 0x20u) << "picture start code";
        EXPECT_EQ(bits.take(8), i % 256) << "temporal reference of picture " << i;
        EXPECT_EQ(bits.take(2), 2u) << "marker and H.261 distinction bits";
        EXPECT_EQ(bits.take(3), 0u) << "split screen, document camera, freeze release";
        EXPECT_EQ(bits.take(3), 2u) << "QCIF";
        EXPECT_EQ(bits.take(1), 0u) << "intra";
        EXPECT_EQ(bits.take(4), 0u) << "no optional modes";
        EXPECT_EQ(bits.take(5), unsigned(H263Encoder::kQuantiser)) << "picture quantiser";
    }
    // No GOB headers: the picture start code is the only start code (16 zero bits and a one,
    // which the coded data never imitates).
    const auto& picture = pictures.back();
    int run = 0, startCodes = 0;
    for (size_t bit = 0; bit < picture.size() * 8; ++bit) {
        const bool one = (picture[bit / 8] >> (7 - bit % 8)) & 1;
        startCodes += one && run >= 16;
        run = one ? 0 : run + 1;
    }
    EXPECT_EQ(startCodes, 1);
}

// A picture of pure noise codes to far more than the 10 000 bytes a fixed buffer once held;
// it must arrive whole, so that it decodes to the noise and not to a cut-off picture.
TEST(H263Encoder, TheCostliestPictureIsNeverCut) {
    const auto noise = noisePicture(7);
    const auto coded = encodeMany(1, noise).at(0);
    EXPECT_GT(coded.size(), 10000u);
    EXPECT_LE(coded.size(), H263Encoder::kMaxPictureBytes);
    QTemporaryDir dir;
    H263Decoder decoder(dir.filePath("decoder.log").toStdString());
    const uint8_t* picture = decoder.decode(coded.data(), coded.size());
    ASSERT_NE(picture, nullptr);
    // The last rows decode as well as the first ones: compare the top and bottom quarters.
    const size_t quarter = kPictureBytes / 4;
    double first = 0, last = 0;
    for (size_t i = 0; i < quarter; ++i) {
        first += std::abs(int(picture[i]) - int(noise[i]));
        last += std::abs(int(picture[kPictureBytes - 1 - i]) - int(noise[kPictureBytes - 1 - i]));
    }
    EXPECT_LT(last, first * 1.5);
}

TEST(H263Decoder, GivesBackThePictureUprightInItsColours) {
    const auto bands = bandsPicture();
    const auto coded = encodeMany(1, bands).at(0);
    QTemporaryDir dir;
    H263Decoder decoder(dir.filePath("decoder.log").toStdString());
    const uint8_t* picture = decoder.decode(coded.data(), coded.size());
    ASSERT_NE(picture, nullptr);
    EXPECT_LT(meanDifference(picture, bands.data()), 4.0);
}

// A CIF picture from a plain libavcodec encoder: larger than the decoded-picture buffer.
std::vector<uint8_t> cifPicture() {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_H263);
    AVCodecContext* c = avcodec_alloc_context3(codec);
    c->width = 352;
    c->height = 288;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->time_base = AVRational{1001, 30000};
    std::vector<uint8_t> out;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    frame->format = c->pix_fmt;
    frame->width = c->width;
    frame->height = c->height;
    if (avcodec_open2(c, codec, nullptr) == 0 && av_frame_get_buffer(frame, 0) == 0) {
        for (int plane = 0; plane < 3; ++plane) {
            const int rows = plane ? c->height / 2 : c->height;
            std::fill_n(frame->data[plane], size_t(frame->linesize[plane]) * rows, 100);
        }
        frame->pts = 0;
        if (avcodec_send_frame(c, frame) == 0 && avcodec_receive_packet(c, packet) == 0) {
            out.assign(packet->data, packet->data + packet->size);
        }
    }
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&c);
    return out;
}

QStringList logLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

TEST(H263Decoder, LogsPicturesItCannotDecodeOrThatDoNotFit) {
    QTemporaryDir dir;
    const QString log = dir.filePath("decoder.log");
    H263Decoder decoder(log.toStdString());
    ASSERT_TRUE(QFile::exists(log)) << "created when the decoder is set up";
    EXPECT_TRUE(logLines(log).isEmpty());

    const uint8_t garbage[] = {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf0};
    EXPECT_EQ(decoder.decode(garbage, sizeof garbage), nullptr);
    const auto cif = cifPicture();
    ASSERT_FALSE(cif.empty());
    EXPECT_EQ(decoder.decode(cif.data(), cif.size()), nullptr);
    // Still decodes QCIF pictures afterwards.
    const auto coded = encodeMany(1, bandsPicture()).at(0);
    EXPECT_NE(decoder.decode(coded.data(), coded.size()), nullptr);

    EXPECT_EQ(logLines(log),
              QStringList({"decompression failed...", "Output buffer is not sufficient"}));
}

// The payloads as a raw H.263 stream, read by FFmpeg's command-line tool outside the engine.
TEST(H263Encoder, FfmpegDecodesThePayloadStreamAtQcif) {
    QTemporaryDir dir;
    const QString path = dir.filePath("pictures.h263");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    std::vector<uint8_t> sent;
    int pictures = 0;
    VideoSender sender([&](const uint8_t* data, size_t size) {
        file.write(reinterpret_cast<const char*>(data), qint64(size));
        ++pictures;
    });
    const auto bands = bandsPicture();
    for (int frame = 0; frame < 30 * 10; ++frame) {
        sender.onFrame(bands.data());
    }
    file.close();
    // 300 camera frames (10 s at 30 per second) give 27 pictures: 2.7 per second.
    EXPECT_EQ(pictures, 27);

    QProcess ffprobe;
    ffprobe.start("ffprobe",
                  {"-v", "error", "-f", "h263", "-count_frames", "-select_streams", "v:0",
                   "-show_entries", "stream=codec_name,width,height,nb_read_frames", "-of",
                   "default=noprint_wrappers=1", path});
    ASSERT_TRUE(ffprobe.waitForFinished(30000));
    const QString out = QString::fromUtf8(ffprobe.readAllStandardOutput());
    EXPECT_EQ(ffprobe.exitCode(), 0) << ffprobe.readAllStandardError().toStdString();
    EXPECT_TRUE(out.contains("codec_name=h263")) << out.toStdString();
    EXPECT_TRUE(out.contains("width=176")) << out.toStdString();
    EXPECT_TRUE(out.contains("height=144")) << out.toStdString();
    EXPECT_TRUE(out.contains("nb_read_frames=27")) << out.toStdString();
}

struct Switches {
    bool remoteShown;
    bool localZoomed;
    bool decoded;
};

class ReceiveSwitches : public ::testing::TestWithParam<Switches> {};

TEST_P(ReceiveSwitches, DecodeOnlyWhileShownAndNotZoomedLocally) {
    const Switches& s = GetParam();
    const auto coded = encodeMany(1, bandsPicture()).at(0);
    QTemporaryDir dir;
    int shown = 0;
    VideoReceiver receiver(dir.filePath("decoder.log").toStdString(),
                           [&](const uint8_t*) { ++shown; });
    receiver.setRemoteShown(s.remoteShown);
    receiver.setLocalZoomed(s.localZoomed);
    receiver.onRtpPayload(34, coded.data(), coded.size());
    EXPECT_EQ(receiver.decodeAttempts(), s.decoded ? 1 : 0);
    EXPECT_EQ(shown, s.decoded ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReceiveSwitches,
                         ::testing::Values(Switches{true, false, true},
                                           Switches{false, false, false},
                                           Switches{true, true, false},
                                           Switches{false, true, false}));

}  // namespace
