// What one picture costs on its way to the window: the decoder's 1280x720 I420 converted at its
// own size into a 32-bit buffer (the default mode's whole picture path), scaled to a 1920x1080
// screen or down into the main window's picture area, and a BGRx picture (filter mode) copied.
#include <benchmark/benchmark.h>

#include <QImage>
#include <string>

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include "player/playback/media_pipeline.h"
#include "player/playback/video_frame.h"

namespace {

// One 1280x720 picture of moving detail in `format`, BT.709 as HD video is.
zt::VideoFrame picture(const char* format) {
    zt::ensureMediaFramework();
    const std::string description =
        std::string("videotestsrc num-buffers=1 pattern=ball ! "
                    "video/x-raw,format=") +
        format + ",width=1280,height=720,colorimetry=bt709 ! appsink name=out";
    GstElement* pipeline = gst_parse_launch(description.c_str(), nullptr);
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "out");
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink), 5 * GST_SECOND);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(sink);
    gst_object_unref(pipeline);
    return zt::VideoFrame::fromSample(sample);
}

void convertInto(benchmark::State& state, const char* format, QSize size) {
    const zt::VideoFrame frame = picture(format);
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

void BM_I420AtOwnSize(benchmark::State& state) {
    convertInto(state, "I420", {1280, 720});
}
void BM_I420ToFullScreen(benchmark::State& state) {
    convertInto(state, "I420", {1920, 1080});
}
void BM_I420ToPictureArea(benchmark::State& state) {
    convertInto(state, "I420", {612, 344});
}
void BM_NV12AtOwnSize(benchmark::State& state) {
    convertInto(state, "NV12", {1280, 720});
}
void BM_Y42BAtOwnSize(benchmark::State& state) {
    convertInto(state, "Y42B", {1280, 720});
}
void BM_Y444AtOwnSize(benchmark::State& state) {
    convertInto(state, "Y444", {1280, 720});
}
void BM_BgrxCopy(benchmark::State& state) {
    convertInto(state, "BGRx", {1280, 720});
}

BENCHMARK(BM_I420AtOwnSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_I420ToFullScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_I420ToPictureArea)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NV12AtOwnSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Y42BAtOwnSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Y444AtOwnSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BgrxCopy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
