/*
 * Runs the agent server as one epoll loop: a TCP listener, a UDP socket for VPN_INFO datagrams and
 * a nonblocking socket for each client, each tagged in epoll by its ClientId. The listener and the
 * UDP socket use the tags 1 and 2, so client ids must avoid those values. Bytes read from a client
 * go through its reassembler into frames for router_. This class is also the router's
 * RouterOutput: replies are queued in each connection's pending buffer and written out as the
 * socket accepts them. Clients that stop reading are marked in send, dropped after each batch of
 * events, and router_.sweep runs about once a second; open() must succeed before run().
 */
#include "agent_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace zt::agentserver {

namespace {

constexpr uint64_t kListenerTag = 1;
constexpr uint64_t kUdpTag = 2;
// The period at which run() calls router_.sweep.
constexpr int kSweepMs = 1000;
// Bytes queued for a client beyond what its socket took. A client that leaves this much unread
// (about 1,300 frames) is not reading at all; it is dropped rather than held in memory.
constexpr size_t kMaxPendingBytes = 256 * 1024;

// Uses the steady clock, so intervals are unaffected by wall-clock changes; only differences
// between values have meaning.
int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Returns false when inet_pton cannot parse the text as an IPv4 address.
bool fillAddress(const std::string& address, int port, sockaddr_in& out) {
    out = {};
    out.sin_family = AF_INET;
    out.sin_port = htons(uint16_t(port));
    return inet_pton(AF_INET, address.c_str(), &out.sin_addr) == 1;
}

// Reads back the port actually bound, which is the one the kernel chose when port 0 was requested.
int boundPort(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

std::string textOf(const sockaddr_in& address) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return text;
}

}  // namespace

AgentServer::AgentServer(ServerOptions options)
    : options_(std::move(options)), router_(*this, options_.router) {}

AgentServer::~AgentServer() {
    for (auto& [id, c] : connections_) {
        ::close(c->fd);
    }
    // Descriptors still at a negative value were never opened and are skipped.
    for (int fd : {listener_, udp_, epoll_, spare_}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

// Returns false with a message on stderr when the address does not parse or either bind fails.
// Descriptors opened up to that point stay open until the destructor closes them.
bool AgentServer::open() {
    sockaddr_in tcpAddress{}, udpAddress{};
    if (!fillAddress(options_.listenAddress, options_.tcpPort, tcpAddress) ||
        !fillAddress(options_.listenAddress, options_.udpPort, udpAddress)) {
        std::fprintf(stderr, "zt-agent: not an IPv4 address: %s\n", options_.listenAddress.c_str());
        return false;
    }
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    // Keeps one descriptor in reserve: when accept fails for lack of descriptors, refuseOne
    // releases it for long enough to accept and close one pending connection.
    spare_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    udp_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int one = 1;
    // SO_REUSEADDR lets a restarted server bind the port while connections of the previous one
    // linger in TIME_WAIT.
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&tcpAddress), sizeof tcpAddress) != 0 ||
        listen(listener_, SOMAXCONN) != 0) {
        std::fprintf(stderr, "zt-agent: TCP port %d: %s\n", options_.tcpPort, std::strerror(errno));
        return false;
    }
    if (bind(udp_, reinterpret_cast<sockaddr*>(&udpAddress), sizeof udpAddress) != 0) {
        std::fprintf(stderr, "zt-agent: UDP port %d: %s\n", options_.udpPort, std::strerror(errno));
        return false;
    }
    tcpPort_ = boundPort(listener_);
    udpPort_ = boundPort(udp_);
    epoll_event listenEvent{EPOLLIN, {.u64 = kListenerTag}};
    epoll_ctl(epoll_, EPOLL_CTL_ADD, listener_, &listenEvent);
    epoll_event udpEvent{EPOLLIN, {.u64 = kUdpTag}};
    epoll_ctl(epoll_, EPOLL_CTL_ADD, udp_, &udpEvent);
    return true;
}

