// The agent server's I/O: one thread, one epoll set with the listening TCP socket, the
// VPN_INFO UDP socket and every client connection. Bytes are cut into frames and handed to the
// router; what the router sends is queued per connection and written as the socket allows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "agent_router.h"
#include "engine/agent/frame_reassembler.h"

namespace zt::agentserver {

struct ServerOptions {
    std::string listenAddress = "0.0.0.0";
    int tcpPort = 5000;  // 0: the system's choice
    int udpPort = 5001;  // 0: the system's choice
    bool verbose = false;
    RouterOptions router;
};

class AgentServer : private RouterOutput {
  public:
    explicit AgentServer(ServerOptions options);
    ~AgentServer() override;
    AgentServer(const AgentServer&) = delete;
    AgentServer& operator=(const AgentServer&) = delete;

    // Opens the sockets; false with a message on stderr when one cannot be had.
    bool open();
    int tcpPort() const { return tcpPort_; }
    int udpPort() const { return udpPort_; }
    // Runs until stop() (from a signal handler too).
    void run();
    void stop() { running_ = false; }

  private:
    struct Connection {
        int fd = -1;
        agent::FrameReassembler reassembler;
        std::string pending;  // bytes waiting for the socket
        size_t pendingStart = 0;
        bool closeWhenSent = false;
        bool wantWrite = false;
        bool stalled = false;  // it left too much unread: nothing more is read or queued
    };

    // RouterOutput
    void send(ClientId client, const agent::AgentFrame& frame) override;
    void close(ClientId client) override;
    void log(const std::string& line) override;

    void accept();
    // Out of descriptors: turns the next waiting connection away. False when none waits.
    bool refuseOne();
    void readUdp();
    void readFrom(ClientId id);
    void flush(ClientId id);
    void drop(ClientId id);  // closes the socket and forgets the connection
    void watch(Connection& c, ClientId id);
    // Drops the clients that stopped reading what they are sent.
    void dropStalled();

    ServerOptions options_;
    AgentRouter router_;
    int epoll_ = -1;
    int listener_ = -1;
    int udp_ = -1;
    // Held in reserve: when the descriptors run out, it is let go for a moment to accept and
    // close the waiting connection, which would otherwise wake every round and spin.
    int spare_ = -1;
    int tcpPort_ = 0;
    int udpPort_ = 0;
    volatile bool running_ = true;
    ClientId nextId_ = 16;  // ids below are the listening sockets' tags
    std::unordered_map<ClientId, std::unique_ptr<Connection>> connections_;
    std::vector<ClientId> stalled_;  // dropped once the current round of events is done
};

}  // namespace zt::agentserver
