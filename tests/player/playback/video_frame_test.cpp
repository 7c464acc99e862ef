// The picture conversion the pane and the converter element share: every accepted format and
// colour matrix back to the colour it was made from, scaling into a padded buffer, and the
// element ahead of the caption element.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include "player/playback/bgrx_convert.h"
#include "player/playback/colour_adjust.h"
#include "player/playback/gst_ref.h"
#include "player/playback/media_pipeline.h"
#include "player/playback/picture_control.h"
#include "player/playback/video_frame.h"

namespace zt {
namespace {

// Runs `description` (ending in an appsink named "out") and returns its first sample.
GstRef<GstSample> firstSample(const std::string& description) {
    ensureMediaFramework();
    registerBgrxConvert();
    GError* error = nullptr;
    const GstRef<GstElement> pipeline = sinkRef(gst_parse_launch(description.c_str(), &error));
    if (error) {
        ADD_FAILURE() << description << ": " << error->message;
        g_error_free(error);
        return nullptr;
    }
    const GstRef<GstElement> sink(gst_bin_get_by_name(GST_BIN(pipeline.get()), "out"));
    gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
    GstRef<GstSample> sample(
        gst_app_sink_try_pull_sample(GST_APP_SINK(sink.get()), 5 * GST_SECOND));
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    return sample;
}

// A solid picture of `rgb` (0xRRGGBB), 64x48, converted by GStreamer's own converter to `caps`.
std::string solid(unsigned rgb, const std::string& caps) {
    char colour[16];
    std::snprintf(colour, sizeof colour, "0xff%06x", rgb);
    return std::string("videotestsrc num-buffers=1 pattern=solid-color foreground-color=") +
           colour + " ! video/x-raw,format=BGRx,width=64,height=48 ! videoconvert ! " + caps +
           " ! appsink name=out";
}

bool near(QRgb a, unsigned rgb, int tolerance) {
    return std::abs(qRed(a) - int(rgb >> 16)) <= tolerance &&
           std::abs(qGreen(a) - int((rgb >> 8) & 0xff)) <= tolerance &&
           std::abs(qBlue(a) - int(rgb & 0xff)) <= tolerance && qAlpha(a) == 255;
}

struct FormatCase {
    const char* caps;
};

class FrameFormats : public ::testing::TestWithParam<FormatCase> {};

// Saturated colours put Cb and Cr far apart, so swapped chroma planes or a wrong matrix show.
TEST_P(FrameFormats, ConvertBackToTheColourTheyWereMadeFrom) {
    for (unsigned rgb : {0xd02010u, 0x20c040u, 0x3040e0u, 0x808080u}) {
        VideoFrame frame = VideoFrame::fromSample(firstSample(solid(rgb, GetParam().caps)));
        ASSERT_FALSE(frame.isNull()) << GetParam().caps;
        ASSERT_EQ(frame.size(), QSize(64, 48));
        const QImage image = frame.toImage();
        ASSERT_EQ(image.format(), QImage::Format_RGB32);
        for (QPoint at : {QPoint(0, 0), QPoint(31, 20), QPoint(63, 47)}) {
            EXPECT_TRUE(near(image.pixel(at), rgb, 6))
                << GetParam().caps << " #" << std::hex << rgb << " got #" << image.pixel(at);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Each, FrameFormats,
    ::testing::Values(FormatCase{"video/x-raw,format=I420,colorimetry=bt601"},
                      FormatCase{"video/x-raw,format=I420,colorimetry=bt709"},
                      FormatCase{"video/x-raw,format=I420,colorimetry=bt2020"},
                      FormatCase{"video/x-raw,format=I420,colorimetry=1:4:0:0"},  // full range
                      FormatCase{"video/x-raw,format=I420,colorimetry=1:3:5:1"},  // 709 full
                      FormatCase{"video/x-raw,format=YV12"}, FormatCase{"video/x-raw,format=NV12"},
                      FormatCase{"video/x-raw,format=NV21"}, FormatCase{"video/x-raw,format=Y42B"},
                      FormatCase{"video/x-raw,format=Y444"},
                      FormatCase{"video/x-raw,format=BGRx"}));

TEST(VideoFrame, OddSizesAndFormatsOutsideTheListAreHandled) {
    // An odd-sized I420 picture: the last chroma column and row still convert.
    VideoFrame odd = VideoFrame::fromSample(
        firstSample("videotestsrc num-buffers=1 pattern=solid-color foreground-color=0xff3040e0 ! "
                    "video/x-raw,format=I420,width=33,height=17 ! appsink name=out"));
    ASSERT_EQ(odd.size(), QSize(33, 17));
    const QImage image = odd.toImage();
    EXPECT_TRUE(near(image.pixel(32, 16), 0x3040e0, 8)) << std::hex << image.pixel(32, 16);

    // A format the pane does not take converts to nothing rather than to garbage.
    VideoFrame gray = VideoFrame::fromSample(
        firstSample("videotestsrc num-buffers=1 ! video/x-raw,format=GRAY8,width=16,height=16 ! "
                    "appsink name=out"));
    ASSERT_FALSE(gray.isNull());
    EXPECT_TRUE(gray.toImage().isNull());
    EXPECT_TRUE(VideoFrame::fromSample(nullptr).isNull());
}

// Nothing is written outside the picture: not the padding of its rows (the window's own pixels
// beside a picture), not past the end of a buffer made to measure, and padding lent to the
// conversion comes back as it was. The scaler's vector code writes whole blocks of pixels, so
// the widths are ones that are no multiple of them: at the picture's own size, scaled, odd and
// even.
TEST(VideoFrame, WritesNothingOutsideThePicture) {
    struct Case {
        QSize source;
        QSize target;
    } cases[] = {
        {{64, 48}, {101, 37}}, {{64, 48}, {100, 37}}, {{64, 48}, {96, 36}}, {{64, 48}, {64, 48}},
        {{40, 30}, {40, 30}},  {{42, 30}, {42, 30}},  {{33, 17}, {33, 17}}, {{64, 48}, {3, 3}},
    };
    for (const Case& c : cases) {
        const std::string caps =
            "video/x-raw,format=I420,width=" + std::to_string(c.source.width()) +
            ",height=" + std::to_string(c.source.height());
        VideoFrame frame = VideoFrame::fromSample(firstSample(
            "videotestsrc num-buffers=1 pattern=solid-color foreground-color=0xffd02010 ! " + caps +
            " ! appsink name=out"));
        ASSERT_EQ(frame.size(), c.source);
        const QSize target = c.target;
        // Row padding the conversion is told it may borrow (and must give back), or none.
        for (const int padding : {12, 0, 64, 100}) {
            const int stride = target.width() * 4 + padding;
            constexpr size_t kAfterEnd = 64;
            std::vector<uchar> buffer(size_t(stride) * size_t(target.height()) + kAfterEnd, 0xab);
            const int spare = padding >= 64 ? padding : 0;
            ASSERT_TRUE(frame.convertInto(buffer.data(), stride, target, spare));
            for (int y = 0; y < target.height(); ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(buffer.data() + size_t(y) * stride);
                for (int x : {0, target.width() / 2, target.width() - 1}) {
                    ASSERT_TRUE(near(row[x], 0xd02010, 6))
                        << target.width() << "x" << target.height() << " at " << x << "," << y
                        << " #" << std::hex << row[x];
                }
                for (int pad = target.width() * 4; pad < stride; ++pad) {
                    ASSERT_EQ(buffer[size_t(y) * stride + pad], 0xab)
                        << target.width() << "x" << target.height() << " row " << y;
                }
            }
            for (size_t i = buffer.size() - kAfterEnd; i < buffer.size(); ++i) {
                ASSERT_EQ(buffer[i], 0xab) << target.width() << "x" << target.height()
                                           << " past the end, padding " << padding;
            }
        }
    }
    VideoFrame frame =
        VideoFrame::fromSample(firstSample(solid(0xd02010, "video/x-raw,format=I420")));
    uchar pixel[4];
    EXPECT_FALSE(frame.convertInto(pixel, 4, QSize()));
}

TEST(VideoFrame, CopiesShareOnePictureAndOutliveTheirSample) {
    QImage kept;
    {
        VideoFrame frame =
            VideoFrame::fromSample(firstSample(solid(0x20c040, "video/x-raw,format=NV12")));
        VideoFrame copy = frame;
        kept = frame.toImage();
        EXPECT_EQ(copy.toImage().constBits(), kept.constBits());  // converted once
    }
    EXPECT_TRUE(near(kept.pixel(10, 10), 0x20c040, 6));

    QImage wrapped;
    {
        VideoFrame bgrx =
            VideoFrame::fromSample(firstSample(solid(0x3040e0, "video/x-raw,format=BGRx")));
        wrapped = bgrx.toImage();  // the buffer itself, kept mapped by the image
    }
    EXPECT_TRUE(near(wrapped.pixel(63, 47), 0x3040e0, 0));
}

// The element in front of the caption element: YUV in, BGRx out; BGRx passes untouched.
TEST(BgrxConvert, TurnsYuvIntoBgrxAndPassesBgrxThrough) {
    GstRef<GstSample> converted = firstSample(
        "videotestsrc num-buffers=1 pattern=solid-color foreground-color=0xffd02010 ! "
        "video/x-raw,format=BGRx,width=64,height=48 ! videoconvert ! "
        "video/x-raw,format=Y42B ! ztbgrxconvert ! appsink name=out");
    ASSERT_NE(converted, nullptr);
    GstVideoInfo info;
    ASSERT_TRUE(gst_video_info_from_caps(&info, gst_sample_get_caps(converted.get())));
    EXPECT_EQ(GST_VIDEO_INFO_FORMAT(&info), GST_VIDEO_FORMAT_BGRx);
    EXPECT_EQ(GST_VIDEO_INFO_WIDTH(&info), 64);
    VideoFrame frame = VideoFrame::fromSample(std::move(converted));
    EXPECT_TRUE(near(frame.toImage().pixel(5, 5), 0xd02010, 6));

    // Anything else reaches it through videoconvert, as in the player's graph.
    const GstRef<GstSample> gray = firstSample(
        "videotestsrc num-buffers=1 ! video/x-raw,format=GRAY8,width=16,height=16 ! "
        "videoconvert ! ztbgrxconvert ! video/x-raw,format=BGRx ! appsink name=out");
    ASSERT_NE(gray, nullptr);

    ensureMediaFramework();
    ASSERT_TRUE(registerBgrxConvert());
    const GstRef<GstElement> element = sinkRef(gst_element_factory_make("ztbgrxconvert", nullptr));
    ASSERT_NE(element, nullptr);
    const GstRef<GstPad> sink(gst_element_get_static_pad(element.get(), "sink"));
    const GstRef<GstCaps> bgrx(
        gst_caps_from_string("video/x-raw,format=BGRx,width=8,height=8,framerate=0/1"));
    const GstRef<GstCaps> rgb16(gst_caps_from_string("video/x-raw,format=RGB16,width=8,height=8"));
    EXPECT_TRUE(gst_pad_query_accept_caps(sink.get(), bgrx.get()));
    EXPECT_FALSE(gst_pad_query_accept_caps(sink.get(), rgb16.get()));
}

// A 64x48 I420 picture whose luma runs 40..160 from left to right and whose chroma runs over
// +-64 around neutral (U down the rows, V across), so every pixel is a different colour and no
// adjustment below pushes a value out of range before the conversion.
GstBuffer* rampPicture() {
    constexpr int kW = 64;
    constexpr int kH = 48;
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, kW * kH * 3 / 2, nullptr);
    GstMapInfo map;
    gst_buffer_map(buffer, &map, GST_MAP_WRITE);
    guint8* y = map.data;
    guint8* u = y + kW * kH;
    guint8* v = u + kW * kH / 4;
    for (int row = 0; row < kH; ++row) {
        for (int x = 0; x < kW; ++x) {
            y[row * kW + x] = guint8(40 + x * 120 / (kW - 1));
        }
    }
    for (int row = 0; row < kH / 2; ++row) {
        for (int x = 0; x < kW / 2; ++x) {
            u[row * kW / 2 + x] = guint8(64 + row * 128 / (kH / 2 - 1));
            v[row * kW / 2 + x] = guint8(192 - x * 128 / (kW / 2 - 1));
        }
    }
    gst_buffer_unmap(buffer, &map);
    return buffer;
}

// The ramp picture through videobalance and gamma set to `p`, then, when `converter` is given,
// through ztbgrxconvert applying it (I420 or BGRx).
GstRef<GstSample> throughElements(const PictureControl::Properties& p,
                                  const ColourAdjust* converter, const char* colorimetry) {
    ensureMediaFramework();
    registerBgrxConvert();
    const std::string description =
        std::string(
            "appsrc name=in format=time caps=video/x-raw,format=I420,width=64,height=48,"
            "framerate=0/1,colorimetry=") +
        colorimetry + " ! videobalance name=balance ! gamma name=gamma ! " +
        (converter ? "ztbgrxconvert name=convert ! " : "identity name=convert ! ") +
        "appsink name=out";
    GError* error = nullptr;
    const GstRef<GstElement> pipeline = sinkRef(gst_parse_launch(description.c_str(), &error));
    if (error) {
        ADD_FAILURE() << error->message;
        g_error_free(error);
        return nullptr;
    }
    auto element = [&](const char* name) {
        return GstRef<GstElement>(gst_bin_get_by_name(GST_BIN(pipeline.get()), name));
    };
    const GstRef<GstElement> balance = element("balance");
    const GstRef<GstElement> gamma = element("gamma");
    const GstRef<GstElement> convert = element("convert");
    const GstRef<GstElement> in = element("in");
    const GstRef<GstElement> out = element("out");
    g_object_set(balance.get(), "brightness", p.brightness, "contrast", p.contrast, "saturation",
                 p.saturation, "hue", p.hue, nullptr);
    g_object_set(gamma.get(), "gamma", p.gamma, nullptr);
    if (converter) {
        setBgrxConvertAdjust(convert.get(), *converter);
    }
    gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
    gst_app_src_push_buffer(GST_APP_SRC(in.get()), rampPicture());  // takes the buffer
    gst_app_src_end_of_stream(GST_APP_SRC(in.get()));
    GstRef<GstSample> sample(gst_app_sink_try_pull_sample(GST_APP_SINK(out.get()), 5 * GST_SECOND));
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    return sample;
}

// The largest difference of any colour channel of any pixel of the first `rows` rows.
int largestDifference(const QImage& a, const QImage& b, int rows) {
    int largest = 0;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

QImage converted(const VideoFrame& frame, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    EXPECT_TRUE(frame.convertInto(image.bits(), image.bytesPerLine(), size));
    return image;
}

// Whatever the picture control leaves to the converters, the picture shown is the one the
// elements alone made of the same values, within kTolerance levels per channel (the element
// rounds its luma and chroma to whole levels before the conversion, the converter does not):
// out of the converter element, and out of the pane's conversion at the picture's own size,
// scaled to an even size (where the last two rows repeat the one above them) and to an odd one
// (written one pixel smaller, its last column and row repeating their neighbours). The converter
// must really take all of it; the scaler alone what fits its tables (brightness, contrast and
// saturation within reach).
TEST(PictureAdjust, ConverterShowsWhatTheElementsShowed) {
    constexpr int kTolerance = 3;
    struct Case {
        const char* what;
        PictureValues values;  // I1..I6
        bool scalerAlone;      // the scaler's colour tables do it, without the plane tables
    } cases[] = {
        {"brighter", {40, 128, 64, 100, 0, 0}, true},
        {"darker", {-40, 128, 64, 100, 0, 0}, true},
        {"more contrast", {0, 192, 64, 100, 0, 0}, true},
        {"less contrast, brighter", {20, 80, 64, 100, 0, 0}, true},
        {"more saturation", {0, 128, 100, 100, 0, 0}, true},
        {"less saturation, darker", {-30, 128, 20, 100, 0, 0}, true},
        {"colour", {0, 128, 64, 100, 0, 128}, true},
        {"all three and colour", {20, 140, 80, 100, 0, 30}, true},
        {"hue turned", {20, 140, 80, 100, 40, 0}, false},
        {"gamma with contrast", {0, 160, 64, 150, 0, 0}, false},
        {"gamma alone", {0, 128, 64, 70, 0, 0}, false},
        {"contrast near zero", {10, 8, 64, 100, 0, 0}, false},
        {"saturation at its top", {0, 128, 128, 100, 0, 0}, false},
        {"brightness far up", {200, 128, 64, 100, 0, 0}, false},
    };
    for (const char* colorimetry : {"bt601", "bt709", "1:4:0:0"}) {  // the last: full range
        for (const Case& c : cases) {
            const auto p = PictureControl::propertiesOf(c.values);
            const auto split = PictureControl::split(p, true);
            EXPECT_FALSE(split.converter.isNeutral()) << c.what;
            EXPECT_EQ(split.converter.fitsScaler(), c.scalerAlone) << c.what;
            const ColourAdjust neutral;
            const VideoFrame before =
                VideoFrame::fromSample(throughElements(p, &neutral, colorimetry));
            const VideoFrame after = VideoFrame::fromSample(
                throughElements(split.elements, &split.converter, colorimetry));
            ASSERT_FALSE(before.isNull() || after.isNull()) << c.what;
            EXPECT_LE(largestDifference(before.toImage(), after.toImage(), 48), kTolerance)
                << c.what << " " << colorimetry << ", converter element";

            const VideoFrame yuvBefore =
                VideoFrame::fromSample(throughElements(p, nullptr, colorimetry));
            const VideoFrame yuvAfter = VideoFrame::fromSample(
                throughElements(split.elements, nullptr, colorimetry), split.converter);
            for (QSize size : {QSize(64, 48), QSize(100, 76), QSize(101, 77), QSize(48, 36)}) {
                const QImage shown = converted(yuvAfter, size);
                const bool lastRowsRepeated = c.scalerAlone && size != QSize(64, 48);
                const int compared = lastRowsRepeated ? (size.height() & ~1) - 2 : size.height();
                EXPECT_LE(largestDifference(converted(yuvBefore, size), shown, compared),
                          kTolerance)
                    << c.what << " " << colorimetry << ", pane at " << size.width() << "x"
                    << size.height();
                if (lastRowsRepeated) {
                    EXPECT_EQ(shown.copy(0, compared, size.width(), 1),
                              shown.copy(0, compared - 1, size.width(), 1));
                    EXPECT_EQ(shown.copy(0, compared + 1, size.width(), 1),
                              shown.copy(0, compared - 1, size.width(), 1));
                }
            }
        }
    }
    // BGRx pictures are never adjusted by the converter: the elements keep all of it.
    const auto p = PictureControl::propertiesOf({64, 128, 64, 100, 0, 0});
    EXPECT_TRUE(PictureControl::split(p, false).converter.isNeutral());
}

// The planes' maps on every chroma pair and luma level, in rows whose width is no multiple of
// the eight a vector takes (the rest go one by one): the separate planes and the interleaved
// plane agree with each other and with the elements' formulas within a level; luma is exact
// (rounded half to even, as the balance element rounds).
TEST(PlaneTables, MapEveryLevelAsTheElementsDo) {
    const ColourAdjust adjust{
        .brightness = 0.1, .contrast = 1.3, .saturation = 1.7, .hue = 0.3, .gamma = 0.6};
    const PlaneTables tables(adjust);
    constexpr int kWidth = 13;
    constexpr int kRows = 256 * 256 / kWidth + 1;
    std::vector<uint8_t> u(kWidth * kRows), v(u.size()), pairs(2 * u.size());
    for (size_t i = 0; i < u.size(); ++i) {
        u[i] = uint8_t(i >> 8);
        v[i] = uint8_t(i);
        pairs[2 * i] = u[i];
        pairs[2 * i + 1] = v[i];
    }
    std::vector<uint8_t> toU(u.size()), toV(u.size()), toPairs(pairs.size());
    tables.mapChroma(u.data(), kWidth, v.data(), kWidth, toU.data(), toV.data(), kWidth, kWidth,
                     kRows);
    tables.mapInterleavedChroma(pairs.data(), 2 * kWidth, false, toPairs.data(), 2 * kWidth, kWidth,
                                kRows);
    const double turn = std::numbers::pi * adjust.hue;
    auto level = [](double x) { return long(std::nearbyint(std::clamp(x, 0.0, 255.0))); };
    for (size_t i = 0; i < u.size(); ++i) {
        const double du = u[i] - 128.0;
        const double dv = v[i] - 128.0;
        const long wantU =
            level(128 + (du * std::cos(turn) + dv * std::sin(turn)) * adjust.saturation);
        const long wantV =
            level(128 + (-du * std::sin(turn) + dv * std::cos(turn)) * adjust.saturation);
        ASSERT_LE(std::abs(toU[i] - wantU), 1) << int(u[i]) << "," << int(v[i]);
        ASSERT_LE(std::abs(toV[i] - wantV), 1) << int(u[i]) << "," << int(v[i]);
        ASSERT_EQ(toPairs[2 * i], toU[i]);
        ASSERT_EQ(toPairs[2 * i + 1], toV[i]);
    }

    std::vector<uint8_t> luma(256 * 3), toLuma(luma.size());
    for (size_t i = 0; i < luma.size(); ++i) {
        luma[i] = uint8_t(i % 256);
    }
    constexpr int kLumaWidth = 37;
    tables.mapLuma(luma.data(), kLumaWidth, toLuma.data(), kLumaWidth, kLumaWidth,
                   int(luma.size()) / kLumaWidth);
    for (size_t i = 0; i < luma.size() / kLumaWidth * kLumaWidth; ++i) {
        const long balanced =
            level(16 + (luma[i] - 16) * adjust.contrast + adjust.brightness * 255);
        const long want = std::lround(255.0 * std::pow(balanced / 255.0, 1.0 / adjust.gamma));
        ASSERT_EQ(toLuma[i], want) << int(luma[i]);
    }
}

}  // namespace
}  // namespace zt
