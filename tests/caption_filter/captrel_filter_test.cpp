// The `captrel` element as shipped (loaded from the program folder's gstreamer-1.0/), driven
// through gst_harness and the public overlay header, the way the player drives it.
#include <gst/check/gstharness.h>
#include <gst/gst.h>
#include <gst/video/video.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "caption_filter/captrel_overlay.h"

namespace {

// The colour that marks overlay pixels as transparent. The tests build bitmaps with it and the
// element is told to skip it.
constexpr uint32_t kKey = CAPTREL_CAPTION_KEY_COLOUR;

class GstEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        gst_init(nullptr, nullptr);
        // Any GLib warning or critical aborts the test run, so the element's misuse warnings count
        // as failures.
        g_log_set_always_fatal(
            static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING));
    }
};
// Registers GStreamer initialisation once for the whole test binary, before any test runs.
const auto* const kGstEnvironment = ::testing::AddGlobalTestEnvironment(new GstEnvironment);

// Builds a caps string at 25 frames a second. Only the format, width and height vary between
// tests.
std::string capsFor(int width, int height, const char* format = "BGRx") {
    return "video/x-raw,format=" + std::string(format) + ",width=" + std::to_string(width) +
           ",height=" + std::to_string(height) + ",framerate=25/1";
}

// A top-down 32-bit image; stride in pixels (>= width).
struct Image {
    int width = 0, height = 0, stride = 0;
    std::vector<uint32_t> px;

    // The stride is counted in pixels. Zero means packed rows, so px holds stride times height
    // pixels.
    Image(int w, int h, int stride_px = 0)
        : width(w), height(h), stride(stride_px ? stride_px : w), px(size_t(stride) * h) {}
    uint32_t& at(int x, int y) { return px[size_t(y) * stride + x]; }
    uint32_t at(int x, int y) const { return px[size_t(y) * stride + x]; }
    // Only the visible width of each row is compared, so stride padding never affects equality.
    bool operator==(const Image& o) const {
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                if (at(x, y) != o.at(x, y))
                    return false;
        return width == o.width && height == o.height;
    }
};

enum class Mix { AllKey, Half, TopByteOnly, NoKey };

Image randomFrame(int w, int h, uint32_t seed) {
    std::mt19937 rng(seed);
    Image img(w, h);
    for (auto& p : img.px)
        p = rng() & 0x00FFFFFFu;
    return img;
}

Image overlayImage(int w, int h, int stride_px, Mix mix, uint32_t seed) {
    std::mt19937 rng(seed);
    Image img(w, h, stride_px);
    for (auto& p : img.px) {
        switch (mix) {
            case Mix::AllKey:
                p = kKey;
                break;
            case Mix::Half:
                // Half draws twice per pixel: one draw decides between key and colour, and a
                // second supplies the colour.
                p = rng() % 2 ? kKey : rng();
                break;
            case Mix::TopByteOnly:  // equal to the key in the low 24 bits
                // These pixels either equal the key or differ from it only in the top byte. This
                // checks that the merge compares all 32 bits.
                p = rng() % 2 ? kKey : kKey | 0xFF000000u;
                break;
            case Mix::NoKey:
                p = 0xFF000000u | rng();
                break;
        }
    }
    return img;
}

// The rule: the bottom caption_height rows of the picture take the non-key pixels of the bottom
// rows of the overlay, over the columns and rows both hold.
Image expectedMerge(const Image& frame, const Image& overlay, int caption_height) {
    Image out = frame;
    // Trace for the "overlay smaller" case: a 33x17 frame, a 30x9 overlay and caption height 17.
    // The rows clamp to 9 and the columns to 30. Frame row 16 takes overlay row 8, and frame rows
    // 0 to 7 stay as they were.
    const int rows = std::clamp(caption_height, 0, std::min(frame.height, overlay.height));
    const int cols = std::min(frame.width, overlay.width);
    for (int r = 1; r <= rows; r++)
        for (int x = 0; x < cols; x++) {
            const uint32_t o = overlay.at(x, overlay.height - r);
            if (o != kKey)
                out.at(x, frame.height - r) = o;
        }
    return out;
}

