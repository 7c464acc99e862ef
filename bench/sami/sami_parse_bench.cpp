// Reads a SAMI file the way the player does (read, decode, parse with the choice of language,
// sort), then chooses the caption of every 500 ms tick of the film, and prints the time.
//   sami_parse_bench generate FILE [LAYOUT]  writes a 2-hour bilingual file: LAYOUT "mixed"
//                                            (3,000 blocks, both languages in each) or
//                                            "separate" (1,500 captions per language, all
//                                            Korean blocks first, 6,000 blocks)
//   sami_parse_bench parse FILE [REPEAT]     does it REPEAT times in this process; prints the
//                                            fastest run in milliseconds and the entry count
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "player/playback/captions/caption_track.h"
#include "sami_bench_file.h"

using namespace zt::captions;

namespace {

constexpr int64_t kFilmMs = int64_t(2) * 3600 * 1000;

int generate(const char* path, const std::string& layout) {
    if (layout != "mixed" && layout != "separate") {
        std::fprintf(stderr, "sami_parse_bench: layout is mixed or separate\n");
        return 2;
    }
    std::ofstream(path, std::ios::binary)
        << (layout == "mixed" ? generateSami(3000, kFilmMs) : generateSeparateSami(1500, kFilmMs));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "generate") == 0) {
        return generate(argv[2], argc > 3 ? argv[3] : "mixed");
    }
    if (argc < 3 || std::strcmp(argv[1], "parse") != 0) {
        std::fprintf(stderr, "usage: %s generate FILE [mixed|separate] | parse FILE [REPEAT]\n",
                     argv[0]);
        return 2;
    }
    const int repeat = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
    double best = 1e300;
    size_t entries = 0;
    size_t changes = 0;
    for (int i = 0; i < repeat; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const auto text = readCaptionFile(argv[2]);
        if (!text) {
            std::fprintf(stderr, "sami_parse_bench: cannot read %s\n", argv[2]);
            return 1;
        }
        CaptionTrack track(parseCaptionText(*text, CaptionLanguage::Korean));
        changes = 0;
        for (int64_t tick = 0; tick <= kFilmMs; tick += 500) {
            changes += track.captionAt(double(tick) * 0.001, false).empty() ? 0 : 1;
        }
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
        entries = track.entries().size();
    }
    std::printf("%.3f ms %zu entries %zu caption changes\n", best, entries, changes);
    return 0;
}