// The epoll_wait timeout is the time left until the next sweep, never below 0, so sweeps keep
// their schedule under constant traffic. After EINTR, n is negative and the loop goes straight on
// to dropStalled and the sweep check.
void AgentServer::run() {
    std::vector<epoll_event> events(256);
    int64_t nextSweep = nowMs() + kSweepMs;
    while (running_) {
        const int n = epoll_wait(epoll_, events.data(), int(events.size()),
                                 int(std::max<int64_t>(0, nextSweep - nowMs())));
        if (n < 0 && errno != EINTR) {
            std::perror("zt-agent: epoll_wait");
            return;
        }
        for (int i = 0; i < n; ++i) {
            const uint64_t tag = events[size_t(i)].data.u64;
            if (tag == kListenerTag) {
                accept();
            } else if (tag == kUdpTag) {
                readUdp();
            } else {
                // Queued output is flushed before input is read. Hang-up and error events go
                // through readFrom, where recv returns 0 or an error and the client is dropped.
                if (events[size_t(i)].events & EPOLLOUT) {
                    flush(tag);
                }
                if (events[size_t(i)].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) {
                    readFrom(tag);
                }
            }
        }
        // Stalled clients are dropped here, after the batch, because send() runs inside router
        // handlers, where dropping a client would re-enter the router.
        dropStalled();
        if (nowMs() >= nextSweep) {
            router_.sweep(nowMs());
            nextSweep = nowMs() + kSweepMs;
        }
    }
}

// Accepts until the queue is empty. On EMFILE or ENFILE, refuseOne takes one pending connection
// off the queue so that the listener does not stay readable with a connection it can never accept.
void AgentServer::accept() {
    for (;;) {
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        const int fd = accept4(listener_, reinterpret_cast<sockaddr*>(&peer), &length,
                               SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if ((errno == EMFILE || errno == ENFILE) && refuseOne()) {
                continue;
            }
            return;  // EAGAIN: no more waiting
        }
        const int one = 1;
        // Frames are small, so Nagle's delay is turned off.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        const ClientId id = nextId_++;
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        epoll_event event{EPOLLIN, {.u64 = id}};
        epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
        connections_[id] = std::move(connection);
        // The peer IP text is stored by the router as the fallback media address for the client.
        router_.connected(id, textOf(peer), nowMs());
    }
}

// Closes the spare descriptor, accepts and closes one connection, then reopens the spare. It
// returns true only when a connection was taken, so accept() loops again only while this makes
// progress.
bool AgentServer::refuseOne() {
    if (spare_ < 0) {
        return false;
    }
    ::close(spare_);
    const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
    }
    spare_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    return fd >= 0;
}

void AgentServer::readUdp() {
    char buffer[2048];
    for (;;) {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t n =
            recvfrom(udp_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
        // Any error, EAGAIN included, ends the drain.
        if (n < 0) {
            return;
        }
        router_.datagramReceived(buffer, size_t(n), textOf(from), ntohs(from.sin_port));
    }
}

void AgentServer::readFrom(ClientId id) {
    char buffer[4096];
    for (;;) {
        // The connection is looked up again on each pass, because a frame handled below can lead
        // through RouterOutput close or dropStalled marking to this client being erased or
        // stalled.
        const auto it = connections_.find(id);
        if (it == connections_.end()) {
            return;
        }
        if (it->second->stalled) {
            return;
        }
        const ssize_t n = recv(it->second->fd, buffer, sizeof buffer, 0);
        // A return of 0 means the peer closed, and errors other than EAGAIN and EINTR also end the
        // connection. The socket is dropped first, then the router is told, which ends the
        // client's call.
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
            drop(id);
            router_.disconnected(id);
            return;
        }
        if (n < 0) {
            return;
        }
        it->second->reassembler.append(buffer, size_t(n));
        // Frames are taken one at a time, and only while the connection still exists.
        while (connections_.count(id)) {
            const auto frame = connections_.at(id)->reassembler.next();
            if (!frame) {
                break;
            }
            router_.frameReceived(id, *frame, nowMs());
        }
    }
}

