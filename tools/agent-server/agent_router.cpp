/*
 * Keeps the agent server's view of clients and calls: a Client record per connection in clients_,
 * logged-in clients found by number and user id through numbers_ and userIds_, and live calls by
 * id in calls_. The I/O layer feeds it connected, frameReceived, datagramReceived, disconnected
 * and sweep; frameReceived passes LOGIN to onLogin and, once the client is logged in, MAKE_CALL,
 * CALL_ANSWER and CALL_DROP to their handlers. All replies leave through out_. endCall and remove
 * are the shared paths that take a call out of calls_ and out of each party's callId before
 * RTP_DROP is sent or the connection is closed.
 */
#include "agent_router.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace zt::agentserver {

using agent::AgentFrame;
using agent::Field;
using agent::FrameType;

namespace {

bool unusable(const std::string& ip) {
    return ip.empty() || ip == "0.0.0.0";
}

// The media a client announced in LOGIN or MAKE_CALL: audio RTP and RTCP. Video has no field:
// by the system's convention it lies two ports above audio.
struct MediaKind {
    char type;  // the VPN_INFO datagram that announces it
    // Derives this type's fallback address from the client's announced audio RTP and RTCP
    // addresses; media() uses it until a VPN_INFO datagram of that type has been learned.
    MediaAddress (*announced)(const MediaAddress& rtp, const MediaAddress& rtcp);
};
constexpr MediaKind kMediaKinds[] = {
    {'B', [](const MediaAddress& rtp, const MediaAddress&) { return rtp; }},
    {'C', [](const MediaAddress&, const MediaAddress& rtcp) { return rtcp; }},
    {'S',
     [](const MediaAddress& rtp, const MediaAddress&) {
         return MediaAddress{rtp.ip, rtp.port + 2};
     }},
    {'T',
     [](const MediaAddress&, const MediaAddress& rtcp) {
         return MediaAddress{rtcp.ip, rtcp.port + 2};
     }},
};

}  // namespace

// The seed mixes the steady clock with one random_device draw. newCallId and newToken each build a
// fresh generator from it and counter_, so no generator state is kept between calls.
AgentRouter::AgentRouter(RouterOutput& output, RouterOptions options)
    : out_(output),
      options_(std::move(options)),
      seed_(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
            std::random_device{}()) {}

// Two 64-bit draws are cut into the 8-4-4-4-12 hex groups: the top 32 bits of a, then its bits 16
// to 31 and 0 to 15, then the top 16 bits and the low 48 bits of b.
std::string AgentRouter::newCallId() {
    // 36 characters in the shape of a UUID: unique per server run, unguessable enough for
    // a rendezvous point that trusts its logged-in clients.
    std::mt19937_64 random(seed_ ^ ++counter_);
    // 36 characters plus the terminating zero fit in 40.
    char text[40];
    const uint64_t a = random(), b = random();
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", unsigned(a >> 32),
                  unsigned(a >> 16) & 0xFFFF, unsigned(a) & 0xFFFF, unsigned(b >> 48),
                  (unsigned long long)(b & 0xFFFFFFFFFFFFULL));
    return text;
}

std::string AgentRouter::newToken() {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // The counter goes in shifted left by 20 bits, so token seeds mix it differently from call-id
    // seeds.
    std::mt19937_64 random(seed_ ^ (++counter_ << 20));
    std::string token(8, ' ');
    for (char& c : token) {
        // sizeof counts the terminating zero, so the modulus is 62 and the index runs from 0 to
        // 61.
        c = kAlphabet[random() % (sizeof kAlphabet - 1)];
    }
    return token;
}

std::optional<ClientId> AgentRouter::byNumber(const std::string& number) const {
    const auto it = numbers_.find(number);
    return it == numbers_.end() ? std::nullopt : std::optional(it->second);
}

std::optional<ClientId> AgentRouter::byUserId(const std::string& userId) const {
    const auto it = userIds_.find(userId);
    return it == userIds_.end() ? std::nullopt : std::optional(it->second);
}

// A VPN_INFO address learned for this type takes precedence over the announced one. A type outside
// the table yields an empty address with port 0.
MediaAddress AgentRouter::media(const Client& client, char type) const {
    if (const auto learned = client.learned.find(type); learned != client.learned.end()) {
        return learned->second;
    }
    for (const MediaKind& kind : kMediaKinds) {
        if (kind.type == type) {
            return kind.announced(client.audioRtp, client.audioRtcp);
        }
    }
    return {};
}