// A BGRx buffer holding img; with a stride or offset (bytes) other than the packed layout the
// buffer carries a video meta, and the padding bytes are 0xEE.
GstBuffer* makeFrame(const Image& img, size_t stride = 0, size_t offset = 0) {
    const size_t row = 4 * size_t(img.width);
    // A video meta is needed only when the layout is not packed: a custom stride, or any offset.
    const bool meta = (stride && stride != row) || offset;
    if (!stride)
        stride = row;
    // The last row carries no trailing padding. Stride 79, offset 1 and 7 rows of 19 pixels give 1
    // + 79*6 + 76 = 551 bytes.
    const size_t size = offset + stride * (img.height - 1) + row;
    GstBuffer* buf = gst_buffer_new_allocate(nullptr, meta ? size : row * img.height, nullptr);
    GstMapInfo map;
    gst_buffer_map(buf, &map, GST_MAP_WRITE);
    // The padding is filled first, and the rows are then copied over it, so only the gaps keep
    // 0xEE.
    std::memset(map.data, 0xEE, map.size);
    for (int y = 0; y < img.height; y++)
        std::memcpy(map.data + offset + stride * y, &img.px[size_t(y) * img.stride], row);
    gst_buffer_unmap(buf, &map);
    if (meta) {
        gsize offsets[GST_VIDEO_MAX_PLANES] = {offset};
        gint strides[GST_VIDEO_MAX_PLANES] = {gint(stride)};
        gst_buffer_add_video_meta_full(buf, GST_VIDEO_FRAME_FLAG_NONE, GST_VIDEO_FORMAT_BGRx,
                                       img.width, img.height, 1, offsets, strides);
    }
    return buf;
}

// gst_video_frame_map uses the buffer's video meta when present, so strided and offset frames read
// back as packed images.
Image readFrame(GstBuffer* buf, int w, int h) {
    GstVideoInfo info;
    gst_video_info_set_format(&info, GST_VIDEO_FORMAT_BGRx, w, h);
    GstVideoFrame frame;
    EXPECT_TRUE(gst_video_frame_map(&frame, &info, buf, GST_MAP_READ));
    Image img(w, h);
    const auto* data = static_cast<const uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0));
    for (int y = 0; y < h; y++)
        std::memcpy(&img.at(0, y), data + GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0) * y, 4 * w);
    gst_video_frame_unmap(&frame);
    return img;
}

// Memory that refuses every map and copy, as a failing device allocator would.
struct UnmappableAllocator {
    GstAllocator parent;
};
struct UnmappableAllocatorClass {
    GstAllocatorClass parent_class;
};
G_DEFINE_TYPE(UnmappableAllocator, unmappable_allocator, GST_TYPE_ALLOCATOR)

void unmappable_allocator_class_init(UnmappableAllocatorClass* klass) {
    // Memory from unmappableMemory is a bare g_new0 block, so freeing it is just g_free.
    klass->parent_class.free = [](GstAllocator*, GstMemory* mem) { g_free(mem); };
}

void unmappable_allocator_init(UnmappableAllocator* self) {
    GstAllocator* a = &self->parent;
    a->mem_type = "unmappable";
    a->mem_map = [](GstMemory*, gsize, GstMapFlags) -> gpointer { return nullptr; };
    a->mem_unmap = [](GstMemory*) {};
    a->mem_copy = [](GstMemory*, gssize, gssize) -> GstMemory* { return nullptr; };
    a->mem_share = [](GstMemory*, gssize, gssize) -> GstMemory* { return nullptr; };
    a->mem_is_span = [](GstMemory*, GstMemory*, gsize*) -> gboolean { return FALSE; };
    // CUSTOM_ALLOC keeps the default allocation path from being used for this allocator.
    GST_OBJECT_FLAG_SET(self, GST_ALLOCATOR_FLAG_CUSTOM_ALLOC);
}

