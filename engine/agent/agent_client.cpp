/*
 * Drives the agent's login and call states over a link that carries frames, datagrams, timers,
 * diagnostics and host notifications. beginLogin arms a login timer whose expiry sends LOGIN. A
 * successful LOGIN_RESPONSE keeps the token, starts the keep-alive timer and sends the VPN
 * datagrams. frameReceived logs each frame and dispatches it through a table to one handler, which
 * updates state_, loggedIn_, connected_ and incomingPending_ and tells the host. call either
 * answers a pending incoming call or places a new one.
 */
#include "engine/agent/agent_client.h"

#include <climits>
#include <cstdio>
#include <cstring>

namespace agent {

namespace {

constexpr const char* kProtocolVersion = "0.92";
constexpr const char* kSend = "<< SEND >> ";
constexpr const char* kRecv = "<< RECV >> ";
constexpr const char* kSys = "<< SYS >> ";

// Zero-fills the whole buffer and then copies at most size − 1 bytes, so the text is always
// terminated and cut short when it is too long; size must be at least 1.
void copyText(char* out, size_t size, const std::string& text) {
    std::memset(out, 0, size);
    std::memcpy(out, text.data(), std::min(text.size(), size - 1));
}

// The server's period in seconds as milliseconds; a missing, zero or oversized one gives the
// default, since it would arm a timer that spins or never fires.
int periodMs(long long seconds) {
    // INT_MAX / 1000 is 2147483 seconds, and anything above it would overflow int once multiplied.
    // For example, 30 gives 30000 ms, while 0 or −5 give the default.
    if (seconds <= 0 || seconds > INT_MAX / 1000) {
        return kDefaultKeepAliveMs;
    }
    return int(seconds * 1000);
}

// The four VPN_INFO datagrams in their order, each with the local port it is sent from.
struct VpnDatagram {
    FrameType type;
    // A member pointer into BaseInfo, so one loop can read each datagram's port.
    int BaseInfo::*port;
};
constexpr VpnDatagram kVpnDatagrams[] = {
    {FrameType::VpnAudioRtp, &BaseInfo::audioRtpPort},
    {FrameType::VpnAudioRtcp, &BaseInfo::audioRtcpPort},
    {FrameType::VpnVideoRtp, &BaseInfo::videoRtpPort},
    {FrameType::VpnVideoRtcp, &BaseInfo::videoRtcpPort},
};

}  // namespace

bool AgentClient::beginLogin() {
    // There is no login without a user id; the timer delays the LOGIN frame by kLoginDelayMs.
    if (base_.userId.empty()) {
        link_.diagnostic(std::string(kSys) + "OnLogin() id no data");
        return false;
    }
    link_.diagnostic(std::string(kSys) + "Start Login...");
    link_.startTimer(kLoginTimer, kLoginDelayMs);
    return true;
}

void AgentClient::sendFrame(const AgentFrame& frame, const std::string& note) {
    // The note replaces the frame's type name in the log line only; the frame sent is the same.
    link_.diagnostic(std::string(kSend) +
                     (note.empty() ? std::string(frameName(frame.typeByte())) : note));
    link_.sendFrame(frame);
}

void AgentClient::sendLogin() {
    AgentFrame login(FrameType::Login);
    login.set(Field::UserId, base_.userId);
    login.set(Field::PhoneNumber, base_.phoneNumber);
    login.set(Field::LocalIp, localIp_);
    login.set(Field::AudioRtpAddress, localIp_);
    login.set(Field::AudioRtpPort, base_.audioRtpPort);
    login.set(Field::AudioRtcpAddress, localIp_);
    login.set(Field::AudioRtcpPort, base_.audioRtcpPort);
    login.set(Field::Token, token_);
    login.set(Field::Version, kProtocolVersion);
    login.set(Field::NatFlag, base_.natFlag);
    sendFrame(login);
}

void AgentClient::sendVpnInfo() {
    // Sent only when the base info asks for it, after login, and while no call is connected; the
    // info timer may send it again.
    if (base_.vpnInfoFlag == 0 || !loggedIn_ || connected_) {
        return;
    }
    link_.diagnostic(std::string(kSend) + "Send to SendVPNInfo()...");
    for (const VpnDatagram& datagram : kVpnDatagrams) {
        AgentFrame frame(datagram.type);
        frame.set(Field::PhoneNumber, base_.phoneNumber);
        link_.sendDatagram(frame, base_.*datagram.port);
    }
}

void AgentClient::call(const std::string& number) {
    // Placing a call while one is being placed, arriving, alerting or connected does nothing.
    if (state_ == Calling || state_ == Arriving || state_ == Alerting || state_ == Connected) {
        return;
    }
    if (state_ == NotLoggedIn) {
        link_.diagnostic(std::string(kSys) + "Error Client unready");
        return;
    }
    // With an incoming call pending, call answers it instead of dialling: the number is ignored
    // and CALL_ANSWER goes to the stored peer.
    if (incomingPending_) {
        state_ = Connected;
        AgentFrame answer(FrameType::CallAnswer);
        answer.set(Field::PeerId, peerId_);
        sendFrame(answer);
        connected_ = true;
        return;
    }
    sendVpnInfo();
    callee_ = number;
    // callee_ is stored and the VPN info sent even when the call stops here for want of a number.
    if (base_.phoneNumber.empty() || number.empty()) {
        return;
    }
    state_ = Calling;
    AgentFrame make(FrameType::MakeCall);
    make.set(Field::CalledNumber, number);
    make.set(Field::PhoneNumber, base_.phoneNumber);
    make.set(Field::AudioRtpAddress, localIp_);
    make.set(Field::AudioRtpPort, base_.audioRtpPort);
    make.set(Field::AudioRtcpAddress, localIp_);
    make.set(Field::AudioRtcpPort, base_.audioRtcpPort);
    make.set(Field::Token, token_);
    sendFrame(make, "Voice make call to:" + number);
}

void AgentClient::callDrop() {
    AgentFrame drop(FrameType::CallDrop);
    drop.set(Field::PeerId, peerId_);
    sendFrame(drop);
}

void AgentClient::logout() {
    link_.killTimer(kInfoTimer);
    link_.killTimer(kKeepAliveTimer);
    // Drops the call only when the state is ordered after Idle.
    if (state_ > Idle) {
        callDrop();
    }
}

void AgentClient::reset() {
    link_.closeConnection();
    incomingPending_ = false;
    loginText_.clear();
    peerId_.clear();
    token_.clear();
    state_ = NotLoggedIn;
    loggedIn_ = false;
    link_.killTimer(kInfoTimer);
    link_.killTimer(kKeepAliveTimer);
}

void AgentClient::serverClosed() {
    link_.diagnostic(std::string(kSys) + "끊어졌습니다.");
    reset();
}

void AgentClient::timerFired(int id) {
    switch (id) {
        case kLoginTimer:
            // The login timer is one-shot: it is killed before sending, so LOGIN goes once.
            link_.killTimer(kLoginTimer);
            sendLogin();
            break;
        case kKeepAliveTimer:
            // The timer is re-armed after each dummy frame, so the keep-alive repeats every
            // keepAliveMs_ until logout or reset kills it.
            link_.killTimer(kKeepAliveTimer);
            sendFrame(AgentFrame(FrameType::TcpDummy), "SendTCPDummy()...");
            link_.startTimer(kKeepAliveTimer, keepAliveMs_);
            break;
        case kInfoTimer:
            sendVpnInfo();
            break;
        default:
            break;
    }
}

void AgentClient::onLoginResponse(const AgentFrame& frame) {
    // Any Result other than "1", a missing one included, counts as failure and tells the host 0.
    if (frame.get(Field::Result) != "1") {
        link_.diagnostic(std::string(kRecv) + "LOGIN_FAIL...");
        loggedIn_ = false;
        token_.clear();
        state_ = NotLoggedIn;
        link_.notifyHost(LoginResult, 0);
        return;
    }
    link_.diagnostic(std::string(kRecv) + "LOGIN_RESPONSE-->");
    loginText_ = frame.get(Field::LoginText);
    keepAliveMs_ = periodMs(frame.number(Field::KeepAlivePeriod));
    // Killing before starting makes a repeated response restart the period from now.
    link_.killTimer(kKeepAliveTimer);
    link_.diagnostic(std::string(kSys) + "Start T_TCP_DUMMY_SEND...");
    link_.startTimer(kKeepAliveTimer, keepAliveMs_);
    token_ = frame.get(Field::Token);
    // A repeated login while already logged in keeps the current call state; only the first one
    // moves to Idle.
    if (!loggedIn_) {
        state_ = Idle;
    }
    loggedIn_ = true;
    if (!connected_) {
        sendVpnInfo();
    }
    link_.notifyHost(LoginResult, 1);
}

void AgentClient::onSetRtp(const AgentFrame& frame) {
    // The block lives on this stack frame, so the pointer handed to the host is valid only during
    // notifyHost.
    RtpBlock block{};
    copyText(block.rtpAddress, sizeof block.rtpAddress, frame.get(Field::RtpAddress));
    copyText(block.rtcpAddress, sizeof block.rtcpAddress, frame.get(Field::RtcpAddress));
    block.rtpPort = int32_t(frame.number(Field::RtpPort));
    block.rtcpPort = int32_t(frame.number(Field::RtcpPort));
    copyText(block.codec, sizeof block.codec, frame.get(Field::Codec));
    char line[256];
    std::snprintf(line, sizeof line,
                  "t_rtp_addr:%s t_rtcp_addr:%s t_rtp_port: %d t_rtcp_port: %d Codec:%s",
                  block.rtpAddress, block.rtcpAddress, block.rtpPort, block.rtcpPort, block.codec);
    link_.diagnostic(line);
    // While connected, the addresses are only logged: the host gets 0 and the stored peer id
    // stays.
    if (connected_) {
        link_.notifyHost(SetRtpEvent, 0);
        return;
    }
    peerId_ = frame.get(Field::PeerId);
    link_.notifyHost(SetRtpEvent, intptr_t(&block));
}

void AgentClient::onRtpDrop(const AgentFrame& frame) {
    // A drop is taken from any peer while calling, and in later states only from the current peer;
    // any other drop is reported with 0 and changes nothing.
    const bool accepted =
        state_ == Calling || (state_ > Calling && frame.get(Field::PeerId) == peerId_);
    if (!accepted) {
        link_.notifyHost(RtpDropEvent, 0);
        return;
    }
    incomingPending_ = false;
    connected_ = false;
    state_ = Idle;
    link_.notifyHost(RtpDropEvent, 1);
}

void AgentClient::onCallArrive(const AgentFrame& frame) {
    const std::string arriving = frame.get(Field::PeerId);
    const std::string callerText = frame.get(Field::CallerText);
    // Only an idle client can ring. A client already ringing, in a call or placing a call of
    // its own refuses: taking the arriving peer there would lose the call under way.
    if (incomingPending_ || connected_ || state_ == Calling || state_ == Alerting) {
        AgentFrame drop(FrameType::CallDrop);
        drop.set(Field::PeerId, arriving);
        sendFrame(drop);
        // The caller-text pointer is valid only during the notification.
        link_.notifyHost(RefusedWhileBusyEvent, intptr_t(callerText.c_str()));
        return;
    }
    incomingPending_ = true;
    state_ = Arriving;
    // The peer id is kept so that call can answer this call and callDrop can drop it.
    peerId_ = arriving;
    state_ = Ringing;
    link_.notifyHost(CallArriveEvent, intptr_t(callerText.c_str()));
}

void AgentClient::onAlertOther(const AgentFrame&) {
    state_ = Alerting;
    link_.notifyHost(AlertOtherEvent, 1);
}

void AgentClient::onCallConnect(const AgentFrame&) {
    // CALL_CONNECT sets connected_ but leaves state_; CHANNEL_CONNECT is what moves it to
    // Connected.
    connected_ = true;
    link_.notifyHost(CallConnectEvent, 1);
}

void AgentClient::onChannelConnect(const AgentFrame&) {
    state_ = Connected;
    link_.notifyHost(ChannelConnectEvent, 1);
    connected_ = true;
}

void AgentClient::onReqLogin(const AgentFrame&) {
    link_.diagnostic(std::string(kSys) + "req-login TTL return");
    // The server's request is answered at once with a fresh LOGIN, bypassing the login timer.
    sendLogin();
    link_.notifyHost(ReqLoginEvent, 1);
}

void AgentClient::onLogoutForced(const AgentFrame&) {
    reset();
    link_.notifyHost(LogoutForcedEvent, 1);
}

namespace {

// How each frame from the server is taken: its diagnostic name and its handler. Frames of
// other types are ignored.
struct Reaction {
    FrameType type;
    const char* name;  // null: the handler logs its own outcome
    void (AgentClient::*handle)(const AgentFrame&);
};

}  // namespace

struct AgentClient::Reactions {
    // Each type has at most one row, and the first match handles the frame.
    static constexpr Reaction kTable[] = {
        {FrameType::LoginResponse, nullptr, &AgentClient::onLoginResponse},
        {FrameType::SetRtp, "SET_RTP-->", &AgentClient::onSetRtp},
        {FrameType::RtpDrop, "RTP_DROP-->", &AgentClient::onRtpDrop},
        {FrameType::CallArrive, "CALL_ARRIVE-->", &AgentClient::onCallArrive},
        {FrameType::AlertOther, "EV_ALERT_OTHER-->", &AgentClient::onAlertOther},
        {FrameType::CallConnect, "EV_CALL_CONNECT-->", &AgentClient::onCallConnect},
        {FrameType::ChannelConnect, "EV_CHANNEL_CONNECT-->", &AgentClient::onChannelConnect},
        {FrameType::ReqLogin, "REQ_LOGIN-->", &AgentClient::onReqLogin},
        {FrameType::LogoutForced, "LOGOUT_FORCED-->", &AgentClient::onLogoutForced},
    };
};

void AgentClient::frameReceived(const AgentFrame& frame) {
    // Every frame is logged raw first, including those no row handles.
    link_.diagnostic(std::string(kRecv) + std::string(frame.view()));
    for (const Reaction& reaction : Reactions::kTable) {
        if (reaction.type != frame.type()) {
            continue;
        }
        if (reaction.name) {
            link_.diagnostic(std::string(kRecv) + reaction.name);
        }
        (this->*reaction.handle)(frame);
        return;
    }
}

}  // namespace agent
