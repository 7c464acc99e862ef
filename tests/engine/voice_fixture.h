// Helpers of the voice tests: free even UDP port pairs (RTP and RTCP) on a loopback address,
// a raw UDP listener that parses RTP headers, sound files of 8 kHz 16-bit mono samples, and a
// QCoreApplication with GStreamer for the sound threads.
#pragma once

#include <arpa/inet.h>
#include <gst/gst.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/udp_test_socket.h"

namespace zt::test {

// An even port whose pair (port, port + 1) is free on `ip` now.
inline int freePortPair(const char* ip = "127.0.0.1") {
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int probe = bindUdp(ip, 0);
        sockaddr_in a{};
        socklen_t length = sizeof a;
        getsockname(probe, reinterpret_cast<sockaddr*>(&a), &length);
        close(probe);
        const int port = ntohs(a.sin_port) & ~1;
        const int rtp = bindUdp(ip, port), rtcp = bindUdp(ip, port + 1);
        if (rtp >= 0)
            close(rtp);
        if (rtcp >= 0)
            close(rtcp);
        if (rtp >= 0 && rtcp >= 0 && port > 1024) {
            return port;
        }
    }
    return 0;
}

struct RtpPacket {
    uint8_t payloadType = 0;
    bool marker = false;
    uint16_t sequence = 0;
    uint32_t timestamp = 0;
    std::vector<uint8_t> payload;
};

// Receives RTP datagrams on one port.
class RtpListener {
  public:
    RtpListener(const char* ip, int port) : fd_(bindUdp(ip, port)) {}
    ~RtpListener() {
        if (fd_ >= 0)
            close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    // The next datagram within `ms`, or false.
    bool nextDatagram(std::vector<uint8_t>& bytes, int ms = 3000) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0)
            return false;
        bytes.resize(70000);
        const ssize_t n = recv(fd_, bytes.data(), bytes.size(), 0);
        bytes.resize(size_t(std::max<ssize_t>(n, 0)));
        return n >= 0;
    }
    // The next RTP packet within `ms`, or false.
    bool next(RtpPacket& packet, int ms = 3000) {
        std::vector<uint8_t> d;
        if (!nextDatagram(d, ms) || d.size() < 12)
            return false;
        const uint8_t* b = d.data();
        const ssize_t n = ssize_t(d.size());
        const size_t header = 12 + 4 * (b[0] & 0x0F);
        packet.payloadType = b[1] & 0x7F;
        packet.marker = b[1] & 0x80;
        packet.sequence = uint16_t(b[2] << 8 | b[3]);
        packet.timestamp = uint32_t(b[4]) << 24 | uint32_t(b[5]) << 16 | uint32_t(b[6]) << 8 | b[7];
        packet.payload.assign(b + std::min(header, size_t(n)), b + n);
        return true;
    }

  private:
    int fd_;
};

inline std::vector<int16_t> readSamples(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    std::vector<int16_t> out(size_t(bytes.size()) / 2);
    if (!out.empty())
        std::memcpy(out.data(), bytes.constData(), out.size() * 2);
    return out;
}

// Runs the calling thread's events until `done` or `ms` pass.
inline bool waitFor(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "voice-test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        new QCoreApplication(argc, argv);
    }
    gst_init(nullptr, nullptr);
}

}  // namespace zt::test
