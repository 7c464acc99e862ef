/*
 * Turns LocalFrame values into length-prefixed, little-endian byte frames and turns a byte stream
 * back into frames. encodeFrame builds the payload first and then puts its size in front.
 * FrameDecoder::next reads that size and waits until the whole payload is buffered. It then checks
 * the body length against the kind and drops the bytes it used. After any failed check the decoder
 * stays failed and yields no more frames.
 */
#include "platform/local_frame.h"

#include <cstring>

namespace platform {

namespace {

// Body sizes after the kind byte. Send and Post bodies are 4+8+8 = 20 bytes. CopyData has 8+4 = 12
// header bytes before its data.
constexpr int kMessageBody = 4 + 8 + 8;
constexpr int kCopyHeader = 8 + 4;

template <typename T>
void put(QByteArray& out, T value) {
    for (size_t i = 0; i < sizeof(T); ++i) {
        // Writes the low byte first, so put<uint32_t>(0x0102) appends 02 01 00 00. Signed values
        // pass through uint64_t, so a negative lParam keeps its two's-complement bits.
        out.append(char(uint64_t(value) >> (8 * i) & 0xFF));
    }
}

template <typename T>
T get(const char* p) {
    uint64_t v = 0;
    for (size_t i = 0; i < sizeof(T); ++i) {
        // Each char is cast to uint8_t before widening, so a byte above 0x7F does not sign-extend
        // into the higher bytes.
        v |= uint64_t(uint8_t(p[i])) << (8 * i);
    }
    return T(v);
}

}  // namespace

QByteArray encodeFrame(const LocalFrame& frame) {
    QByteArray payload;
    payload.append(char(frame.kind));
    switch (frame.kind) {
        case FrameKind::Send:
        case FrameKind::Post:
            put<uint32_t>(payload, frame.number);
            put<uint64_t>(payload, frame.wParam);
            put<uint64_t>(payload, uint64_t(frame.lParam));
            break;
        case FrameKind::CopyData:
            // The limit counts the whole payload: the kind byte, the 12 header bytes and the data.
            // Data may therefore be at most kMaxFramePayload - 13 bytes.
            if (uint64_t(frame.data.size()) > kMaxFramePayload - 1 - kCopyHeader) {
                return {};
            }
            put<uint64_t>(payload, frame.code);
            put<uint32_t>(payload, uint32_t(frame.data.size()));
            payload.append(frame.data);
            break;
        case FrameKind::Raise:
            break;
        case FrameKind::Reply:
            put<uint64_t>(payload, uint64_t(frame.result));
            break;
    }
    QByteArray out;
    // The prefix counts the payload only, not its own 4 bytes, so a Raise frame is 01 00 00 00 04.
    put<uint32_t>(out, uint32_t(payload.size()));
    out.append(payload);
    return out;
}

std::optional<LocalFrame> FrameDecoder::next() {
    if (failed_ || buffer_.size() < 4) {
        return std::nullopt;
    }
    const uint32_t length = get<uint32_t>(buffer_.constData());
    // A zero length leaves no room for the kind byte. Either case marks the stream failed for
    // good.
    if (length == 0 || length > kMaxFramePayload) {
        failed_ = true;
        return std::nullopt;
    }
    // Nothing is consumed until all 4 + length bytes are present, so next can be called after
    // every append.
    if (uint64_t(buffer_.size()) < 4 + uint64_t(length)) {
        return std::nullopt;
    }
    const char* p = buffer_.constData() + 4;
    const uint32_t body = length - 1;
    LocalFrame frame;
    // Any byte is cast to the enum. An unlisted kind matches no case and leaves ok false.
    frame.kind = FrameKind(uint8_t(p[0]));
    ++p;
    bool ok = false;
    switch (frame.kind) {
        case FrameKind::Send:
        case FrameKind::Post:
            ok = body == kMessageBody;
            if (ok) {
                frame.number = get<uint32_t>(p);
                frame.wParam = get<uint64_t>(p + 4);
                frame.lParam = int64_t(get<uint64_t>(p + 12));
            }
            break;
        case FrameKind::CopyData:
            // The stored count must equal the bytes that remain. For example, a body of 15 means
            // 12 header bytes plus a count of 3.
            ok = body >= kCopyHeader && get<uint32_t>(p + 8) == body - kCopyHeader;
            if (ok) {
                frame.code = get<uint64_t>(p);
                frame.data = QByteArray(p + kCopyHeader, qsizetype(body - kCopyHeader));
            }
            break;
        case FrameKind::Raise:
            ok = body == 0;
            break;
        case FrameKind::Reply:
            ok = body == 8;
            if (ok) {
                frame.result = int64_t(get<uint64_t>(p));
            }
            break;
    }
    if (!ok) {
        failed_ = true;
        buffer_.clear();
        return std::nullopt;
    }
    // Removes only this frame. Bytes of a following frame stay buffered for the next call.
    buffer_.remove(0, qsizetype(4 + length));
    return frame;
}

}  // namespace platform
