// Reads a SAMI file the way the player does (read, decode, parse, sort) and prints the time.
//   sami_parse_bench generate FILE          writes the 2-hour, 3,000-block bilingual file
//   sami_parse_bench parse FILE [REPEAT]    parses it REPEAT times in this process; prints the
//                                           fastest run in milliseconds and the entry count
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "player/playback/captions/caption_track.h"
#include "sami_bench_file.h"

using namespace zt::captions;

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "generate") == 0) {
        std::ofstream(argv[2], std::ios::binary) << generateSami(3000, int64_t(2) * 3600 * 1000);
        return 0;
    }
    if (argc < 3 || std::strcmp(argv[1], "parse") != 0) {
        std::fprintf(stderr, "usage: %s generate FILE | parse FILE [REPEAT]\n", argv[0]);
        return 2;
    }
    const int repeat = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
    double best = 1e300;
    size_t entries = 0;
    for (int i = 0; i < repeat; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const auto text = readCaptionFile(argv[2]);
        if (!text) {
            std::fprintf(stderr, "sami_parse_bench: cannot read %s\n", argv[2]);
            return 1;
        }
        const CaptionTrack track(parseSami(*text, CaptionLanguage::Korean));
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
        entries = track.entries().size();
    }
    std::printf("%.3f ms %zu entries\n", best, entries);
    return 0;
}
