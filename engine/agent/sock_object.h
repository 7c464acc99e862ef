// The SockObject: the engine's client of the agent server. An invisible child window (so it
// owns timers) with one TCP socket, created once and never re-created: after a close the host
// makes a new SockObject for a new session. It carries AgentClient's frames, datagrams, timers
// and host events; the protocol itself lives in AgentClient.
//
// UI thread only: the exports, the timers and the socket notifications all run on the thread
// that created the object. Events reach the host synchronously inside a socket notification.
#pragma once

#include <QPointer>
#include <QTcpSocket>
#include <QWidget>
#include <string>

#include "engine/agent/agent_client.h"
#include "engine/agent/frame_reassembler.h"
#include "platform/timer_table.h"

namespace agent {

// The address announced as this machine's: the host name's look-up, unless that is a loopback
// (or no) address, which no peer could reach; then the local address of the connected agent
// socket (empty while not connected).
std::string announcedAddress(const std::string& hostLookup, const std::string& socketLocal);

class SockObject : public QWidget, private AgentLink {
  public:
    // The agent's UDP port for VPN_INFO; the environment variable ZINTARO_AGENT_UDP_PORT
    // replaces it (tests and a second agent on one machine).
    static constexpr int kAgentUdpPort = 5001;

    SockObject(QWidget* parent, int controlId);
    ~SockObject() override;

    void setBaseInfo(QObject* host, const BaseInfo& info);
    // Starts the asynchronous connect and works out the local IP. 1 when the connect was
    // started, 0 when the socket has been closed before.
    int startClient(const QString& agentIp, int agentPort);
    void stopClient();
    int login(const QString& agentIp, int agentPort);
    void logout();
    int sendVpnInfo();
    void call(const QString& number) { client_.call(number.toStdString()); }
    void callDrop() { client_.callDrop(); }

    const AgentClient& client() const { return client_; }
    int controlId() const { return controlId_; }

    // The last IPv4 address of the host name's look-up; "0.0.0.0" when there is none.
    static std::string hostNameAddress();

  private:
    // AgentLink
    void sendFrame(const AgentFrame& frame) override;
    void sendDatagram(const AgentFrame& frame, int localPort) override;
    void startTimer(int id, int ms) override { timers_.start(id, ms); }
    void killTimer(int id) override { timers_.kill(id); }
    void notifyHost(int code, intptr_t value) override;
    void closeConnection() override;
    void diagnostic(const std::string& line) override;

    void onConnected();
    void onReadyRead();
    void onDisconnected();
    void onError(QAbstractSocket::SocketError error);
    void refreshLocalIp();

    const int controlId_;
    QPointer<QObject> host_;  // receives WM_AGENT_EVENT; may go away before us
    QString agentIp_;
    int agentPort_ = 0;
    int agentUdpPort_ = kAgentUdpPort;
    std::string hostNameIp_;  // the look-up's answer at the last start
    bool closed_ = false;     // the socket was closed: it never connects again
    bool closing_ = false;    // a close of ours is under way (no server-close reset)
    // Destroyed in reverse order: the client (which refers to this link) before the socket
    // and the timers it drives.
    QTcpSocket socket_;
    platform::TimerTable timers_;
    FrameReassembler reassembler_;
    AgentClient client_;
};

}  // namespace agent
