// Throughput of the engine's A-law coder against libavcodec's pcm_alaw encoder and decoder, on
// the same speech-like signal, per 20 ms packet (what a call does 50 times a second) and per
// second of sound. Prints ours / libavcodec time ratios at the end (below 1: ours is faster).
#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/media/g711.h"

namespace {

// Builds a deterministic 8 kHz test signal: sines at 440 Hz and 1230 Hz with amplitudes 9000 and
// 4000, plus hash noise in [-1000, 1000]. Its peak magnitude stays under 14000, so the int16 cast
// never wraps. Every benchmark gets the same input for the same length.
std::vector<int16_t> signal(size_t samples) {
    std::vector<int16_t> out(samples);
    for (size_t i = 0; i < samples; ++i) {
        const double t = double(i) / 8000;
        out[i] = int16_t(9000 * std::sin(2 * M_PI * 440 * t) +
                         4000 * std::sin(2 * M_PI * 1230 * t) + int(i * 2654435761u % 2001) - 1000);
    }
    return out;
}

// Each iteration encodes the whole buffer. Items are counted in samples, so rates are per sample,
// where 160 samples are one 20 ms packet and 8000 samples are one second.
void oursEncode(benchmark::State& state) {
    const auto pcm = signal(size_t(state.range(0)));
    std::vector<uint8_t> codes(pcm.size());
    for (auto _ : state) {
        media::g711::encodeAlaw(pcm.data(), pcm.size(), codes.data());
        benchmark::DoNotOptimize(codes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void oursDecode(benchmark::State& state) {
    const auto pcm = signal(size_t(state.range(0)));
    std::vector<uint8_t> codes(pcm.size());
    // The A-law codes are made once with our encoder, outside the timed loop, and both decoders
    // read them.
    media::g711::encodeAlaw(pcm.data(), pcm.size(), codes.data());
    std::vector<int16_t> out(pcm.size());
    for (auto _ : state) {
        media::g711::decodeAlaw(codes.data(), codes.size(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// An opened pcm_alaw context with a frame of `samples` mono S16 samples.
struct Lavc {
    AVCodecContext* context = nullptr;
    AVFrame* frame = nullptr;
    // Allocated at member initialisation, before the constructor body runs.
    AVPacket* packet = av_packet_alloc();

    // Rate, sample format and mono layout are set before avcodec_open2, which reads them when
    // opening. The frame's buffer is sized for exactly `samples` S16 samples.
    Lavc(bool encoder, int samples) {
        const AVCodec* codec = encoder ? avcodec_find_encoder(AV_CODEC_ID_PCM_ALAW)
                                       : avcodec_find_decoder(AV_CODEC_ID_PCM_ALAW);
        context = avcodec_alloc_context3(codec);
        context->sample_rate = 8000;
        context->sample_fmt = AV_SAMPLE_FMT_S16;
        av_channel_layout_default(&context->ch_layout, 1);
        avcodec_open2(context, codec, nullptr);
        frame = av_frame_alloc();
        frame->nb_samples = samples;
        frame->format = AV_SAMPLE_FMT_S16;
        av_channel_layout_default(&frame->ch_layout, 1);
        av_frame_get_buffer(frame, 0);
    }
    ~Lavc() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&context);
    }
};

void lavcEncode(benchmark::State& state) {
    const auto pcm = signal(size_t(state.range(0)));
    Lavc lavc(true, int(pcm.size()));
    // The frame is filled once. Each iteration sends the same frame and unrefs the received
    // packet, so the next receive starts from an empty packet.
    std::copy(pcm.begin(), pcm.end(), reinterpret_cast<int16_t*>(lavc.frame->data[0]));
    for (auto _ : state) {
        avcodec_send_frame(lavc.context, lavc.frame);
        avcodec_receive_packet(lavc.context, lavc.packet);
        benchmark::DoNotOptimize(lavc.packet->data);
        av_packet_unref(lavc.packet);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void lavcDecode(benchmark::State& state) {
    const auto pcm = signal(size_t(state.range(0)));
    std::vector<uint8_t> codes(pcm.size());
    media::g711::encodeAlaw(pcm.data(), pcm.size(), codes.data());
    Lavc lavc(false, int(pcm.size()));
    for (auto _ : state) {
        // A fresh packet is allocated and filled inside the timed loop on every iteration, so the
        // decoder side also pays for that allocation and copy.
        av_new_packet(lavc.packet, int(codes.size()));
        std::copy(codes.begin(), codes.end(), lavc.packet->data);
        avcodec_send_packet(lavc.context, lavc.packet);
        av_packet_unref(lavc.packet);
        avcodec_receive_frame(lavc.context, lavc.frame);
        benchmark::DoNotOptimize(lavc.frame->data[0]);
        // Unreffing the frame lets the next receive_frame fill it again.
        av_frame_unref(lavc.frame);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// These registrations name the rows "oursEncode/160" and so on, and main builds exactly those
// names to pair the rows.
BENCHMARK(oursEncode)->Arg(160)->Arg(8000);
BENCHMARK(lavcEncode)->Arg(160)->Arg(8000);
BENCHMARK(oursDecode)->Arg(160)->Arg(8000);
BENCHMARK(lavcDecode)->Arg(160)->Arg(8000);

// Keeps every row's CPU time (thread time: the machine may be shared).
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // CPU time per iteration for each row, keyed by run name, as adjusted to the row's time unit.
    std::map<std::string, double> ns;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Only plain iteration rows are kept. Aggregate rows, such as means over repetitions,
            // are skipped.
            if (run.run_type == Run::RT_Iteration) {
                ns[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nours / libavcodec pcm_alaw (time; below 1 means ours is faster):\n");
    for (const char* op : {"Encode", "Decode"}) {
        for (const char* n : {"160", "8000"}) {
            const std::string ours = std::string("ours") + op + "/" + n;
            const std::string lavc = std::string("lavc") + op + "/" + n;
            // A ratio is printed only when both rows of a pair ran, for example when a benchmark
            // filter selected just some of them.
            if (reporter.ns.count(ours) && reporter.ns.count(lavc)) {
                std::printf("  %s %5s samples: %.3f\n", op, n,
                            reporter.ns[ours] / reporter.ns[lavc]);
            }
        }
    }
    return 0;
}
