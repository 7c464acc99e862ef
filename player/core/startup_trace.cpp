/*
 * Prints each start-up mark once per process with a monotonic millisecond timestamp, but only when
 * the variable is exactly "1". That check is made once.
 */
#include "player/core/startup_trace.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace zt {

void traceStartup(const char* mark) {
    static const bool enabled = [] {
        const char* value = std::getenv("ZINTARO_TRACE_STARTUP");
        return value && std::strcmp(value, "1") == 0;
    }();
    static std::set<std::string> seen;
    // A repeated mark fails the insert and returns early.
    if (!enabled || !seen.insert(mark).second) {
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "zintaro-trace %s %.1f\n", mark,
                 double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6);
    std::fflush(stderr);
}

}  // namespace zt
