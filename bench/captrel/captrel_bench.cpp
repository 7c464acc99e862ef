// Cost of the caption element per 1920x1080 BGRx frame against a plain memcpy of the frame (the
// floor of any copying filter), printed as ratios at the end of one run:
//   (a) no overlay, (b) a full-frame overlay of key colour, (c) a 200-row caption band of real
//   text drawn with QPainter, each with a shared input frame (the element must copy) and with a
//   writable one (merged where it lies). The merge kernels of each instruction set follow.
#include <benchmark/benchmark.h>
#include <gst/check/gstharness.h>
#include <gst/gst.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "caption_filter/captrel_overlay.h"
#include "captrel_merge.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kBand = 200;
constexpr size_t kFrameBytes = size_t(kWidth) * kHeight * 4;
const char* const kFloor = "memcpy_floor";

// The player's caption bitmap: key colour everywhere, two lines of outlined text at the bottom.
QImage captionBitmap() {
    QImage img(kWidth, kHeight, QImage::Format_ARGB32);
    img.fill(CAPTREL_CAPTION_KEY_COLOUR);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font("NanumGothic");
    font.setPixelSize(56);
    font.setBold(true);
    const char* const lines[] = {"오늘 밤 서울 하늘에는 별이 가득합니다",
                                 "The quick brown fox jumps over the lazy dog 0123456789"};
    for (int i = 0; i < 2; i++) {
        QPainterPath path;
        path.addText(120, kHeight - kBand + 80 + i * 90, font, QString::fromUtf8(lines[i]));
        p.strokePath(path, QPen(Qt::black, 4));
        p.fillPath(path, Qt::white);
    }
    return img;
}

GstBuffer* videoFrame() {
    GstBuffer* buf = gst_buffer_new_allocate(nullptr, kFrameBytes, nullptr);
    GstMapInfo map;
    gst_buffer_map(buf, &map, GST_MAP_WRITE);
    for (size_t i = 0; i < kFrameBytes; i++)
        map.data[i] = uint8_t(i * 7 + (i >> 12));
    gst_buffer_unmap(buf, &map);
    return buf;
}

enum class Overlay { None, KeyOnly, CaptionBand };

struct ElementRun {
    GstHarness* harness;
    QImage bitmap;

    explicit ElementRun(Overlay overlay) {
        harness = gst_harness_new("captrel");
        const std::string caps = "video/x-raw,format=BGRx,width=" + std::to_string(kWidth) +
                                 ",height=" + std::to_string(kHeight) + ",framerate=25/1";
        gst_harness_set_caps_str(harness, caps.c_str(), caps.c_str());
        auto* iface = captrel_caption_overlay_from_object(harness->element);
        if (overlay == Overlay::None)
            return;
        if (overlay == Overlay::KeyOnly) {
            bitmap = QImage(kWidth, kHeight, QImage::Format_ARGB32);
            bitmap.fill(CAPTREL_CAPTION_KEY_COLOUR);
        } else {
            bitmap = captionBitmap();
        }
        captrel_caption_overlay_set_caption_rect(iface, 0, 0, kWidth,
                                                 overlay == Overlay::KeyOnly ? kHeight : kBand);
        captrel_caption_overlay_set_overlay_bitmap(
            iface, CAPTREL_CAPTION_KEY_COLOUR, reinterpret_cast<const guint32*>(bitmap.constBits()),
            kWidth, kHeight, int(bitmap.bytesPerLine()));
    }
    ~ElementRun() { gst_harness_teardown(harness); }
};

// Input frames are taken in turn from a set larger than the last-level cache, as a decoder's
// frames would arrive; the floor reads the same way.
constexpr int kFrames = 4;

void runElement(benchmark::State& state, Overlay overlay, bool shared_input) {
    ElementRun run(overlay);
    GstBuffer* frames[kFrames];
    for (GstBuffer*& f : frames)
        f = videoFrame();
    int i = 0;
    for (auto _ : state) {
        GstBuffer*& frame = frames[i++ % kFrames];
        // A shared frame (we keep a reference) cannot be written: the element copies it.
        if (shared_input)
            gst_buffer_ref(frame);
        gst_harness_push(run.harness, frame);
        GstBuffer* out = gst_harness_pull(run.harness);
        if (shared_input)
            gst_buffer_unref(out);
        else
            frame = out;  // the same buffer, merged in place, ours again
    }
    for (GstBuffer* f : frames)
        gst_buffer_unref(f);
}

