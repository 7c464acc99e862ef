// Frames of the player's local socket: how a message, a copy-data delivery or a raise request
// travels between processes, and the answer coming back.
//
// Layout (all integers little-endian): u32 payload length, then the payload:
//   u8 kind, then by kind
//   Send / Post:  u32 number, u64 wParam, i64 lParam                 (21 bytes with the kind)
//   CopyData:     u64 code, u32 byte count, the bytes                 (13 + count)
//   Raise:        nothing                                             (1)
//   Reply:        i64 result                                          (9)
// A payload longer than kMaxFramePayload, a kind not listed or a length that does not match the
// kind makes the stream unusable: the decoder reports an error and the connection is dropped.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace platform {

enum class FrameKind : uint8_t { Send = 1, Post = 2, CopyData = 3, Raise = 4, Reply = 0x80 };

constexpr uint32_t kMaxFramePayload = 1u << 20;  // bytes; far above any path or record sent

struct LocalFrame {
    FrameKind kind = FrameKind::Send;
    uint32_t number = 0;  // Send, Post
    uint64_t wParam = 0;  // Send, Post
    int64_t lParam = 0;   // Send, Post
    uint64_t code = 0;    // CopyData
    QByteArray data;      // CopyData
    int64_t result = 0;   // Reply
};

// The whole frame, length prefix included. Data beyond kMaxFramePayload is not encodable:
// returns an empty array then.
QByteArray encodeFrame(const LocalFrame& frame);

// Takes bytes as they arrive and gives back whole frames.
class FrameDecoder {
  public:
    void append(const QByteArray& bytes) { buffer_.append(bytes); }
    void append(const char* data, size_t size) { buffer_.append(data, qsizetype(size)); }
    // The next complete frame; nullopt when more bytes are needed or after an error.
    std::optional<LocalFrame> next();
    bool failed() const { return failed_; }

  private:
    QByteArray buffer_;
    bool failed_ = false;
};

}  // namespace platform
