// A generated bilingual SAMI file for the benchmarks: `blocks` sync blocks evenly over
// `durationMs`, each with a Korean and an English paragraph, and a clearing block after each.
#pragma once

#include <cstdint>
#include <string>

inline std::string generateSami(int blocks, int64_t durationMs) {
    std::string out =
        "<SAMI>\n<HEAD>\n<TITLE>bench</TITLE>\n<STYLE TYPE=\"text/css\">\n<!--\n"
        "P { margin-left:8pt; margin-right:8pt; font-size:14pt; text-align:center; }\n"
        ".KRCC { Name:한국어; lang:ko-KR; SAMIType:CC; }\n"
        ".ENCC { Name:English; lang:en-US; SAMIType:CC; }\n-->\n</STYLE>\n</HEAD>\n<BODY>\n";
    const int64_t step = durationMs / blocks;
    for (int i = 0; i < blocks; ++i) {
        const std::string n = std::to_string(i);
        const int64_t start = int64_t(i) * step;
        if (i % 2 == 0) {
            out += "<SYNC Start=" + std::to_string(start) + "><P Class=KRCC>\n" + n +
                   "번째 자막입니다. <font color=#ffcc00>강조된 말</font>도 있습니다<br>"
                   "둘째 줄은 조금 더 깁니다 &nbsp;\n<P Class=ENCC>\nThis is caption number " +
                   n + ", with <font color=\"yellow\">some emphasis</font><br>and a second line.\n";
        } else {
            out += "<SYNC Start=" + std::to_string(start) +
                   "><P Class=KRCC>&nbsp;\n"
                   "<P Class=ENCC>&nbsp;\n";
        }
    }
    return out + "</BODY>\n</SAMI>\n";
}