GstMemory* unmappableMemory(GstAllocator* allocator, gsize size) {
    GstMemory* mem = g_new0(GstMemory, 1);
    // Sets up memory of the given size with no backing data. Any read or write can only go through
    // the failing map.
    gst_memory_init(mem, GstMemoryFlags(0), allocator, nullptr, size, 0, 0, size);
    return mem;
}

class CaptrelFilterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A harness around one captrel element, with a source and a sink pad attached.
        harness = gst_harness_new("captrel");
        ASSERT_NE(harness, nullptr);
        // The element gets its own bus so that errorTexts can pop the messages it posts.
        bus = gst_bus_new();
        gst_element_set_bus(harness->element, bus);
        overlay = captrel_caption_overlay_from_object(harness->element);
        ASSERT_NE(overlay, nullptr);
    }
    void TearDown() override {
        gst_harness_teardown(harness);
        gst_object_unref(bus);
    }

    void start(int w, int h) {
        const std::string caps = capsFor(w, h);
        // The same caps go on both sides, since the element passes its input caps through
        // unchanged.
        gst_harness_set_caps_str(harness, caps.c_str(), caps.c_str());
    }
    void setOverlay(const Image& img, int caption_height) {
        // The band starts at the origin and is as wide as the bitmap. The bitmap stride is passed
        // in bytes.
        ASSERT_TRUE(
            captrel_caption_overlay_set_caption_rect(overlay, 0, 0, img.width, caption_height));
        ASSERT_TRUE(captrel_caption_overlay_set_overlay_bitmap(
            overlay, kKey, img.px.data(), img.width, img.height, img.stride * 4));
    }

    // Pushes in and pulls the output. in_place: the element gets the only reference, so it may
    // merge where the frame lies; otherwise the test keeps one and the element must copy.
    GstBuffer* run(GstBuffer* in, bool in_place, GstFlowReturn expected = GST_FLOW_OK) {
        // The extra reference makes the buffer non-writable, so the element cannot merge into the
        // pushed buffer.
        if (!in_place)
            gst_buffer_ref(in);
        EXPECT_EQ(gst_harness_push(harness, in), expected);
        if (!in_place)
            gst_buffer_unref(in);
        return gst_harness_try_pull(harness);
    }

    // Texts of the element's "captrel-error" messages posted so far.
    std::vector<std::string> errorTexts() {
        std::vector<std::string> texts;
        // Pops queued element messages without waiting, so each call returns only messages posted
        // since the last call.
        while (GstMessage* msg = gst_bus_pop_filtered(bus, GST_MESSAGE_ELEMENT)) {
            const GstStructure* s = gst_message_get_structure(msg);
            if (gst_structure_has_name(s, "captrel-error"))
                texts.emplace_back(gst_structure_get_string(s, "text"));
            gst_message_unref(msg);
        }
        return texts;
    }

    GstHarness* harness = nullptr;
    GstBus* bus = nullptr;
    CaptrelCaptionOverlay* overlay = nullptr;
};

TEST(CaptrelElement, IsRegisteredWithLongNameAndOverlayInterface) {
    GstElementFactory* factory = gst_element_factory_find("captrel");
    ASSERT_NE(factory, nullptr);
    EXPECT_STREQ(gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_LONGNAME),
                 "Brivo Caption Filter");
    // Rank NONE keeps autoplugging from picking the element, so it is used only when named.
    EXPECT_EQ(gst_plugin_feature_get_rank(GST_PLUGIN_FEATURE(factory)), GST_RANK_NONE);
    GstElement* element = gst_element_factory_create(factory, nullptr);
    EXPECT_NE(captrel_caption_overlay_from_object(element), nullptr);
    gst_object_unref(element);
    gst_object_unref(factory);
}

