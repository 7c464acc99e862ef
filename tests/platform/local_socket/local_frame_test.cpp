/*
 * Tests the byte framing of the local channel. encodeFrame turns a LocalFrame into bytes, and
 * FrameDecoder collects bytes through append and gives whole frames through next until it fails. A
 * stream of all five kinds must survive being fed one byte at a time. Malformed streams must make
 * the decoder fail and stay failed even when good bytes follow, and a copy too big for one frame
 * must not be encoded at all.
 */
#include "platform/local_frame.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using platform::FrameDecoder;
using platform::FrameKind;
using platform::LocalFrame;

// Sets only the fields of a send or post; the rest keep their defaults.
LocalFrame message(FrameKind kind, uint32_t number, uint64_t w, int64_t l) {
    LocalFrame f;
    f.kind = kind;
    f.number = number;
    f.wParam = w;
    f.lParam = l;
    return f;
}

TEST(LocalFrame, EveryKindSurvivesARoundTripByteByByte) {
    LocalFrame copy;
    copy.kind = FrameKind::CopyData;
    copy.code = 0x1234567890ULL;
    // The explicit length of 14 keeps the leading NUL, which would otherwise end the string.
    copy.data = QByteArray::fromStdString(std::string("\0두 바이트", 14));
    LocalFrame raise;
    raise.kind = FrameKind::Raise;
    LocalFrame reply;
    reply.kind = FrameKind::Reply;
    reply.result = -5;
    const LocalFrame frames[] = {message(FrameKind::Send, 22006, 1, -1),
                                 message(FrameKind::Post, 22005, ~0ULL, INT64_MIN), copy, raise,
                                 reply};
    QByteArray stream;
    for (const auto& f : frames) {
        stream += platform::encodeFrame(f);
    }
    FrameDecoder decoder;
    std::vector<LocalFrame> out;
    for (char c : stream) {  // worst case: one byte per read
        decoder.append(&c, 1);
        while (auto f = decoder.next()) {
            out.push_back(*f);
        }
    }
    ASSERT_FALSE(decoder.failed());
    ASSERT_EQ(out.size(), std::size(frames));
    EXPECT_EQ(out[0].number, 22006u);
    EXPECT_EQ(out[0].wParam, 1u);
    EXPECT_EQ(out[0].lParam, -1);
    EXPECT_EQ(out[1].kind, FrameKind::Post);
    EXPECT_EQ(out[1].wParam, ~0ULL);
    EXPECT_EQ(out[1].lParam, INT64_MIN);
    EXPECT_EQ(out[2].code, copy.code);
    EXPECT_EQ(out[2].data, copy.data);
    EXPECT_EQ(out[3].kind, FrameKind::Raise);
    EXPECT_EQ(out[4].result, -5);
}

// Builds a frame by hand: a four-byte little-endian length, then the given payload bytes. For
// example, length 14 becomes the bytes 0E 00 00 00.
QByteArray raw(uint32_t length, std::initializer_list<uint8_t> payload) {
    QByteArray out;
    for (int i = 0; i < 4; ++i) {
        out.append(char(length >> (8 * i)));
    }
    for (auto b : payload) {
        out.append(char(b));
    }
    return out;
}

TEST(LocalFrame, MalformedStreamsAreRefused) {
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty payload", raw(0, {})},
        {"over the size limit", raw(platform::kMaxFramePayload + 1, {1})},
        {"unknown kind", raw(1, {9})},
        {"send too short", raw(2, {1, 0})},
        {"raise with a body", raw(2, {4, 0})},
        {"copy count beyond the frame", raw(14, {3, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 'x'})},
        {"copy count short of the frame", raw(14, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'x'})},
    };
    for (const auto& c : cases) {
        FrameDecoder decoder;
        decoder.append(c.bytes);
        EXPECT_FALSE(decoder.next().has_value()) << c.what;
        EXPECT_TRUE(decoder.failed()) << c.what;
        // A valid frame after the failure still yields nothing.
        decoder.append(platform::encodeFrame(message(FrameKind::Send, 1, 2, 3)));
        EXPECT_FALSE(decoder.next().has_value()) << c.what << ": stays failed";
    }
}

TEST(LocalFrame, AnOversizedCopyIsNotEncoded) {
    LocalFrame copy;
    copy.kind = FrameKind::CopyData;
    // Data of kMaxFramePayload bytes alone leaves no room for the rest of the payload. The encoder
    // returns an empty array instead of a frame that is over the limit.
    copy.data = QByteArray(int(platform::kMaxFramePayload), 'x');
    EXPECT_TRUE(platform::encodeFrame(copy).isEmpty());
}

}  // namespace