void memcpyFloor(benchmark::State& state) {
    std::vector<std::vector<uint8_t>> src(kFrames, std::vector<uint8_t>(kFrameBytes, 1));
    std::vector<uint8_t> dst(kFrameBytes, 2);
    int i = 0;
    for (auto _ : state) {
        std::memcpy(dst.data(), src[i++ % kFrames].data(), kFrameBytes);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
}

// The band alone through one kernel set: 200 rows of 1920 pixels.
void bandKernel(benchmark::State& state, const CaptrelMergeOps* ops, bool copy) {
    const QImage bitmap = captionBitmap();
    std::vector<uint8_t> src(size_t(kWidth) * kBand * 4, 3), dst(src.size(), 4);
    const uint8_t* ov = bitmap.constBits() + size_t(bitmap.bytesPerLine()) * (kHeight - kBand);
    for (auto _ : state) {
        for (int y = 0; y < kBand; y++) {
            const size_t off = size_t(y) * kWidth * 4;
            const uint8_t* o = ov + size_t(bitmap.bytesPerLine()) * y;
            if (copy)
                ops->merge_copy(&dst[off], &src[off], o, kWidth, CAPTREL_CAPTION_KEY_COLOUR);
            else
                ops->merge_in_place(&dst[off], o, kWidth, CAPTREL_CAPTION_KEY_COLOUR);
        }
        benchmark::ClobberMemory();
    }
}

// Keeps the console output and the thread CPU time per frame of every benchmark (the median
// when repetitions are asked for). CPU time, because the machine may be shared: the harness runs
// the element on the calling thread, so that thread's time is the element's work.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    std::map<std::string, double> us;  // microseconds (the unit of every benchmark)

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            const std::string name = run.run_name.function_name;
            if (median || !medians.count(name))
                us[name] = run.GetAdjustedCPUTime();
            if (median)
                medians.insert(name);
        }
    }

  private:
    std::set<std::string> medians;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The element of this build, with a registry of its own.
    g_setenv("GST_PLUGIN_PATH", ZT_DIST_DIR "/gstreamer-1.0", FALSE);
    g_setenv("GST_REGISTRY", ZT_BENCH_DIR "/captrel-registry.bin", FALSE);
    QGuiApplication app(argc, argv);
    gst_init(&argc, &argv);
    // Five interleaved repetitions by default: the medians resist a busy machine. Flags given
    // on the command line come later and win.
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=5";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, {repetitions, interleave});
    int n_args = int(args.size());
    benchmark::Initialize(&n_args, args.data());
    std::vector<std::string> order{kFloor};

    const auto unit = benchmark::kMicrosecond;
    benchmark::RegisterBenchmark(kFloor, memcpyFloor)->Unit(unit);
    const struct {
        const char* name;
        Overlay overlay;
        bool shared;
    } element_runs[] = {
        {"a_no_overlay", Overlay::None, true},
        {"b_key_overlay_copy", Overlay::KeyOnly, true},
        {"b_key_overlay_in_place", Overlay::KeyOnly, false},
        {"c_caption_band_copy", Overlay::CaptionBand, true},
        {"c_caption_band_in_place", Overlay::CaptionBand, false},
    };
    for (const auto& r : element_runs) {
        order.push_back(r.name);
        benchmark::RegisterBenchmark(r.name, runElement, r.overlay, r.shared)->Unit(unit);
    }
    for (int level = 0; level < CAPTREL_MERGE_N_LEVELS; level++) {
        const CaptrelMergeOps* ops = captrel_merge_ops_for_level(CaptrelMergeLevel(level));
        if (!ops)
            continue;
        for (const bool copy : {false, true}) {
            order.push_back(std::string("band_kernel_") + (copy ? "copy_" : "in_place_") +
                            ops->name);
            benchmark::RegisterBenchmark(order.back().c_str(), bandKernel, ops, copy)->Unit(unit);
        }
    }

    const QImage caption = captionBitmap();
    long text_pixels = 0;
    for (int y = kHeight - kBand; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++)
            text_pixels += reinterpret_cast<const uint32_t*>(caption.constScanLine(y))[x] !=
                           CAPTREL_CAPTION_KEY_COLOUR;
    std::printf("caption band: %d rows, %.1f%% of its pixels are text\n", kBand,
                100.0 * text_pixels / (long(kWidth) * kBand));

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    if (!reporter.us.count(kFloor))
        return 0;
    const double floor = reporter.us[kFloor];
    std::fflush(stdout);
    std::printf("\nCPU time per 1920x1080 BGRx frame, against memcpy of the frame (%.0f us):\n",
                floor);
    for (const std::string& name : order)
        if (reporter.us.count(name))
            std::printf("  %-28s %9.1f us  %6.2fx\n", name.c_str(), reporter.us[name],
                        reporter.us[name] / floor);
    const struct {
        const char* name;
        double target;
    } targets[] = {{"a_no_overlay", 1.1}, {"c_caption_band_copy", 1.5}};
    for (const auto& t : targets)
        if (reporter.us.count(t.name))
            std::printf("  target %-21s <= %.2fx: %s\n", t.name, t.target,
                        reporter.us[t.name] / floor <= t.target ? "met" : "MISSED");
    return 0;
}