std::optional<MediaAddress> AgentRouter::mediaOf(const std::string& number, char type) const {
    const auto id = byNumber(number);
    if (!id) {
        return std::nullopt;
    }
    return media(clients_.at(*id), type);
}

// operator[] creates the Client on first contact. It stays logged out until a LOGIN arrives, and
// sweep drops it after loginGraceSeconds if none comes.
void AgentRouter::connected(ClientId client, const std::string& peerIp, int64_t nowMs) {
    Client& c = clients_[client];
    c.peerIp = peerIp;
    c.lastSeenMs = nowMs;
}

void AgentRouter::sendEvent(ClientId id, FrameType type) {
    out_.send(id, AgentFrame(type));
}

// onMakeCall passes an empty callId when no call was created, for an unknown number or the
// caller's own number.
void AgentRouter::sendDrop(ClientId to, const std::string& callId) {
    AgentFrame drop(FrameType::RtpDrop);
    drop.set(Field::PeerId, callId);
    out_.send(to, drop);
}

// Sends `to` two SET_RTP frames that describe the media of `of`: audio (B/C with audioCodec)
// first, then video (S/T with videoCodec). Each frame carries the call id as its peer id.
void AgentRouter::sendMedia(ClientId to, const std::string& callId, const Client& of) {
    const struct {
        char rtp, rtcp;
        const std::string& codec;
    } media_[] = {{'B', 'C', options_.audioCodec}, {'S', 'T', options_.videoCodec}};
    for (const auto& m : media_) {
        const MediaAddress rtp = media(of, m.rtp);
        const MediaAddress rtcp = media(of, m.rtcp);
        AgentFrame frame(FrameType::SetRtp);
        frame.set(Field::PeerId, callId);
        frame.set(Field::RtpAddress, rtp.ip);
        frame.set(Field::RtpPort, rtp.port);
        frame.set(Field::RtcpAddress, rtcp.ip);
        frame.set(Field::RtcpPort, rtcp.port);
        frame.set(Field::Codec, m.codec);
        out_.send(to, frame);
    }
}

// Frames from an id that never connected, or that has already been removed, are ignored. Any other
// frame refreshes lastSeenMs, even one that is then refused, so sweep keeps the client.
void AgentRouter::frameReceived(ClientId id, const AgentFrame& frame, int64_t nowMs) {
    const auto found = clients_.find(id);
    if (found == clients_.end()) {
        return;
    }
    Client& client = found->second;
    client.lastSeenMs = nowMs;
    out_.log("recv " + std::string(agent::frameName(frame.typeByte())) + " from " +
             (client.userId.empty() ? client.peerIp : client.userId));
    if (frame.type() == FrameType::Login) {
        onLogin(id, client, frame);
        return;
    }
    // Before login, every frame other than LOGIN only gets a REQ_LOGIN back.
    if (!client.loggedIn) {
        sendEvent(id, FrameType::ReqLogin);
        return;
    }
    switch (frame.type()) {
        case FrameType::MakeCall:
            onMakeCall(id, client, frame, nowMs);
            break;
        case FrameType::CallAnswer:
            onAnswer(id, client, frame);
            break;
        case FrameType::CallDrop:
            onDrop(id, client, frame);
            break;
        default:
            break;  // TCP_DUMMY and anything else only keep the client alive
    }
}

// Refuses with Result 0 when the user id or the number is empty, or when another connection holds
// the number under a different user id. If another connection holds the number under the same user
// id, this login takes it over, and that connection is forced out below.
void AgentRouter::onLogin(ClientId id, Client& client, const AgentFrame& frame) {
    const std::string userId = frame.get(Field::UserId);
    const std::string number = frame.get(Field::PhoneNumber);
    AgentFrame response(FrameType::LoginResponse);
    response.set(Field::LoginText, userId);
    const auto numberOwner = byNumber(number);
    if (userId.empty() || number.empty() ||
        (numberOwner && *numberOwner != id && clients_.at(*numberOwner).userId != userId)) {
        response.set(Field::Result, "0");
        out_.send(id, response);
        return;
    }
    // A relogin needs the same user id plus the token from the last response. It keeps the token
    // and the registrations and only refreshes the media addresses; anything else counts as a
    // fresh login.
    const bool relogin =
        client.loggedIn && client.userId == userId && frame.get(Field::Token) == client.token;
    if (!relogin) {
        // The same id elsewhere is forced out: one session per user.
        if (const auto other = byUserId(userId); other && *other != id) {
            sendEvent(*other, FrameType::LogoutForced);
            remove(*other);
        }
        // A client that switches identity on the same connection first releases its old number and
        // user id.
        if (client.loggedIn) {
            numbers_.erase(client.number);
            userIds_.erase(client.userId);
        }
        // Each fresh login gets a new token, and onMakeCall refuses any MAKE_CALL that does not
        // carry it.
        client.token = newToken();
        client.userId = userId;
        client.number = number;
        client.loggedIn = true;
        numbers_[number] = id;
        userIds_[userId] = id;
    }
    // Media addresses are taken on every successful login, relogins included. An unusable IP falls
    // back to the TCP peer address, and the announced port is kept.
    const std::string ip = frame.get(Field::AudioRtpAddress);
    client.audioRtp = {unusable(ip) ? client.peerIp : ip, int(frame.number(Field::AudioRtpPort))};
    const std::string rtcpIp = frame.get(Field::AudioRtcpAddress);
    client.audioRtcp = {unusable(rtcpIp) ? client.peerIp : rtcpIp,
                        int(frame.number(Field::AudioRtcpPort))};
    response.set(Field::Result, "1");
    response.set(Field::KeepAlivePeriod, options_.keepAliveSeconds);
    response.set(Field::InfoPeriod, options_.infoPeriodSeconds);
    response.set(Field::Token, client.token);
    out_.send(id, response);
}