// EPOLLOUT is requested only while bytes wait unsent, and epoll_ctl is called only when that
// changes, as tracked in wantWrite.
void AgentServer::watch(Connection& c, ClientId id) {
    const bool want = c.pendingStart < c.pending.size();
    if (want == c.wantWrite) {
        return;
    }
    c.wantWrite = want;
    epoll_event event{uint32_t(EPOLLIN | (want ? EPOLLOUT : 0)), {.u64 = id}};
    epoll_ctl(epoll_, EPOLL_CTL_MOD, c.fd, &event);
}

void AgentServer::send(ClientId id, const agent::AgentFrame& frame) {
    const auto it = connections_.find(id);
    if (it == connections_.end()) {
        return;
    }
    if (options_.verbose) {
        std::fprintf(stderr, "zt-agent: send %s to %llu\n",
                     std::string(agent::frameName(frame.typeByte())).c_str(),
                     (unsigned long long)id);
    }
    Connection& c = *it->second;
    if (c.stalled) {
        return;
    }
    // Once more than kMaxPendingBytes wait unsent, the connection is marked stalled and queued for
    // dropStalled instead of growing further. The check comes before the append, so the queue can
    // reach that limit plus one frame.
    if (c.pending.size() - c.pendingStart > kMaxPendingBytes) {
        c.stalled = true;
        stalled_.push_back(id);
        return;
    }
    c.pending.append(frame.bytes().data(), frame.bytes().size());
    flush(id);
}

void AgentServer::dropStalled() {
    // Swapping the list out first means ids stalled while dropping, for example by an RTP_DROP
    // sent to the other party of an ended call, wait for the next round.
    for (ClientId id : std::exchange(stalled_, {})) {
        if (connections_.count(id)) {
            log("client not reading dropped");
            drop(id);
            router_.disconnected(id);
        }
    }
}

void AgentServer::flush(ClientId id) {
    const auto it = connections_.find(id);
    if (it == connections_.end()) {
        return;
    }
    Connection& c = *it->second;
    while (c.pendingStart < c.pending.size()) {
        // MSG_NOSIGNAL makes a write to a closed peer fail with EPIPE instead of raising SIGPIPE.
        const ssize_t n = ::send(c.fd, c.pending.data() + c.pendingStart,
                                 c.pending.size() - c.pendingStart, MSG_NOSIGNAL);
        if (n <= 0) {
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                break;
            }
            c.pending.clear();  // the peer is gone; its read side reports it
            c.pendingStart = 0;
            break;
        }
        c.pendingStart += size_t(n);
    }
    // What has left goes from the front once it is most of the queue.
    if (c.pendingStart > 0 && c.pendingStart >= c.pending.size() / 2) {
        // Example: with 600 of 1000 bytes sent, 600 >= 500, so the first 600 bytes are erased and
        // pendingStart returns to 0; with only 400 sent, nothing moves.
        c.pending.erase(0, c.pendingStart);
        c.pendingStart = 0;
    }
    if (c.pendingStart == c.pending.size()) {
        c.pending.clear();
        c.pendingStart = 0;
        // An emptied queue completes a close(). The connection is dropped without telling the
        // router, because the close came from the router.
        if (c.closeWhenSent) {
            drop(id);
            return;
        }
    }
    watch(c, id);
}

void AgentServer::close(ClientId id) {
    const auto it = connections_.find(id);
    if (it == connections_.end()) {
        return;
    }
    // If nothing is pending, the flush drops the connection at once.
    it->second->closeWhenSent = true;
    flush(id);
}

// Deregisters from epoll, closes the descriptor and erases the Connection without notifying the
// router. Callers that lose a client on their own, such as readFrom and dropStalled, therefore
// call router_.disconnected themselves.
void AgentServer::drop(ClientId id) {
    const auto it = connections_.find(id);
    if (it == connections_.end()) {
        return;
    }
    epoll_ctl(epoll_, EPOLL_CTL_DEL, it->second->fd, nullptr);
    ::close(it->second->fd);
    connections_.erase(it);
}

void AgentServer::log(const std::string& line) {
    if (options_.verbose) {
        std::fprintf(stderr, "zt-agent: %s\n", line.c_str());
    }
}

}  // namespace zt::agentserver
