/*
 * Builds, parses and reads the fixed 203-byte frames using the kLayout table. fieldSpot finds a
 * frame type's field in that table, and set, get and number all go through it, so a field the
 * table lacks for a type cannot be written and reads as empty. A new frame is all spaces between
 * STX and ETX. fromBytes only adopts a buffer that already carries both markers. frameName maps a
 * type byte to its diagnostic name through kNames.
 */
#include "engine/agent/agent_frame.h"

#include <algorithm>
#include <cstring>

namespace agent {

namespace {

using enum FrameType;
using enum Field;

struct LayoutRow {
    FrameType type;
    Field field;
    FieldSpot spot;
};

// Every field of every frame, at its offset with its width. Frames not listed (the event
// frames 'A', 'F', 'G' and the keep-alive) have no fields.
constexpr LayoutRow kLayout[] = {
    {Login, UserId, {2, 50}},
    {Login, PhoneNumber, {52, 64}},
    {Login, LocalIp, {116, 16}},
    {Login, AudioRtpAddress, {132, 16}},
    {Login, AudioRtpPort, {148, 6}},
    {Login, AudioRtcpAddress, {154, 16}},
    {Login, AudioRtcpPort, {170, 6}},
    {Login, Token, {176, 10}},
    {Login, Version, {186, 10}},
    {Login, NatFlag, {196, 6}},

    {MakeCall, CalledNumber, {2, 64}},
    {MakeCall, PhoneNumber, {66, 64}},
    {MakeCall, AudioRtpAddress, {130, 16}},
    {MakeCall, AudioRtpPort, {146, 6}},
    {MakeCall, AudioRtcpAddress, {152, 16}},
    {MakeCall, AudioRtcpPort, {168, 6}},
    {MakeCall, Token, {174, 10}},

    {CallDrop, PeerId, {2, 36}},
    {CallAnswer, PeerId, {2, 36}},

    {VpnAudioRtp, PhoneNumber, {2, 64}},
    {VpnAudioRtcp, PhoneNumber, {2, 64}},
    {VpnVideoRtp, PhoneNumber, {2, 64}},
    {VpnVideoRtcp, PhoneNumber, {2, 64}},

    {LoginResponse, LoginText, {52, 64}},
    {LoginResponse, Result, {116, 1}},
    {LoginResponse, KeepAlivePeriod, {117, 10}},
    {LoginResponse, InfoPeriod, {127, 10}},
    {LoginResponse, Token, {137, 10}},

    {SetRtp, PeerId, {2, 36}},
    {SetRtp, RtpAddress, {38, 16}},
    {SetRtp, RtpPort, {54, 6}},
    {SetRtp, RtcpAddress, {60, 16}},
    {SetRtp, RtcpPort, {76, 6}},
    {SetRtp, Codec, {82, 32}},

    {RtpDrop, PeerId, {2, 36}},

    {CallArrive, PeerId, {2, 36}},
    {CallArrive, CallerText, {38, 128}},

    // Read by the client and not used: they hold the user id and phone number as in LOGIN.
    {ReqLogin, UserId, {2, 50}},
    {ReqLogin, PhoneNumber, {52, 64}},
    {LogoutForced, UserId, {2, 50}},
    {LogoutForced, PhoneNumber, {52, 64}},
};

// A compile-time check of every row. An offset of at least 2 keeps STX and the type byte intact,
// and offset plus width at most 202 keeps ETX intact. For example, Login's NatFlag at 196 with
// width 6 ends at 202, exactly against ETX.
constexpr bool layoutFits() {
    for (const LayoutRow& row : kLayout) {
        if (row.spot.offset < 2 || row.spot.offset + row.spot.width > kFrameSize - 1) {
            return false;
        }
    }
    return true;
}
static_assert(layoutFits(), "every field lies between the type byte and ETX");

struct NamedType {
    char type;
    std::string_view name;
};

// The four UDP frame types share the name VPN_INFO, so diagnostics do not tell them apart. Any
// byte not listed here is named UNKNOWN.
constexpr NamedType kNames[] = {
    {'1', "LOGIN"},          {'2', "LOGIN_RESPONSE"},
    {'4', "MAKE_CALL"},      {'5', "SET_RTP"},
    {'6', "RTP_DROP"},       {'7', "CALL_DROP"},
    {'9', "CALL_ARRIVE"},    {'A', "EV_CALL_CONNECT"},
    {'E', "REQ_LOGIN"},      {'F', "EV_CHANNEL_CONNECT"},
    {'G', "EV_ALERT_OTHER"}, {'H', "LOGOUT_FORCED"},
    {'@', "CALL_ANSWER"},    {'D', "TCP_DUMMY"},
    {'B', "VPN_INFO"},       {'C', "VPN_INFO"},
    {'S', "VPN_INFO"},       {'T', "VPN_INFO"},
};

}  // namespace

// A linear scan in which the first matching row wins, so a duplicated (type, field) row would hide
// any later one.
std::optional<FieldSpot> fieldSpot(FrameType type, Field field) {
    for (const LayoutRow& row : kLayout) {
        if (row.type == type && row.field == field) {
            return row.spot;
        }
    }
    return std::nullopt;
}

std::string_view frameName(char type) {
    for (const NamedType& named : kNames) {
        if (named.type == type) {
            return named.name;
        }
    }
    return "UNKNOWN";
}

AgentFrame::AgentFrame(FrameType type) {
    // Filling with spaces makes every field read as empty, because get stops at the first space.
    bytes_.fill(' ');
    bytes_.front() = kStx;
    bytes_.back() = kEtx;
    bytes_[1] = char(type);
}

std::optional<AgentFrame> AgentFrame::fromBytes(const char* data, size_t size) {
    // The size must be exactly one frame. The type byte is not checked, so a frame of an unlisted
    // type is still accepted and all of its fields read as empty.
    if (size != kFrameSize || data[0] != kStx || data[kFrameSize - 1] != kEtx) {
        return std::nullopt;
    }
    AgentFrame frame;
    std::memcpy(frame.bytes_.data(), data, kFrameSize);
    return frame;
}

bool AgentFrame::set(Field field, std::string_view text) {
    const auto spot = fieldSpot(type(), field);
    if (!spot) {
        return false;
    }
    char* out = bytes_.data() + spot->offset;
    // Longer text is cut to fit: a 60-character user id written to UserId (width 50) keeps its
    // first 50 characters.
    const size_t n = std::min(text.size(), spot->width);
    std::memcpy(out, text.data(), n);
    // Padding the rest with spaces makes a shorter value fully replace an older, longer one.
    std::fill(out + n, out + spot->width, ' ');
    return true;
}

std::string AgentFrame::get(Field field) const {
    const auto spot = fieldSpot(type(), field);
    if (!spot) {
        return {};
    }
    const std::string_view raw(bytes_.data() + spot->offset, spot->width);
    // When there is no space, find returns npos and substr keeps the whole width. A value with an
    // inner space reads only up to that space.
    return std::string(raw.substr(0, raw.find(' ')));
}

long long AgentFrame::number(Field field, long long fallback) const {
    const std::string text = get(field);
    long long value = 0;
    size_t digits = 0;
    for (char c : text) {
        // Reading stops at the first non-digit: "30x" gives 30, while "x30", "-5" and a blank
        // field give `fallback`. The size guard stops accumulating before the next digit could
        // overflow long long.
        if (c < '0' || c > '9' || value > 100'000'000'000LL) {
            break;
        }
        value = value * 10 + (c - '0');
        ++digits;
    }
    return digits == 0 ? fallback : value;
}

}  // namespace agent
