// zt-agent: the rendezvous server of the video phone. Clients log in over TCP with 203-byte
// agent frames, find each other by phone number and learn each other's media addresses; the
// UDP port takes their VPN_INFO datagrams.
//
//   zt-agent [--listen ADDRESS] [--tcp-port PORT] [--udp-port PORT] [--keep-alive SECONDS]
//            [--info-period SECONDS] [--audio-codec NAME] [--video-codec NAME] [--verbose]
//
// The ports are 5000 (TCP) and 5001 (UDP) unless given; 0 lets the system choose. Once listening it
// prints one line on standard output:
//   zt-agent tcp PORT udp PORT
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "agent_server.h"

namespace {

zt::agentserver::AgentServer* running = nullptr;

void onSignal(int) {
    if (running) {
        running->stop();
    }
}

bool parseInt(const char* text, int low, int high, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < low || value > high) {
        return false;
    }
    out = int(value);
    return true;
}

struct IntOption {
    const char* name;
    int low, high;
    int& (*field)(zt::agentserver::ServerOptions&);
};

using Options = zt::agentserver::ServerOptions;
const IntOption kIntOptions[] = {
    {"--tcp-port", 0, 65535, [](Options& o) -> int& { return o.tcpPort; }},
    {"--udp-port", 0, 65535, [](Options& o) -> int& { return o.udpPort; }},
    {"--keep-alive", 1, 86400, [](Options& o) -> int& { return o.router.keepAliveSeconds; }},
    {"--info-period", 0, 86400, [](Options& o) -> int& { return o.router.infoPeriodSeconds; }},
};

int usage() {
    std::fprintf(stderr,
                 "usage: zt-agent [--listen ADDRESS] [--tcp-port PORT] [--udp-port PORT]\n"
                 "                [--keep-alive SECONDS] [--info-period SECONDS]\n"
                 "                [--audio-codec NAME] [--video-codec NAME] [--verbose]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--verbose") {
            options.verbose = true;
            continue;
        }
        if (i + 1 >= argc) {
            return usage();
        }
        const char* value = argv[++i];
        bool known = false;
        for (const IntOption& option : kIntOptions) {
            if (arg == option.name) {
                known = true;
                if (!parseInt(value, option.low, option.high, option.field(options))) {
                    return usage();
                }
            }
        }
        if (arg == "--listen") {
            options.listenAddress = value;
        } else if (arg == "--audio-codec") {
            options.router.audioCodec = value;
        } else if (arg == "--video-codec") {
            options.router.videoCodec = value;
        } else if (!known) {
            return usage();
        }
    }
    zt::agentserver::AgentServer server(options);
    if (!server.open()) {
        return 1;
    }
    running = &server;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGPIPE, SIG_IGN);
    std::printf("zt-agent tcp %d udp %d\n", server.tcpPort(), server.udpPort());
    std::fflush(stdout);
    server.run();
    return 0;
}
