// Generated bilingual SAMI files for the benchmarks, two hours of captions each.
#pragma once

#include <cstdint>
#include <string>

inline std::string samiHead() {
    return "<SAMI>\n<HEAD>\n<TITLE>bench</TITLE>\n<STYLE TYPE=\"text/css\">\n<!--\n"
           "P { margin-left:8pt; margin-right:8pt; font-size:14pt; text-align:center; }\n"
           ".KRCC { Name:한국어; lang:ko-KR; SAMIType:CC; }\n"
           ".ENCC { Name:English; lang:en-US; SAMIType:CC; }\n-->\n</STYLE>\n</HEAD>\n<BODY>\n";
}

// `blocks` sync blocks evenly over `durationMs`, each with a Korean and an English paragraph,
// and a clearing block after each.
inline std::string generateSami(int blocks, int64_t durationMs) {
    std::string out = samiHead();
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

// The layout of many real files: all Korean blocks first, then all English blocks, the English
// ones 300 ms later than the Korean; `captions` captions per language over `durationMs`, each
// followed by its clearing block (4 * captions sync blocks in all).
inline std::string generateSeparateSami(int captions, int64_t durationMs) {
    std::string out = samiHead();
    const int64_t step = durationMs / captions;
    for (const bool english : {false, true}) {
        for (int i = 0; i < captions; ++i) {
            const std::string n = std::to_string(i);
            const int64_t start = int64_t(i) * step + (english ? 300 : 0);
            const char* cls = english ? "ENCC" : "KRCC";
            out += "<SYNC Start=" + std::to_string(start) + "><P Class=" + cls + ">\n";
            out += english ? "Caption number " + n +
                                 " &amp; <font color=\"deepskyblue\">some emphasis</font><br>"
                                 "and a second line.\n"
                           : n + "번째 자막입니다. <font color=#ffcc00>강조된 말</font>도 "
                                 "있습니다<br>둘째 줄은 &#44032; 조금 더 깁니다\n";
            out += "<SYNC Start=" + std::to_string(start + step / 2) + "><P Class=" + cls +
                   ">&nbsp;\n";
        }
    }
    return out + "</BODY>\n</SAMI>\n";
}