void AgentRouter::onMakeCall(ClientId id, Client& client, const AgentFrame& frame, int64_t nowMs) {
    // A token other than the one from the last LOGIN_RESPONSE asks the client to log in again
    // instead of placing a call.
    if (frame.get(Field::Token) != client.token) {
        sendEvent(id, FrameType::ReqLogin);
        return;
    }
    // Cleared first, so onDrop treats as stale only the call that this MAKE_CALL itself ends.
    client.supersededCallId.clear();
    if (!client.callId.empty()) {
        // The client left a call the server still held, or dialled before it saw one arrive.
        client.supersededCallId = client.callId;
        endCall(client.callId);
    }
    const std::string ip = frame.get(Field::AudioRtpAddress);
    // The stored audio addresses are replaced only when the frame carries a usable RTP IP;
    // otherwise the login's addresses stay.
    if (!unusable(ip)) {
        client.audioRtp = {ip, int(frame.number(Field::AudioRtpPort))};
        client.audioRtcp = {frame.get(Field::AudioRtcpAddress),
                            int(frame.number(Field::AudioRtcpPort))};
    }
    const auto callee = byNumber(frame.get(Field::CalledNumber));
    // An unknown number, or the caller's own number, gets an RTP_DROP with an empty peer id, and
    // no call is created.
    if (!callee || *callee == id) {
        sendDrop(id, {});
        return;
    }
    Client& other = clients_.at(*callee);
    const std::string callId = newCallId();
    // busyCallee is fixed here by whether the callee already has a call. Such a call is stored,
    // but the callee's callId still names its other call.
    Call call{id, *callee, false, !other.callId.empty(), nowMs};
    calls_[callId] = call;
    client.callId = callId;
    AgentFrame arrive(FrameType::CallArrive);
    arrive.set(Field::PeerId, callId);
    arrive.set(Field::CallerText, client.number);
    out_.send(*callee, arrive);
    if (call.busyCallee) {
        return;  // its client refuses; the caller learns it from the RTP_DROP
    }
    // Only an idle callee is bound to the new call. It gets the caller's media before the caller
    // receives ALERT_OTHER and then the callee's media.
    other.callId = callId;
    sendMedia(*callee, callId, client);
    sendEvent(id, FrameType::AlertOther);
    sendMedia(id, callId, other);
}

void AgentRouter::onAnswer(ClientId id, Client&, const AgentFrame& frame) {
    const auto it = calls_.find(frame.get(Field::PeerId));
    // Ignored unless the call exists, this client is its callee, the callee was not busy and the
    // call is not yet answered, so a repeated answer sends nothing more. Each party then gets
    // CHANNEL_CONNECT followed by CALL_CONNECT.
    if (it == calls_.end() || it->second.callee != id || it->second.busyCallee ||
        it->second.answered) {
        return;
    }
    it->second.answered = true;
    for (ClientId party : {it->second.caller, it->second.callee}) {
        sendEvent(party, FrameType::ChannelConnect);
        sendEvent(party, FrameType::CallConnect);
    }
}

