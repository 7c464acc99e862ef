// The agent frame codec and the reassembly of a TCP stream into frames.
#include "engine/agent/agent_frame.h"
#include "engine/agent/frame_reassembler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using agent::AgentFrame;
using agent::Field;
using agent::FrameType;

namespace {

// Copies the frame's bytes into a string so they can be compared or edited after a temporary frame
// is gone.
std::string bytesOf(const AgentFrame& frame) {
    return std::string(frame.view());
}

// Overwrites a blank frame's bytes at an offset and parses them again, so a test can place text
// exactly as a server would, inner spaces included, which set with its padding would not produce.
// The markers stay intact as long as the text ends before the ETX at 202.
AgentFrame fromText(FrameType type, size_t offset, const std::string& text) {
    std::string raw = bytesOf(AgentFrame(type));
    raw.replace(offset, text.size(), text);
    return *AgentFrame::fromBytes(raw.data(), raw.size());
}

}  // namespace

TEST(AgentFrame, ANewFrameIsBlankBetweenItsMarkers) {
    const std::string raw = bytesOf(AgentFrame(FrameType::TcpDummy));
    // A frame is 203 bytes: STX at 0, the type byte at 1, 200 body bytes and ETX at 202.
    ASSERT_EQ(raw.size(), 203u);
    EXPECT_EQ(raw[0], '\x02');
    EXPECT_EQ(raw[1], 'D');
    EXPECT_EQ(raw[202], '\x03');
    EXPECT_EQ(raw.substr(2, 200), std::string(200, ' '));
}

TEST(AgentFrame, FieldsAreCutToTheirWidthAndPadded) {
    struct Case {
        FrameType type;
        Field field;
        std::string value;
        size_t offset;
        std::string stored;  // the field's bytes
    };
    // Longer than the 50-byte user id slot, to show the cut.
    const std::string id60(60, 'u');
    const std::vector<Case> cases = {
        // A token of four characters is echoed followed by six spaces.
        {FrameType::Login, Field::Token, "Tk9z", 176, "Tk9z      "},
        {FrameType::MakeCall, Field::Token, "Tk9z", 174, "Tk9z      "},
        // A 60-character id is sent as its first 50 characters.
        {FrameType::Login, Field::UserId, id60, 2, std::string(50, 'u')},
        {FrameType::Login, Field::AudioRtpPort, "50000", 148, "50000 "},
        {FrameType::Login, Field::Version, "0.92", 186, "0.92      "},
        {FrameType::CallDrop, Field::PeerId, std::string(40, 'p'), 2, std::string(36, 'p')},
        {FrameType::VpnVideoRtcp, Field::PhoneNumber, "0701234", 2,
         "0701234" + std::string(57, ' ')},
    };
    for (const Case& c : cases) {
        AgentFrame frame(c.type);
        // set returns true for a field the frame's type has, even when the value has to be cut.
        ASSERT_TRUE(frame.set(c.field, c.value));
        const std::string raw = bytesOf(frame);
        EXPECT_EQ(raw.substr(c.offset, c.stored.size()), c.stored) << c.value;
        EXPECT_EQ(raw.size(), 203u);
        EXPECT_EQ(raw[202], '\x03') << "a long value must not reach ETX";
    }
}

// The phone number starts at 52, right after the 50-byte user id at 2, and survives a 60-character
// id written after it.
TEST(AgentFrame, ACutIdLeavesTheNextFieldWhole) {
    AgentFrame login(FrameType::Login);
    login.set(Field::PhoneNumber, "07012345678");
    login.set(Field::UserId, std::string(60, 'x'));
    EXPECT_EQ(login.get(Field::UserId), std::string(50, 'x'));
    EXPECT_EQ(login.get(Field::PhoneNumber), "07012345678");
    EXPECT_EQ(bytesOf(login).substr(52, 11), "07012345678");
}

TEST(AgentFrame, ReadingStopsAtTheFirstSpace) {
    struct Case {
        FrameType type;
        size_t offset;
        std::string text;
        Field field;
        std::string value;
        long long number;
    };
    // get ends at the first space or at the field's width; number parses that text and returns the
    // given default, here -1, for empty or non-numeric text. The caller text "070 1234" reads as
    // "070", which parses as 70.
    const std::vector<Case> cases = {
        {FrameType::LoginResponse, 117, "12 34", Field::KeepAlivePeriod, "12", 12},
        {FrameType::LoginResponse, 117, "30", Field::KeepAlivePeriod, "30", 30},
        {FrameType::LoginResponse, 117, "abc", Field::KeepAlivePeriod, "abc", -1},
        {FrameType::LoginResponse, 117, "", Field::KeepAlivePeriod, "", -1},
        {FrameType::LoginResponse, 137, "Tk9z", Field::Token, "Tk9z", -1},
        {FrameType::SetRtp, 54, "50000", Field::RtpPort, "50000", 50000},
        // A value filling its whole field ends at the field's width, not at the next space.
        {FrameType::SetRtp, 2, std::string(36, 'p') + "10.0", Field::PeerId, std::string(36, 'p'),
         -1},
        {FrameType::CallArrive, 38, "070 1234", Field::CallerText, "070", 70},
    };
    for (const Case& c : cases) {
        const AgentFrame frame = fromText(c.type, c.offset, c.text);
        EXPECT_EQ(frame.get(c.field), c.value) << c.text;
        EXPECT_EQ(frame.number(c.field, -1), c.number) << c.text;
    }
}