TEST(CaptrelElement, OtherObjectsAreNotOverlays) {
    GstElement* identity = gst_element_factory_make("identity", nullptr);
    // The identity element is passed as if it were an overlay to check that every entry point
    // refuses a foreign object.
    auto* not_overlay = reinterpret_cast<CaptrelCaptionOverlay*>(identity);
    gint w = -1, h = -1;
    EXPECT_EQ(captrel_caption_overlay_from_object(identity), nullptr);
    EXPECT_FALSE(captrel_caption_overlay_get_video_size(not_overlay, &w, &h));
    // Even on refusal the size outputs are reset to zero, not left at -1.
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_FALSE(captrel_caption_overlay_set_caption_rect(not_overlay, 0, 0, 1, 1));
    EXPECT_FALSE(captrel_caption_overlay_set_overlay_bitmap(nullptr, kKey, nullptr, 0, 0, 0));
    gst_object_unref(identity);
}

// Before the first negotiated frame and after a return to NULL the size reads 0x0. In between, it
// is the size of the caps.
TEST(CaptrelElement, VideoSizeIsZeroUntilNegotiatedAndAfterStop) {
    GstHarness* h = gst_harness_new("captrel");
    auto* overlay = captrel_caption_overlay_from_object(h->element);
    gint w = -1, hgt = -1;
    ASSERT_TRUE(captrel_caption_overlay_get_video_size(overlay, &w, &hgt));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(hgt, 0);

    gst_harness_set_caps_str(h, capsFor(35, 21).c_str(), capsFor(35, 21).c_str());
    ASSERT_EQ(gst_harness_push(h, makeFrame(randomFrame(35, 21, 1))), GST_FLOW_OK);
    captrel_caption_overlay_get_video_size(overlay, &w, &hgt);
    EXPECT_EQ(w, 35);
    EXPECT_EQ(hgt, 21);

    gst_element_set_state(h->element, GST_STATE_NULL);
    captrel_caption_overlay_get_video_size(overlay, &w, &hgt);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(hgt, 0);
    gst_harness_teardown(h);
}

TEST(CaptrelElement, OnlyBGRxIsAccepted) {
    const struct {
        const char* format;
        GstFlowReturn flow;
    } cases[] = {{"BGRx", GST_FLOW_OK},
                 {"RGB", GST_FLOW_NOT_NEGOTIATED},
                 {"I420", GST_FLOW_NOT_NEGOTIATED},
                 {"RGB16", GST_FLOW_NOT_NEGOTIATED},
                 {"BGRA", GST_FLOW_NOT_NEGOTIATED},
                 {"xRGB", GST_FLOW_NOT_NEGOTIATED}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        GstHarness* h = gst_harness_new("captrel");
        gst_harness_set_src_caps_str(h, capsFor(16, 8, c.format).c_str());
        GstVideoInfo info;
        gst_video_info_set_format(&info, gst_video_format_from_string(c.format), 16, 8);
        // A buffer of the right size for each format, so the flow result depends only on what caps
        // the element accepts.
        EXPECT_EQ(gst_harness_push(h, gst_buffer_new_allocate(nullptr, info.size, nullptr)),
                  c.flow);
        gst_harness_teardown(h);
    }
}

