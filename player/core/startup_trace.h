// Start-up timing lines for the start-up benchmark: with ZINTARO_TRACE_STARTUP=1 each mark is
// printed to stderr once as "zintaro-trace <mark> <CLOCK_MONOTONIC ms>".
#pragma once

namespace zt {

void traceStartup(const char* mark);

}  // namespace zt
