// The voice coders: G.711 bit-exact against the ITU-T reference vectors (every 16-bit input,
// every code), G.729 through the payload-type table keeping a tone a tone.
#include <gtest/gtest.h>

#include <QFile>

#include "engine/media/g711.h"
#include "engine/media/payload_types.h"
#include "tone.h"

namespace {

// 65536 little-endian 16-bit words of an ITU-T test file.
std::vector<int16_t> words(const char* name) {
    // The path is the ZT_CORPORA_DIR macro joined with the file name. A file that fails to open
    // gives an empty vector, which the test's size assertions then report as a mismatch with
    // 65536.
    QFile file(QStringLiteral(ZT_CORPORA_DIR "/g711-itu-stl/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    // Halving drops an odd trailing byte, so a 131072-byte file gives 65536 words.
    std::vector<int16_t> out(bytes.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        // Low byte first: bytes 0x34 then 0x12 give 0x1234. Casting each byte through uint8_t
        // keeps a negative char from sign-extending into the high bits.
        out[i] = int16_t(uint8_t(bytes[2 * i]) | (uint8_t(bytes[2 * i + 1]) << 8));
    }
    return out;
}

// One law's coder pair and the names of its two reference files. The parameterized test runs once
// for each instance.
struct ItuVectors {
    const char* law;
    void (*encode)(const int16_t*, size_t, uint8_t*);
    void (*decode)(const uint8_t*, size_t, int16_t*);
    const char* codes;    // sweep.src encoded
    const char* decoded;  // those codes decoded
};

class G711Itu : public ::testing::TestWithParam<ItuVectors> {};

TEST_P(G711Itu, EncodesAndDecodesTheSweepAsTheReference) {
    const ItuVectors& v = GetParam();
    const auto input = words("sweep.src");
    const auto codes = words(v.codes);
    const auto decoded = words(v.decoded);
    ASSERT_EQ(input.size(), 65536u);
    ASSERT_EQ(codes.size(), input.size());
    ASSERT_EQ(decoded.size(), input.size());

    // The sweep is encoded with our coder, and our own codes are then decoded, not the reference
    // codes. Because the encode check at each index runs first, a decode failure there already has
    // ours[i] equal to the reference code.
    std::vector<uint8_t> ours(input.size());
    v.encode(input.data(), input.size(), ours.data());
    std::vector<int16_t> back(input.size());
    v.decode(ours.data(), ours.size(), back.data());
    for (size_t i = 0; i < input.size(); ++i) {
        // The reference file holds one code per 16-bit word, so only the word's low byte is
        // compared.
        ASSERT_EQ(ours[i], uint8_t(codes[i])) << v.law << " encoding " << input[i];
        ASSERT_EQ(back[i], decoded[i]) << v.law << " decoding code " << int(ours[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Laws, G711Itu,
    ::testing::Values(ItuVectors{"A", media::g711::encodeAlaw, media::g711::decodeAlaw, "sweep-r.a",
                                 "sweep-r.a-a"},
                      ItuVectors{"mu", media::g711::encodeUlaw, media::g711::decodeUlaw,
                                 "sweep-r.u", "sweep-r.u-u"}),
    [](const auto& info) {
        // The law name picks the test name suffix, giving
        // Laws/G711Itu.EncodesAndDecodesTheSweepAsTheReference/Alaw and /Ulaw.
        return std::string(info.param.law == std::string("A") ? "Alaw" : "Ulaw");
    });

// Each audio payload type of the table: one packet of a tone goes through its own coder and
// comes back the same tone, of the packet sizes the peers expect.
struct PacketCase {
    // Expected values for the table row: samples per packet, payload bytes per packet and the RTP
    // timestamp increment.
    int payloadType;
    size_t samples, bytes;
    uint32_t increment;
};

class VoicePacket : public ::testing::TestWithParam<PacketCase> {};

TEST_P(VoicePacket, ATonePassesThroughTheTablesCoder) {
    const PacketCase& c = GetParam();
    const media::PayloadType* row = media::findPayloadType(c.payloadType);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->captureSamples, c.samples);
    EXPECT_EQ(row->payloadBytes, c.bytes);
    EXPECT_EQ(media::defaultTimestampIncrement(c.payloadType), c.increment);

    auto encoder = media::makeVoiceCoder(c.payloadType);
    auto decoder = media::makeVoiceCoder(c.payloadType);
    ASSERT_TRUE(encoder && decoder);
    // One second of 440 Hz at 8 kHz, which is 8000 samples.
    const auto tone = zt::test::sine(440, 8000);
    std::vector<int16_t> out;
    // Only whole packets are coded. At 160 samples, 50 packets cover all 8000; at 80, 100 packets.
    // The 256-entry buffers hold one packet in each case.
    for (size_t at = 0; at + c.samples <= tone.size(); at += c.samples) {
        uint8_t payload[256];
        ASSERT_EQ(encoder->encode(tone.data() + at, c.samples, payload), c.bytes);
        int16_t pcm[256];
        ASSERT_EQ(decoder->decode(payload, c.bytes, pcm), c.samples);
        out.insert(out.end(), pcm, pcm + c.samples);
    }
    // dominantFrequency scans in 20 Hz steps, so 440 must come out exactly as the strongest step.
    EXPECT_EQ(zt::test::dominantFrequency(out), 440);
}

// Payload types 0 and 8 take 160 samples into 160 bytes with increment 160. Type 18 takes 80
// samples into 10 bytes with increment 10.
INSTANTIATE_TEST_SUITE_P(PayloadTypes, VoicePacket,
                         ::testing::Values(PacketCase{0, 160, 160, 160},
                                           PacketCase{8, 160, 160, 160},
                                           PacketCase{18, 80, 10, 10}));

TEST(VoicePayload, ShortOrLongPayloadsDecodeWithinTheirBounds) {
    auto g729 = media::makeVoiceCoder(media::kPayloadG729);
    int16_t pcm[200];
    const uint8_t nine[9] = {};
    // A 9-byte payload is shorter than the 10 bytes of a type 18 packet and decodes to no samples.
    EXPECT_EQ(g729->decode(nine, sizeof nine, pcm), 0u);
    // G.711 plays at most 160 samples of a packet, however long it is.
    auto alaw = media::makeVoiceCoder(media::kPayloadAlaw);
    const std::vector<uint8_t> long_(400, 0xD5);
    // 400 bytes still decode to 160 samples, so the 200-sample buffer is not overrun.
    EXPECT_EQ(alaw->decode(long_.data(), long_.size(), pcm), 160u);
    // Type 96 has no default increment (0). Type 34 gets 34 back as its increment, yet no coder is
    // made for it.
    EXPECT_EQ(media::defaultTimestampIncrement(96), 0u);
    EXPECT_EQ(media::defaultTimestampIncrement(34), 34u);
    EXPECT_EQ(media::makeVoiceCoder(34), nullptr);
}

}  // namespace
