// The agent client's protocol logic: the call state (`ClientState`), the login and keep-alive
// timers, the frames it sends and how it answers every frame the agent server sends. Plain
// class without sockets or windows: the SockObject window gives it a link (below) that carries
// frames, datagrams, timers and host events, so tests drive it frame by frame.
//
// UI thread only: every entry runs on the thread of the SockObject window.
#pragma once

#include <cstdint>
#include <string>

#include "engine/agent/agent_frame.h"

namespace agent {

// Call states. 2 is transient while a CALL_ARRIVE is taken.
enum ClientState : int {
    NotLoggedIn = -1,
    Idle = 0,
    Calling = 1,    // MAKE_CALL sent
    Arriving = 2,   // taking a CALL_ARRIVE
    Ringing = 3,    // an incoming call offered to the host
    Alerting = 4,   // the other party is being alerted
    Connected = 5,  // connecting or connected
};

// Timer ids and periods of the client.
constexpr int kKeepAliveTimer = 100;  // T_TCP_DUMMY_SEND
constexpr int kInfoTimer = 101;       // T_RTP_INFO_SEND: killed with the keep-alive, never started
constexpr int kLoginTimer = 200;
constexpr int kLoginDelayMs = 1500;
// The keep-alive period used when the server gives none, 0, or one no timer can hold.
constexpr int kDefaultKeepAliveMs = 10'000;

// Event codes of WM_AGENT_EVENT (wParam).
enum AgentEvent : int {
    LoginResult = 0,
    SetRtpEvent = 1,
    RtpDropEvent = 2,
    CallArriveEvent = 3,
    AlertOtherEvent = 4,
    CallConnectEvent = 5,
    ChannelConnectEvent = 6,
    ReqLoginEvent = 7,
    LogoutForcedEvent = 8,
    RefusedWhileBusyEvent = 9,
};

// The medium announced by a SET_RTP: the block a host receives with event 1 (layout fixed by
// the public header, MorvaPTRtpBlock).
struct RtpBlock {
    char rtpAddress[32];
    char rtcpAddress[32];
    int32_t rtpPort;
    int32_t rtcpPort;
    char codec[128];
};
static_assert(sizeof(RtpBlock) == 200);

// What the client needs from the socket layer and the host.
class AgentLink {
  public:
    virtual ~AgentLink() = default;
    virtual void sendFrame(const AgentFrame& frame) = 0;
    // One VPN_INFO datagram: `frame` after the 12-character prefix, from local UDP port
    // `localPort` to the agent's UDP port.
    virtual void sendDatagram(const AgentFrame& frame, int localPort) = 0;
    virtual void startTimer(int id, int ms) = 0;
    virtual void killTimer(int id) = 0;
    // WM_AGENT_EVENT to the host, synchronously; pointers in `value` live during the call.
    virtual void notifyHost(int code, intptr_t value) = 0;
    // Closes the TCP connection for good.
    virtual void closeConnection() = 0;
    // One diagnostic line ("<< SEND >> ...").
    virtual void diagnostic(const std::string& line) = 0;
};

struct BaseInfo {
    std::string userId;
    std::string phoneNumber;
    int videoRtpPort = 0;
    int videoRtcpPort = 0;
    int audioRtpPort = 0;
    int audioRtcpPort = 0;
    int natFlag = 0;
    int vpnInfoFlag = 0;
};

class AgentClient {
  public:
    explicit AgentClient(AgentLink& link) : link_(link) {}

    void setBaseInfo(const BaseInfo& info) { base_ = info; }
    const BaseInfo& baseInfo() const { return base_; }
    // The dotted IPv4 text announced as this machine's address.
    void setLocalIp(const std::string& ip) { localIp_ = ip; }
    const std::string& localIp() const { return localIp_; }

    // MorvaPT_CLLogin after the connect has started: arms the login timer. False (nothing
    // armed) without a user id.
    bool beginLogin();
    // MorvaPT_CLCall: answers a pending call, or dials `number`.
    void call(const std::string& number);
    // MorvaPT_CLCallDrop: CALL_DROP for the current peer; the state changes with RTP_DROP.
    void callDrop();
    // MorvaPT_CLSendVPNInfo and the other occasions: four datagrams when allowed.
    void sendVpnInfo();
    // MorvaPT_CLLogout, before the connection closes.
    void logout();
    // MorvaPT_CLStopClient: the connection was closed.
    void stopped() { token_.clear(); }
    // The server closed the connection: reset without an event.
    void serverClosed();

    void timerFired(int id);
    void frameReceived(const AgentFrame& frame);

    int state() const { return state_; }
    bool loggedIn() const { return loggedIn_; }
    bool connected() const { return connected_; }
    bool incomingPending() const { return incomingPending_; }
    const std::string& peerId() const { return peerId_; }
    const std::string& token() const { return token_; }
    const std::string& callee() const { return callee_; }
    int keepAliveMs() const { return keepAliveMs_; }

  private:
    void sendLogin();
    void sendFrame(const AgentFrame& frame, const std::string& note = {});
    void reset();
    void onLoginResponse(const AgentFrame& frame);
    void onSetRtp(const AgentFrame& frame);
    void onRtpDrop(const AgentFrame& frame);
    void onCallArrive(const AgentFrame& frame);
    void onAlertOther(const AgentFrame& frame);
    void onCallConnect(const AgentFrame& frame);
    void onChannelConnect(const AgentFrame& frame);
    void onReqLogin(const AgentFrame& frame);
    void onLogoutForced(const AgentFrame& frame);
    struct Reactions;  // the table of frames from the server and their handlers

    AgentLink& link_;
    BaseInfo base_;
    std::string localIp_ = "0.0.0.0";
    std::string callee_;     // last number dialled
    std::string loginText_;  // 64 characters of the last successful LOGIN_RESPONSE; unused
    std::string token_;      // session token, at most 10 characters; empty until logged in
    std::string peerId_;     // other party of the current or arriving call, at most 36
    int keepAliveMs_ = kDefaultKeepAliveMs;
    bool loggedIn_ = false;
    bool connected_ = false;        // a call is connected (media may flow)
    bool incomingPending_ = false;  // a CALL_ARRIVE waits for an answer or a drop
    int state_ = NotLoggedIn;
};

}  // namespace agent