// What the launch line of the program folder does: 30 test frames through the element.
TEST(CaptrelElement, PipelineRunsOnBGRxAndFailsOnOtherFormats) {
    const struct {
        const char* format;
        bool ok;
    } cases[] = {{"BGRx", true}, {"RGB", false}, {"I420", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const std::string line = std::string("videotestsrc num-buffers=30 ! video/x-raw,format=") +
                                 c.format + ",width=64,height=48 ! captrel ! fakesink";
        GError* error = nullptr;
        // With fatal errors set, a failed link is reported here. Such cases count as expected
        // failures and skip the run.
        GstElement* pipeline =
            gst_parse_launch_full(line.c_str(), nullptr, GST_PARSE_FLAG_FATAL_ERRORS, &error);
        if (error) {
            EXPECT_FALSE(c.ok) << error->message;
            g_error_free(error);
            if (pipeline)
                gst_object_unref(pipeline);
            continue;
        }
        gst_element_set_state(pipeline, GST_STATE_PLAYING);
        GstBus* bus = gst_element_get_bus(pipeline);
        GstMessage* msg = gst_bus_timed_pop_filtered(
            bus, 10 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        ASSERT_NE(msg, nullptr);
        // A format that got through parsing must still end in an ERROR and not EOS.
        EXPECT_EQ(GST_MESSAGE_TYPE(msg) == GST_MESSAGE_EOS, c.ok);
        gst_message_unref(msg);
        gst_object_unref(bus);
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
    }
}

TEST_F(CaptrelFilterTest, OutputCapsAreTheInputCaps) {
    // Extra fields such as the pixel aspect ratio and interlace mode must survive the
    // pass-through.
    const std::string caps =
        "video/x-raw,format=BGRx,width=17,height=9,framerate=30000/1001,"
        "pixel-aspect-ratio=4/3,interlace-mode=progressive";
    gst_harness_set_src_caps_str(harness, caps.c_str());
    GstBuffer* out = run(makeFrame(randomFrame(17, 9, 2)), true);
    ASSERT_NE(out, nullptr);
    gst_buffer_unref(out);
    GstCaps* want = gst_caps_from_string(caps.c_str());
    GstCaps* got = gst_pad_get_current_caps(harness->sinkpad);
    EXPECT_TRUE(gst_caps_is_equal(want, got)) << gst_caps_to_string(got);
    gst_caps_unref(want);
    gst_caps_unref(got);
}

TEST_F(CaptrelFilterTest, WithoutOverlayFramesPassByteForByte) {
    start(13, 7);
    const Image frame = randomFrame(13, 7, 3);
    GstBuffer* in = makeFrame(frame);
    GST_BUFFER_PTS(in) = 40 * GST_MSECOND;
    GstBuffer* out = run(in, false);
    ASSERT_NE(out, nullptr);
    // Even though the test holds a reference, with no overlay the same buffer object comes back.
    EXPECT_EQ(out, in) << "no overlay: the frame itself goes on";
    EXPECT_EQ(readFrame(out, 13, 7), frame);
    EXPECT_EQ(GST_BUFFER_PTS(out), 40 * GST_MSECOND);
    gst_buffer_unref(out);
}

struct MergeCase {
    const char* name;
    int width, height;                       // frame
    int overlay_width, overlay_height, pad;  // overlay; pad: extra stride pixels
    int caption_height;
    Mix mix;
};

// The cases cover single pixels, key-only bitmaps, stride padding, zero, negative and huge band
// heights clamped to the frame, and overlays smaller or larger than the frame.
const MergeCase kMergeCases[] = {
    {"1x1 whole", 1, 1, 1, 1, 0, 1, Mix::NoKey},
    {"7x5 whole", 7, 5, 7, 5, 0, 5, Mix::Half},
    {"top byte only differs", 7, 5, 7, 5, 0, 2, Mix::TopByteOnly},
    {"key only", 33, 17, 33, 17, 0, 17, Mix::AllKey},
    {"band with stride padding", 33, 17, 33, 17, 3, 8, Mix::Half},
    {"zero height", 33, 17, 33, 17, 0, 0, Mix::NoKey},
    {"negative height", 33, 17, 33, 17, 0, -4, Mix::NoKey},
    {"height beyond frame", 33, 17, 33, 17, 0, 26, Mix::Half},
    {"INT_MAX height", 33, 17, 33, 17, 0, INT_MAX, Mix::NoKey},
    {"overlay smaller", 33, 17, 30, 9, 0, 17, Mix::Half},
    {"overlay larger", 33, 17, 40, 20, 5, 12, Mix::NoKey},
    {"wide odd row", 641, 3, 641, 3, 0, 3, Mix::Half},
};

TEST_F(CaptrelFilterTest, MergesNonKeyPixelsOfTheBottomRows) {
    for (const bool in_place : {true, false})
        for (const MergeCase& c : kMergeCases) {
            SCOPED_TRACE(testing::Message() << c.name << (in_place ? " in place" : " copied"));
            start(c.width, c.height);
            const Image frame = randomFrame(c.width, c.height, 5);
            const Image ov =
                overlayImage(c.overlay_width, c.overlay_height, c.overlay_width + c.pad, c.mix, 6);
            setOverlay(ov, c.caption_height);
            GstBuffer* in = makeFrame(frame);
            // A reference kept here makes the buffer non-writable even though run is told
            // in_place. The element must then write a copy and leave the original unchanged.
            GstBuffer* kept = in_place ? nullptr : gst_buffer_ref(in);  // forces a copy
            GstBuffer* out = run(in, true);
            ASSERT_NE(out, nullptr);
            EXPECT_EQ(readFrame(out, c.width, c.height),
                      expectedMerge(frame, ov, c.caption_height));
            if (kept) {
                EXPECT_NE(out, kept);
                EXPECT_EQ(readFrame(kept, c.width, c.height), frame) << "input written";
                gst_buffer_unref(kept);
            }
            gst_buffer_unref(out);
        }
    // Clamped geometry in the cases above must not post any error messages.
    EXPECT_TRUE(errorTexts().empty());
}

TEST_F(CaptrelFilterTest, CopiedFrameKeepsTheSampleProperties) {
    start(9, 4);
    const Image ov = overlayImage(9, 4, 9, Mix::Half, 8);
    setOverlay(ov, 4);
    GstBuffer* in = makeFrame(randomFrame(9, 4, 9));
    GST_BUFFER_PTS(in) = 2 * GST_SECOND;
    GST_BUFFER_DTS(in) = GST_SECOND;
    GST_BUFFER_DURATION(in) = 40 * GST_MSECOND;
    GST_BUFFER_OFFSET(in) = 50;
    GST_BUFFER_OFFSET_END(in) = 51;
    GST_BUFFER_FLAG_SET(in, GST_BUFFER_FLAG_DISCONT | GST_BUFFER_FLAG_DELTA_UNIT);
    GstBuffer* out = run(in, false);
    ASSERT_NE(out, nullptr);
    ASSERT_NE(out, in);
    EXPECT_EQ(GST_BUFFER_PTS(out), 2 * GST_SECOND);
    EXPECT_EQ(GST_BUFFER_DTS(out), GST_SECOND);
    EXPECT_EQ(GST_BUFFER_DURATION(out), 40 * GST_MSECOND);
    EXPECT_EQ(GST_BUFFER_OFFSET(out), 50u);
    EXPECT_EQ(GST_BUFFER_OFFSET_END(out), 51u);
    EXPECT_TRUE(GST_BUFFER_FLAG_IS_SET(out, GST_BUFFER_FLAG_DISCONT));
    EXPECT_TRUE(GST_BUFFER_FLAG_IS_SET(out, GST_BUFFER_FLAG_DELTA_UNIT));
    gst_buffer_unref(out);
}

TEST_F(CaptrelFilterTest, NullPixelsStopTheMergeFromTheNextFrame) {
    start(21, 11);
    const Image frame = randomFrame(21, 11, 10);
    const Image ov = overlayImage(21, 11, 21, Mix::NoKey, 11);
    setOverlay(ov, 11);
    GstBuffer* out = run(makeFrame(frame), true);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(readFrame(out, 21, 11), expectedMerge(frame, ov, 11));
    gst_buffer_unref(out);

    // A null pixel pointer is accepted and turns the merge off. The next frames, writable or not,
    // pass through unchanged.
    EXPECT_TRUE(captrel_caption_overlay_set_overlay_bitmap(overlay, kKey, nullptr, 0, 0, 0));
    for (const bool in_place : {true, false}) {
        out = run(makeFrame(frame), in_place);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(readFrame(out, 21, 11), frame);
        gst_buffer_unref(out);
    }
}

TEST_F(CaptrelFilterTest, OverlaySurvivesStopAndRestart) {
    start(12, 6);
    const Image frame = randomFrame(12, 6, 19);
    const Image ov = overlayImage(12, 6, 12, Mix::Half, 20);
    setOverlay(ov, 4);
    // The overlay set before a full stop must still apply after the restart and renegotiation.
    ASSERT_EQ(gst_element_set_state(harness->element, GST_STATE_NULL), GST_STATE_CHANGE_SUCCESS);
    ASSERT_EQ(gst_element_set_state(harness->element, GST_STATE_PLAYING), GST_STATE_CHANGE_SUCCESS);
    start(12, 6);
    GstBuffer* out = run(makeFrame(frame), true);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(readFrame(out, 12, 6), expectedMerge(frame, ov, 4));
    gst_buffer_unref(out);
}

TEST_F(CaptrelFilterTest, InvalidOverlayGeometryIsRefusedAndSwitchesTheMergeOff) {
    start(8, 6);
    const Image frame = randomFrame(8, 6, 12);
    const Image ov = overlayImage(8, 6, 8, Mix::NoKey, 13);
    const struct {
        int width, height, stride;
    } bad[] = {{0, 6, 32}, {8, 0, 32}, {8, 6, 31}, {-8, 6, 32}, {8, 6, -32}, {INT_MAX, 6, 32}};
    for (const auto& b : bad) {
        SCOPED_TRACE(testing::Message() << b.width << "x" << b.height << " stride " << b.stride);
        // The overlay is set to valid values first, so each refusal is shown to turn off a merge
        // that was active.
        setOverlay(ov, 6);
        EXPECT_FALSE(captrel_caption_overlay_set_overlay_bitmap(overlay, kKey, ov.px.data(),
                                                                b.width, b.height, b.stride));
        GstBuffer* out = run(makeFrame(frame), true);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(readFrame(out, 8, 6), frame);
        gst_buffer_unref(out);
    }
}

// Rows at odd addresses (a video meta with an odd offset and stride): merged row by row, the
// padding between rows untouched.
TEST_F(CaptrelFilterTest, OddStrideFrameIsMergedWithinItsRows) {
    const int w = 19, h = 7;
    // A stride of 79 bytes and a 1-byte offset put every row at an odd address.
    const size_t stride = 4 * w + 3, offset = 1;
    start(w, h);
    const Image frame = randomFrame(w, h, 14);
    const Image ov = overlayImage(w, h, w, Mix::Half, 15);
    setOverlay(ov, 5);
    const Image want = expectedMerge(frame, ov, 5);
    for (const bool in_place : {true, false}) {
        SCOPED_TRACE(in_place ? "in place" : "copied");
        GstBuffer* out = run(makeFrame(frame, stride, offset), in_place);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(readFrame(out, w, h), want);
        if (in_place) {
            GstMapInfo map;
            gst_buffer_map(out, &map, GST_MAP_READ);
            // The byte before the first row and each row's trailing gap must keep the fill value.
            EXPECT_EQ(map.data[0], 0xEE);
            for (int y = 0; y + 1 < h; y++)
                for (size_t b = 4 * w; b < stride; b++)
                    EXPECT_EQ(map.data[offset + stride * y + b], 0xEE) << "row " << y;
            gst_buffer_unmap(out, &map);
        }
        gst_buffer_unref(out);
    }
}

TEST_F(CaptrelFilterTest, ShortBufferPostsTheSizeMessageAndIsDropped) {
    const int w = 10, h = 5;
    // 4 * 10 * 5 = 200 bytes, and the buffer pushed is one byte short.
    const long frame_size = 4 * w * h;
    start(w, h);
    const Image ov = overlayImage(w, h, w, Mix::NoKey, 16);
    setOverlay(ov, h);
    for (const bool in_place : {true, false}) {
        SCOPED_TRACE(in_place ? "in place" : "copied");
        // The flow result is not checked here. The test only checks that nothing comes out and
        // that one size message is posted.
        GstBuffer* in = gst_buffer_new_allocate(nullptr, frame_size - 1, nullptr);
        gst_buffer_memset(in, 0, 0x20, frame_size - 1);
        GstBuffer* out = run(in, in_place);
        EXPECT_EQ(out, nullptr);
        const auto texts = errorTexts();
        ASSERT_EQ(texts.size(), 1u);
        // The message gives the expected frame size first, then the buffer's size.
        EXPECT_EQ(texts[0], "Data Error ==> lDestSize : " + std::to_string(frame_size) +
                                "  lSourceSize : " + std::to_string(frame_size - 1));
    }
    // Streaming goes on.
    GstBuffer* out = run(makeFrame(randomFrame(w, h, 17)), true);
    ASSERT_NE(out, nullptr);
    gst_buffer_unref(out);
}

TEST_F(CaptrelFilterTest, UnmappableFramePostsRenderCaptionError) {
    const int w = 4, h = 2;
    start(w, h);
    const Image ov = overlayImage(w, h, w, Mix::NoKey, 18);
    setOverlay(ov, h);
    GstAllocator* allocator = GST_ALLOCATOR(g_object_new(unmappable_allocator_get_type(), nullptr));
    GstBuffer* in = gst_buffer_new();
    gst_buffer_append_memory(in, unmappableMemory(allocator, 4 * w * h));
    // A frame whose memory cannot be mapped must fail the flow, yield no output and post one error
    // message.
    EXPECT_EQ(run(in, true, GST_FLOW_ERROR), nullptr);
    const auto texts = errorTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "RenderCaption error");
    gst_object_unref(allocator);
}

// The player's thread hands over new bitmaps, switches the overlay off and on and moves the
// band while frames flow. Each frame shows one bitmap whole, and once a hand-over has returned
// the old bitmap is poisoned and freed: no frame may show the poison.
TEST_F(CaptrelFilterTest, SettersFromAnotherThreadWhileFramesFlow) {
    const int w = 64, h = 48;
    const uint32_t kVideo = 0x00112233u, kPoison = 0xDEADBEEFu;
    start(w, h);
    std::atomic<bool> done{false};

    // Plays the player's thread: 600 bitmaps, each filled with its own number, handed over with a
    // band height that cycles from 1 to 48.
    std::thread ui([&] {
        std::unique_ptr<Image> current;
        for (uint32_t k = 1; k <= 600; k++) {
            auto next = std::make_unique<Image>(w, h);
            std::fill(next->px.begin(), next->px.end(), 0xFF000000u | k);
            captrel_caption_overlay_set_caption_rect(overlay, 0, 0, w, 1 + int(k % h));
            // Every fiftieth bitmap is replaced by null, which turns the overlay off.
            const bool off = k % 50 == 0;
            captrel_caption_overlay_set_overlay_bitmap(
                overlay, kKey, off ? nullptr : next->px.data(), w, h, 4 * w);
            // The previous bitmap is overwritten only after the new hand-over has returned. Any
            // frame still reading it would show kPoison.
            if (current)
                std::fill(current->px.begin(), current->px.end(), kPoison);
            current = off ? nullptr : std::move(next);
            if (k % 8 == 0)
                std::this_thread::yield();
        }
        done = true;
    });

    Image frame(w, h);
    std::fill(frame.px.begin(), frame.px.end(), kVideo);
    int frames = 0, merged = 0;
    // Frames keep flowing until the setter thread is done, and at least 50 are always pushed.
    while (!done || frames < 50) {
        // Even frames are pushed as writable and odd ones are kept referenced, so both the
        // in-place and copy paths race with the setters.
        GstBuffer* out = run(makeFrame(frame), frames % 2 == 0);
        ASSERT_NE(out, nullptr);
        const Image got = readFrame(out, w, h);
        gst_buffer_unref(out);
        // The bottom row always lies in the band, so its first pixel names the bitmap this frame
        // used, or video when the merge was off.
        const uint32_t bottom = got.at(0, h - 1);
        ASSERT_NE(bottom, kPoison) << "frame " << frames << " read a bitmap after its hand-over";
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                const uint32_t p = got.at(x, y);
                // Any pixel that is neither video nor that bitmap's colour means two bitmaps were
                // mixed in one frame.
                ASSERT_TRUE(p == kVideo || p == bottom) << "frame " << frames << " mixes bitmaps";
            }
        merged += bottom != kVideo;
        frames++;
    }
    ui.join();
    // At least one frame must have been merged, so the race was actually exercised.
    EXPECT_GT(merged, 0);
}

}  // namespace