// A field outside the frame type's layout is refused: set returns false, get returns empty and the
// bytes stay those of a blank frame.
TEST(AgentFrame, FieldsOfOtherFramesAreRefused) {
    AgentFrame dummy(FrameType::TcpDummy);
    EXPECT_FALSE(dummy.set(Field::UserId, "user"));
    EXPECT_EQ(dummy.get(Field::UserId), "");
    EXPECT_EQ(bytesOf(dummy), bytesOf(AgentFrame(FrameType::TcpDummy)));
}

// fromBytes needs the full 203 bytes with STX first and ETX last; one byte short, a lost ETX or a
// wrong first byte gives an empty result.
TEST(AgentFrame, OnlyWholeFramesWithBothMarkersAreTaken) {
    std::string raw = bytesOf(AgentFrame(FrameType::AlertOther));
    EXPECT_TRUE(AgentFrame::fromBytes(raw.data(), raw.size()));
    EXPECT_FALSE(AgentFrame::fromBytes(raw.data(), raw.size() - 1));
    raw[202] = ' ';
    EXPECT_FALSE(AgentFrame::fromBytes(raw.data(), raw.size()));
    raw = bytesOf(AgentFrame(FrameType::AlertOther));
    raw[0] = 'x';
    EXPECT_FALSE(AgentFrame::fromBytes(raw.data(), raw.size()));
}

namespace {

// Each frame carries "peerN", so the order of the reassembled frames can be checked.
AgentFrame numbered(int n) {
    AgentFrame frame(FrameType::CallArrive);
    frame.set(Field::PeerId, "peer" + std::to_string(n));
    return frame;
}

// Feeds `stream` in pieces of the given sizes (the last size repeats) and collects the peers.
std::vector<std::string> reassemble(const std::string& stream, const std::vector<size_t>& pieces,
                                    size_t* skipped = nullptr) {
    // i picks the piece size, clamped to the list's last entry once the list runs out, and each
    // piece is clipped to what is left of the stream. After every append all complete frames are
    // drained, so frames spanning pieces and pieces holding several frames are both exercised.
    agent::FrameReassembler reassembler;
    std::vector<std::string> peers;
    size_t at = 0;
    for (size_t i = 0; at < stream.size(); ++i) {
        const size_t n = std::min(pieces[std::min(i, pieces.size() - 1)], stream.size() - at);
        reassembler.append(stream.data() + at, n);
        at += n;
        while (auto frame = reassembler.next()) {
            peers.push_back(frame->get(Field::PeerId));
        }
    }
    if (skipped) {
        *skipped = reassembler.skipped();
    }
    return peers;
}

}  // namespace

TEST(FrameReassembler, SplitAndJoinedReadsGiveTheSameFrames) {
    std::string stream;
    for (int i = 0; i < 5; ++i) {
        stream += bytesOf(numbered(i));
    }
    const std::vector<std::string> expected = {"peer0", "peer1", "peer2", "peer3", "peer4"};
    // Sizes range from single bytes to 1015, the whole five-frame stream in one read; {202, 1,
    // 204} leaves the first frame one byte short until the second read.
    const std::vector<std::vector<size_t>> chunkings = {
        {203}, {1}, {7}, {100, 103}, {202, 1, 204}, {406}, {500}, {1015}, {150, 300, 10},
    };
    for (const auto& pieces : chunkings) {
        EXPECT_EQ(reassemble(stream, pieces), expected) << "first piece " << pieces[0];
    }
}

TEST(FrameReassembler, DamagedBytesCostOnlyTheFrameTheyHit) {
    std::string bad = bytesOf(numbered(1));
    bad[202] = 'x';  // its ETX is lost
    // The stream holds 5 bytes of noise, peer0, the first 120 bytes of the damaged frame, peer2,
    // the whole damaged frame and peer3.
    const std::string stream = "noise" + bytesOf(numbered(0)) + bad.substr(0, 120) +
                               bytesOf(numbered(2)) + bad + bytesOf(numbered(3));
    for (size_t piece : {size_t(1), size_t(64), stream.size()}) {
        size_t skipped = 0;
        EXPECT_EQ(reassemble(stream, {piece}, &skipped),
                  (std::vector<std::string>{"peer0", "peer2", "peer3"}))
            << piece;
        // The skipped bytes are the noise, the 120-byte fragment and the 203-byte damaged frame;
        // peer2, right after the fragment, is still found whatever the read size.
        EXPECT_EQ(skipped, 5u + 120u + 203u) << piece;
    }
}

// 100000 bytes with no STX give no frame and leave nothing buffered, so bytes that cannot start a
// frame are discarded.
TEST(FrameReassembler, AStreamOfNoiseKeepsNothingBuffered) {
    agent::FrameReassembler reassembler;
    const std::string noise(100000, 'z');
    reassembler.append(noise.data(), noise.size());
    EXPECT_FALSE(reassembler.next());
    EXPECT_EQ(reassembler.buffered(), 0u);
}