void AgentRouter::onDrop(ClientId id, Client& client, const AgentFrame& frame) {
    const std::string peer = frame.get(Field::PeerId);
    // Example: A dials B while B's call to A is still ringing at A. A's MAKE_CALL ends B's call
    // and records it as superseded, and A's later CALL_DROP that names it is swallowed here, once.
    if (!peer.empty() && peer == client.supersededCallId) {
        client.supersededCallId.clear();  // the refusal of a call its MAKE_CALL already ended
        return;
    }
    const auto it = calls_.find(peer);
    // Only a party of the named call can end it. A drop that names an unknown call, or someone
    // else's call, falls through to the client's own call.
    if (it != calls_.end() && (it->second.caller == id || it->second.callee == id)) {
        endCall(peer);
        return;
    }
    // A caller that hangs up before it learnt the call's id names an older one.
    if (!client.callId.empty()) {
        endCall(client.callId);
    }
}

// Takes the call out of calls_ first, then clears callId and sends RTP_DROP only to parties still
// bound to this call. Parties no longer in clients_ are skipped.
void AgentRouter::endCall(std::string callId) {
    const auto it = calls_.find(callId);
    if (it == calls_.end()) {
        return;
    }
    // The call is copied because the erase invalidates the iterator.
    const Call call = it->second;
    calls_.erase(it);
    for (ClientId party : {call.caller, call.callee}) {
        const auto c = clients_.find(party);
        if (c == clients_.end() || c->second.callId != callId) {
            continue;  // a busy callee's own call goes on untouched
        }
        c->second.callId.clear();
        sendDrop(party, callId);
    }
}

// Ends the client's call while its record still exists, so that endCall can clear its callId and
// notify the other party. It then releases the number and user id and erases the record before
// asking for the connection to be closed.
void AgentRouter::remove(ClientId id) {
    const auto it = clients_.find(id);
    if (it == clients_.end()) {
        return;
    }
    if (!it->second.callId.empty()) {
        endCall(it->second.callId);
    }
    Client& client = clients_.at(id);
    if (client.loggedIn) {
        numbers_.erase(client.number);
        userIds_.erase(client.userId);
    }
    clients_.erase(id);
    out_.close(id);
}

void AgentRouter::disconnected(ClientId id) {
    remove(id);
}

void AgentRouter::datagramReceived(const char* data, size_t size, const std::string& fromIp,
                                   int fromPort) {
    const size_t prefix = agent::kVpnInfoPrefix.size();
    // Only a datagram of exactly the VPN_INFO prefix plus one frame is accepted, and the prefix
    // bytes are skipped.
    if (size != prefix + agent::kFrameSize) {
        return;
    }
    const auto frame = AgentFrame::fromBytes(data + prefix, agent::kFrameSize);
    if (!frame) {
        return;
    }
    const char type = frame->typeByte();
    if (type != 'B' && type != 'C' && type != 'S' && type != 'T') {
        return;
    }
    // The frame's number must belong to a logged-in client. The source address and port the server
    // saw then become that client's learned address for the type, overriding the announced one in
    // media().
    const auto id = byNumber(frame->get(Field::PhoneNumber));
    if (!id) {
        return;
    }
    clients_.at(*id).learned[type] = {fromIp, fromPort};
}

void AgentRouter::sweep(int64_t nowMs) {
    // With the defaults, keepAliveSeconds 10 and missedKeepAlives 3 give 10 * 3 * 1000 + 1000 =
    // 31000 ms for a logged-in client, while a connection that never logged in gets
    // loginGraceSeconds * 1000 = 30000 ms.
    const int64_t silentMs =
        int64_t(options_.keepAliveSeconds) * options_.missedKeepAlives * 1000 + 1000;
    std::vector<ClientId> gone;
    for (const auto& [id, client] : clients_) {
        const int64_t limit = client.loggedIn ? silentMs : options_.loginGraceSeconds * 1000LL;
        if (nowMs - client.lastSeenMs > limit) {
            gone.push_back(id);
        }
    }
    // Clients are removed after the loop, because remove() erases from clients_.
    for (ClientId id : gone) {
        out_.log("silent client dropped");
        remove(id);
    }
    std::vector<std::string> unanswered;
    // Only calls to a busy callee time out here. After busyAnswerSeconds (5 s by default) without
    // a refusal, endCall drops the caller and leaves the busy callee's own call untouched. Ids are
    // collected first because endCall erases from calls_.
    for (const auto& [callId, call] : calls_) {
        if (call.busyCallee && nowMs - call.startedMs > options_.busyAnswerSeconds * 1000LL) {
            unanswered.push_back(callId);
        }
    }
    for (const std::string& callId : unanswered) {
        endCall(callId);
    }
}

}  // namespace zt::agentserver
