// Caption selection (the 500 ms caption tick) on tracks of 1k, 10k and 100k blocks: the cost
// must grow with log n, not n.
#include <benchmark/benchmark.h>

#include <cmath>

#include "player/playback/captions/caption_track.h"

namespace {

using zt::captions::CaptionEntry;
using zt::captions::CaptionTrack;

CaptionTrack makeTrack(int blocks) {
    std::vector<CaptionEntry> entries;
    entries.reserve(size_t(blocks));
    for (int i = 0; i < blocks; ++i) {
        const int64_t ms = int64_t(i) * 2400;
        entries.push_back({ms, double(ms) * 0.001, "caption " + std::to_string(i), {}});
    }
    return CaptionTrack(std::move(entries));
}

// Every tick jumps to a far block (seeking), so each call searches and takes a new caption.
void BM_CaptionAt(benchmark::State& state) {
    const int blocks = int(state.range(0));
    CaptionTrack track = makeTrack(blocks);
    const double span = blocks * 2.4;
    double t = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(track.captionAt(t, false));
        t = std::fmod(t + 2.4 * 7919.0, span);  // a stride coprime with the block count
    }
    state.SetComplexityN(blocks);
}
BENCHMARK(BM_CaptionAt)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oLogN);

// Playback: each tick moves on to the next block, as a film plays.
void BM_CaptionAtPlayback(benchmark::State& state) {
    const int blocks = int(state.range(0));
    CaptionTrack track = makeTrack(blocks);
    const double span = blocks * 2.4;
    double t = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(track.captionAt(t, false));
        t = std::fmod(t + 2.4, span);
    }
    state.SetComplexityN(blocks);
}
BENCHMARK(BM_CaptionAtPlayback)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oLogN);

// The common case: the tick finds the caption already shown.
void BM_CaptionAtUnchanged(benchmark::State& state) {
    const int blocks = int(state.range(0));
    CaptionTrack track = makeTrack(blocks);
    const double t = blocks * 1.2;
    track.captionAt(t, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(track.captionAt(t, false));
    }
    state.SetComplexityN(blocks);
}
BENCHMARK(BM_CaptionAtUnchanged)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oLogN);

}  // namespace

BENCHMARK_MAIN();
