// What one picture costs on its way to the window: the decoder's 1280x720 I420 converted at its
// own size into a 32-bit buffer (the default mode's whole picture path), scaled to a 1920x1080
// screen or down into the main window's picture area (an even one, and an odd one, which the
// scaler would write through its slow full-chroma output), and a BGRx picture (filter mode)
// copied.
// The picture adjustments on top: brightness, contrast and saturation in the scaler's own
// tables, and hue and gamma through the planes' tables before it.
#include <benchmark/benchmark.h>

#include <QImage>
#include <string>

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include "player/playback/gst_ref.h"
#include "player/playback/media_pipeline.h"
#include "player/playback/video_frame.h"

namespace {

// One 1280x720 picture of moving detail in `format`, BT.709 as HD video is.
zt::VideoFrame picture(const char* format, const zt::ColourAdjust& adjust = {}) {
    zt::ensureMediaFramework();
    const std::string description = std::string(
                                        "videotestsrc num-buffers=1 pattern=ball ! "
                                        "video/x-raw,format=") +
                                    format +
                                    ",width=1280,height=720,colorimetry=bt709 ! appsink name=out";
    const zt::GstRef<GstElement> pipeline =
        zt::sinkRef(gst_parse_launch(description.c_str(), nullptr));
    const zt::GstRef<GstElement> sink(gst_bin_get_by_name(GST_BIN(pipeline.get()), "out"));
    gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
    zt::GstRef<GstSample> sample(
        gst_app_sink_try_pull_sample(GST_APP_SINK(sink.get()), 5 * GST_SECOND));
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    return zt::VideoFrame::fromSample(std::move(sample), adjust);
}

void convertInto(benchmark::State& state, const char* format, QSize size,
                 zt::ColourAdjust adjust = {}) {
    const zt::VideoFrame frame = picture(format, adjust);
    QImage target(size, QImage::Format_RGB32);
    if (frame.isNull() || target.isNull()) {
        state.SkipWithError("no picture");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(frame.convertInto(target.bits(), target.bytesPerLine(), size));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

// The pane's way: the picture written straight into a window's buffer wider than it, the
// window's pixels after each row lent to the converter and given back.
void convertIntoWindow(benchmark::State& state, QSize size) {
    const zt::VideoFrame frame = picture("I420");
    QImage window(size.width() + 400, size.height(), QImage::Format_RGB32);
    if (frame.isNull() || window.isNull()) {
        state.SkipWithError("no picture");
        return;
    }
    const qsizetype spare = qsizetype(window.width() - size.width()) * 4;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            frame.convertInto(window.bits(), window.bytesPerLine(), size, spare));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(convertIntoWindow, I420ToPictureAreaInWindow, QSize(606, 340))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertIntoWindow, I420ToOddPictureAreaInWindow, QSize(611, 343))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertInto, I420AtOwnSize, "I420", QSize(1280, 720))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertInto, I420ToFullScreen, "I420", QSize(1920, 1080))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertInto, I420ToPictureArea, "I420", QSize(606, 340))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertInto, I420ToOddPictureArea, "I420", QSize(611, 343))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertInto, Y42BAtOwnSize, "Y42B", QSize(1280, 720))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertInto, I420Balanced, "I420", QSize(1280, 720),
                  zt::ColourAdjust{.brightness = 0.08, .contrast = 1.1, .saturation = 1.3})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertInto, I420HueAndGamma, "I420", QSize(1280, 720),
                  zt::ColourAdjust{.hue = 0.05, .gamma = 1.2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertInto, I420Gamma, "I420", QSize(1280, 720), zt::ColourAdjust{.gamma = 1.2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertInto, I420Hue, "I420", QSize(1280, 720), zt::ColourAdjust{.hue = 0.05})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(
    convertInto, I420AllFive, "I420", QSize(1280, 720),
    zt::ColourAdjust{
        .brightness = 0.08, .contrast = 1.1, .saturation = 1.3, .hue = 0.05, .gamma = 1.2})
    ->Unit(benchmark::kMillisecond);
// Converted here only when asked directly; the graph turns these into I420 first.
BENCHMARK_CAPTURE(convertInto, NV12AtOwnSize, "NV12", QSize(1280, 720))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertInto, Y444AtOwnSize, "Y444", QSize(1280, 720))
    ->Unit(benchmark::kMillisecond);
// Filter mode: the caption element's BGRx copied into the window's buffer.
BENCHMARK_CAPTURE(convertInto, BgrxCopy, "BGRx", QSize(1280, 720))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
