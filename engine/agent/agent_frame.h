// The agent frame: every message between the video-phone client and the agent server is one
// 203-byte text frame: STX, a type character, 200 bytes of fixed-offset fields, ETX. Fields are
// ASCII, left-aligned, padded with spaces and cut to their width; a reader takes a field's
// characters up to its first space, so no value ever holds a space. Numbers are decimal text.
//
// Plain C++ without Qt: the engine, the agent server, the load generator and the fuzzer share
// it. The layout of every frame type is one table (agent_frame.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace agent {

constexpr size_t kFrameSize = 203;
constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;

// The type byte of each frame (offset 1).
enum class FrameType : char {
    Login = '1',           // client -> server
    LoginResponse = '2',   // server -> client
    MakeCall = '4',        // client -> server
    SetRtp = '5',          // server -> client: the peer's address of one medium
    RtpDrop = '6',         // server -> client: a call ended
    CallDrop = '7',        // client -> server: hang up, reject, refuse while busy
    CallArrive = '9',      // server -> client
    CallConnect = 'A',     // server -> client (EV_CALL_CONNECT)
    ReqLogin = 'E',        // server -> client: log in again
    ChannelConnect = 'F',  // server -> client (EV_CHANNEL_CONNECT)
    AlertOther = 'G',      // server -> client (EV_ALERT_OTHER)
    LogoutForced = 'H',    // server -> client
    CallAnswer = '@',      // client -> server
    TcpDummy = 'D',        // client -> server: keep-alive
    VpnAudioRtp = 'B',     // UDP: announces the audio RTP port
    VpnAudioRtcp = 'C',    // UDP: the audio RTCP port
    VpnVideoRtp = 'S',     // UDP: the video RTP port
    VpnVideoRtcp = 'T',    // UDP: the video RTCP port
};

enum class Field {
    UserId,
    PhoneNumber,
    LocalIp,
    AudioRtpAddress,
    AudioRtpPort,
    AudioRtcpAddress,
    AudioRtcpPort,
    Token,
    Version,
    NatFlag,
    CalledNumber,
    PeerId,
    LoginText,
    Result,
    KeepAlivePeriod,  // seconds
    InfoPeriod,       // seconds
    RtpAddress,
    RtpPort,
    RtcpAddress,
    RtcpPort,
    Codec,
    CallerText,
};

struct FieldSpot {
    size_t offset = 0;
    size_t width = 0;
};

// Where `field` lies in frames of `type`; nullopt when that frame has no such field.
std::optional<FieldSpot> fieldSpot(FrameType type, Field field);

// The name the diagnostics give a frame type ("LOGIN_RESPONSE"), "UNKNOWN" for others.
std::string_view frameName(char type);

// The 12 characters that precede the frame in a VPN_INFO datagram.
constexpr std::string_view kVpnInfoPrefix = "123456789012";

class AgentFrame {
  public:
    using Bytes = std::array<char, kFrameSize>;

    // A frame of `type` with every field blank.
    explicit AgentFrame(FrameType type);

    // The frame in `data` when it is exactly one frame's bytes with STX at 0 and ETX at 202;
    // nullopt otherwise.
    static std::optional<AgentFrame> fromBytes(const char* data, size_t size);

    char typeByte() const { return bytes_[1]; }
    FrameType type() const { return FrameType(bytes_[1]); }
    const Bytes& bytes() const { return bytes_; }
    std::string_view view() const { return {bytes_.data(), bytes_.size()}; }

    // Writes `text` into the field, cut to its width, padded with spaces. False (and nothing
    // written) when this frame type has no such field.
    bool set(Field field, std::string_view text);
    bool set(Field field, long long number) { return set(field, std::to_string(number)); }

    // The field's value: its characters up to the first space or its width. Empty when the
    // frame type has no such field.
    std::string get(Field field) const;
    // The field read as a number: its leading decimal digits; `fallback` when it has none.
    long long number(Field field, long long fallback = 0) const;

  private:
    AgentFrame() = default;
    Bytes bytes_{};
};

}  // namespace agent
