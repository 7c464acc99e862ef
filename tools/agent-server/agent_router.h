// The rendezvous logic of the agent server: who is logged in under which id and number, the
// calls between them and the frames each event sends to whom. No sockets: the server's I/O
// loop hands it frames and datagrams and carries out what it asks through RouterOutput.
//
// Calls. A MAKE_CALL to an idle callee makes a call with a 36-character id, the peer id both
// clients echo. The caller gets EV_ALERT_OTHER and the callee's two media (SET_RTP audio, then
// video) at once, so that its peer id is the call's before any drop can come; the callee gets
// CALL_ARRIVE and the caller's two media while it rings (after its answer a client takes no
// more media announcements). The answer sends EV_CHANNEL_CONNECT and EV_CALL_CONNECT to both.
// A CALL_DROP (or a client leaving) ends the call with RTP_DROP to both sides.
//
// A callee already in a call still gets the CALL_ARRIVE, so that its user sees who called; its
// client refuses with CALL_DROP, and the caller gets RTP_DROP. An unknown number gets RTP_DROP
// at once.
//
// A client that dials while a call to it is on its way (two users calling each other at once,
// or a call arriving as one dials out) ends that call with its MAKE_CALL; the CALL_DROP with
// which its client then refuses the arrival names the ended call and is ignored, so the new
// call goes on.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/agent/agent_frame.h"

namespace zt::agentserver {

using ClientId = uint64_t;

class RouterOutput {
  public:
    virtual ~RouterOutput() = default;
    virtual void send(ClientId client, const agent::AgentFrame& frame) = 0;
    // Closes the connection once what was sent to it has left.
    virtual void close(ClientId client) = 0;
    // One line of the server's log (only shown with --verbose).
    virtual void log(const std::string& line) = 0;
};

struct RouterOptions {
    int keepAliveSeconds = 10;   // the period given to clients in LOGIN_RESPONSE
    int infoPeriodSeconds = 0;   // the second period of LOGIN_RESPONSE (clients ignore it)
    int missedKeepAlives = 3;    // a client silent this many periods is dropped
    int loginGraceSeconds = 30;  // a connection that never logs in is dropped after this
    int busyAnswerSeconds = 5;   // a busy callee that does not refuse: the caller is dropped
    std::string audioCodec = "PCMA";
    std::string videoCodec = "H263";
};

struct MediaAddress {
    std::string ip;
    int port = 0;
};

class AgentRouter {
  public:
    AgentRouter(RouterOutput& output, RouterOptions options);

    void connected(ClientId client, const std::string& peerIp, int64_t nowMs);
    void frameReceived(ClientId client, const agent::AgentFrame& frame, int64_t nowMs);
    void disconnected(ClientId client);
    // A UDP datagram to the VPN_INFO port.
    void datagramReceived(const char* data, size_t size, const std::string& fromIp, int fromPort);
    // Drops silent clients and unanswered busy calls; call about once a second.
    void sweep(int64_t nowMs);

    size_t clientCount() const { return clients_.size(); }
    size_t callCount() const { return calls_.size(); }
    // The media address the server announces for the client logged in with `number`, by
    // VPN_INFO type ('B', 'C', 'S', 'T'); nullopt for an unknown number.
    std::optional<MediaAddress> mediaOf(const std::string& number, char type) const;

  private:
    struct Client {
        std::string peerIp;  // the TCP connection's remote address
        bool loggedIn = false;
        std::string userId;
        std::string number;
        std::string token;
        MediaAddress audioRtp;  // as the client announced it
        MediaAddress audioRtcp;
        std::map<char, MediaAddress> learned;  // from VPN_INFO, by datagram type
        std::string callId;  // the call this client takes part in, empty when idle
        // The call its last MAKE_CALL ended because the server still held it in that call: an
        // arrival the client had not seen yet when it dialled, which it will refuse with a
        // CALL_DROP naming it. That drop is stale and must not end the new call.
        std::string supersededCallId;
        int64_t lastSeenMs = 0;
    };
    struct Call {
        ClientId caller = 0;
        ClientId callee = 0;
        bool answered = false;
        bool busyCallee = false;  // the callee is in another call and will refuse
        int64_t startedMs = 0;
    };

    void onLogin(ClientId id, Client& client, const agent::AgentFrame& frame);
    void onMakeCall(ClientId id, Client& client, const agent::AgentFrame& frame, int64_t nowMs);
    void onAnswer(ClientId id, Client& client, const agent::AgentFrame& frame);
    void onDrop(ClientId id, Client& client, const agent::AgentFrame& frame);
    void sendEvent(ClientId id, agent::FrameType type);
    void sendMedia(ClientId to, const std::string& callId, const Client& of);
    void sendDrop(ClientId to, const std::string& callId);
    // Ends the call with RTP_DROP to its parties.
    void endCall(std::string callId);  // by value: callers pass a field it clears
    // Takes the client out: ends its call, forgets it and closes its connection.
    void remove(ClientId id);
    std::optional<ClientId> byNumber(const std::string& number) const;
    std::optional<ClientId> byUserId(const std::string& userId) const;
    std::string newCallId();
    std::string newToken();
    MediaAddress media(const Client& client, char type) const;

    RouterOutput& out_;
    RouterOptions options_;
    std::unordered_map<ClientId, Client> clients_;
    std::unordered_map<std::string, ClientId> numbers_;  // logged-in clients by phone number
    std::unordered_map<std::string, ClientId> userIds_;  // and by user id
    std::unordered_map<std::string, Call> calls_;        // by call id
    uint64_t counter_ = 0;
    uint64_t seed_;
};

}  // namespace zt::agentserver
