// Simulated video-phone clients against a running zt-agent: each logs in, keeps alive on a
// fixed period, and a tenth of them call each other in pairs over and over (the callee
// refuses each call at once, which ends it for both). Prints one line of figures:
//   clients N logged_in N calls N p50_ms X p99_ms X max_ms X
// where the times run from a MAKE_CALL leaving the caller to its CALL_ARRIVE at the callee.
//
//   agent_load --agent HOST:PORT [--clients 5000] [--seconds 30] [--keep-alive-ms 2000]
//              [--calling-fraction 0.1] [--call-every-ms 2000]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/agent/agent_frame.h"
#include "engine/agent/frame_reassembler.h"

using agent::AgentFrame;
using agent::Field;
using agent::FrameType;
using Clock = std::chrono::steady_clock;

namespace {

// Returns fractional milliseconds, so the elapsed_ms figure keeps sub-millisecond precision before
// printf rounds it.
double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// State of one simulated phone. Its index in the vector is the value stored in its epoll event, so
// the vector is never resized after registration. inCall is set when MAKE_CALL goes out and
// cleared on RTP_DROP.
struct Client {
    int fd = -1;
    std::string number;
    std::string token;
    bool loggedIn = false;
    int callee = -1;  // index of the client this one calls, -1 when it does not call
    bool inCall = false;
    // Read by the callee's CALL_ARRIVE handler, which looks up this caller to compute the latency.
    Clock::time_point callSent;
    Clock::time_point nextKeepAlive;
    Clock::time_point nextCall;
    // One recv may hold part of a frame or several frames; next() yields only complete ones and
    // keeps the rest for the following append.
    agent::FrameReassembler reassembler;
};

struct Options {
    std::string host = "127.0.0.1";
    int port = 0;
    int clients = 5000;
    int seconds = 30;
    int keepAliveMs = 2000;
    double callingFraction = 0.1;
    int callEveryMs = 2000;
};

// MSG_NOSIGNAL makes a write to a connection the agent has closed return an error instead of
// raising SIGPIPE.
bool sendFrame(Client& c, const AgentFrame& frame) {
    // Frames are small and the socket buffer is large: a short write means the agent is
    // not reading, which the figures show.
    return send(c.fd, frame.bytes().data(), frame.bytes().size(), MSG_NOSIGNAL) ==
           ssize_t(frame.bytes().size());
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        const char* value = argv[i + 1];
        if (arg == "--agent") {
            const std::string v = value;
            o.host = v.substr(0, v.rfind(':'));
            o.port = std::atoi(v.substr(v.rfind(':') + 1).c_str());
        } else if (arg == "--clients") {
            o.clients = std::atoi(value);
        } else if (arg == "--seconds") {
            o.seconds = std::atoi(value);
        } else if (arg == "--keep-alive-ms") {
            o.keepAliveMs = std::atoi(value);
        } else if (arg == "--calling-fraction") {
            o.callingFraction = std::atof(value);
        } else if (arg == "--call-every-ms") {
            o.callEveryMs = std::atoi(value);
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    // A missing --agent or a non-numeric port leaves port at 0 and ends here.
    if (o.port <= 0 || o.clients <= 0) {
        std::fprintf(stderr, "usage: agent_load --agent HOST:PORT [--clients N] ...\n");
        return 2;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(o.port));
    // The host must be a dotted IPv4 address; names are not resolved.
    inet_pton(AF_INET, o.host.c_str(), &address.sin_addr);

    const int epoll = epoll_create1(0);
    std::vector<Client> clients(size_t(o.clients));
    // Rounded down to an even count so every caller has a partner. For example, 5000 × 0.1 = 500
    // callers, and 35 × 0.1 = 3.5 gives 3 and then 2.
    const int callers = int(o.clients * o.callingFraction) / 2 * 2;
    const auto start = Clock::now();
    for (int i = 0; i < o.clients; ++i) {
        Client& c = clients[size_t(i)];
        c.number = "9" + std::to_string(100000 + i);
        c.fd = socket(AF_INET, SOCK_STREAM, 0);
        if (c.fd < 0 || connect(c.fd, reinterpret_cast<sockaddr*>(&address), sizeof address)) {
            std::fprintf(stderr, "agent_load: connect %d: %s\n", i, std::strerror(errno));
            return 1;
        }
        const int one = 1;
        setsockopt(c.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        epoll_event event{EPOLLIN, {.u32 = uint32_t(i)}};
        epoll_ctl(epoll, EPOLL_CTL_ADD, c.fd, &event);
        AgentFrame login(FrameType::Login);
        login.set(Field::UserId, "load" + std::to_string(i));
        login.set(Field::PhoneNumber, c.number);
        login.set(Field::LocalIp, "127.0.0.1");
        login.set(Field::AudioRtpAddress, "127.0.0.1");
        login.set(Field::AudioRtpPort, 50000);
        login.set(Field::Version, "0.92");
        sendFrame(c, login);
        // Keep-alives and calls spread evenly over their periods.
        c.nextKeepAlive = start + std::chrono::milliseconds(o.keepAliveMs * i / o.clients);
        if (i < callers && i % 2 == 0) {
            c.callee = i + 1;
            // Calls begin once the logins of every client have been answered.
            c.nextCall = start + std::chrono::milliseconds(o.callEveryMs * i / callers);
        }
    }

    std::vector<double> latencies;
    std::vector<epoll_event> events(512);
    const auto end = start + std::chrono::seconds(o.seconds);
    char buffer[8192];
    bool everyoneLoggedIn = false;
    while (Clock::now() < end) {
        // The 5 ms time-out lets the timers below run even when nothing arrives, and bounds how
        // late they fire.
        const int n = epoll_wait(epoll, events.data(), int(events.size()), 5);
        for (int k = 0; k < n; ++k) {
            Client& c = clients[events[size_t(k)].data.u32];
            // One read per readiness report: level-triggered epoll reports the socket again while
            // bytes remain. A return of 0 or an error is skipped.
            const ssize_t got = recv(c.fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got <= 0) {
                continue;
            }
            c.reassembler.append(buffer, size_t(got));
            while (auto frame = c.reassembler.next()) {
                switch (frame->type()) {
                    case FrameType::LoginResponse:
                        // Only a Result of "1" counts. A refused login keeps this client out of
                        // keep-alives and calls, and stops everyoneLoggedIn from ever becoming
                        // true, so no calls start.
                        c.loggedIn = frame->get(Field::Result) == "1";
                        c.token = frame->get(Field::Token);
                        break;
                    case FrameType::CallArrive: {
                        // The callee: measure, then refuse, which ends the call for both.
                        const auto caller = std::find_if(
                            clients.begin(), clients.begin() + callers,
                            [&](const Client& x) { return &clients[size_t(x.callee)] == &c; });
                        // An arrival after the caller's call has already ended is not measured.
                        if (caller != clients.begin() + callers && caller->inCall) {
                            latencies.push_back(std::chrono::duration<double, std::milli>(
                                                    Clock::now() - caller->callSent)
                                                    .count());
                        }
                        AgentFrame drop(FrameType::CallDrop);
                        // The PeerId from the arrival names the call being refused.
                        drop.set(Field::PeerId, frame->get(Field::PeerId));
                        sendFrame(c, drop);
                        break;
                    }
                    case FrameType::RtpDrop:
                        // Frees the caller to place its next call.
                        c.inCall = false;
                        break;
                    default:
                        break;
                }
            }
        }
        const auto now = Clock::now();
        if (!everyoneLoggedIn) {
            // Rechecked on every pass until all clients are in. Then each nextCall is shifted by
            // the login time, keeping the spread. For example, if logins took 1200 ms, a caller
            // due at start+1000 moves to now+1000.
            everyoneLoggedIn = std::all_of(clients.begin(), clients.end(),
                                           [](const Client& c) { return c.loggedIn; });
            if (everyoneLoggedIn) {
                for (Client& c : clients) {
                    c.nextCall += now - start;
                }
            }
        }
        for (Client& c : clients) {
            if (!c.loggedIn) {
                continue;
            }
            if (now >= c.nextKeepAlive) {
                sendFrame(c, AgentFrame(FrameType::TcpDummy));
                // Adding the period to the schedule, not to now, keeps a fixed rhythm. After a
                // stall, later passes send again until the schedule catches up.
                c.nextKeepAlive += std::chrono::milliseconds(o.keepAliveMs);
            }
            // A call waits for both its slot and the end of the previous call. If a call outlasts
            // the period, the next one goes out as soon as it ends.
            if (c.callee >= 0 && !c.inCall && now >= c.nextCall && everyoneLoggedIn) {
                AgentFrame make(FrameType::MakeCall);
                make.set(Field::CalledNumber, clients[size_t(c.callee)].number);
                make.set(Field::PhoneNumber, c.number);
                make.set(Field::AudioRtpAddress, "127.0.0.1");
                make.set(Field::AudioRtpPort, 50000);
                make.set(Field::Token, c.token);
                c.inCall = true;
                // Timed before the send, so the latency includes the write itself.
                c.callSent = Clock::now();
                sendFrame(c, make);
                c.nextCall += std::chrono::milliseconds(o.callEveryMs);
            }
        }
    }
    int loggedIn = 0;
    for (const Client& c : clients) {
        loggedIn += c.loggedIn ? 1 : 0;
    }
    std::sort(latencies.begin(), latencies.end());
    // The rank is truncated: 1000 samples at q = 0.99 give index 989 (0.99 × 999 = 989.01). With
    // no samples the result is 0.
    auto at = [&](double q) {
        return latencies.empty() ? 0.0 : latencies[size_t(q * double(latencies.size() - 1))];
    };
    // elapsed_ms follows the documented figures and counts from start, including logins.
    std::printf(
        "clients %d logged_in %d calls %zu p50_ms %.2f p99_ms %.2f max_ms %.2f "
        "elapsed_ms %.0f\n",
        o.clients, loggedIn, latencies.size(), at(0.5), at(0.99),
        latencies.empty() ? 0.0 : latencies.back(), msSince(start));
    return 0;
}
