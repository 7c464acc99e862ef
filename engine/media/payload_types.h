// The RTP payload types the engine knows and what follows from each: the medium, the default
// timestamp increment of the link, the capture buffer and the payload of one packet, and the
// coder. Any other payload type has increment 0 and no coder.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/media/voice_coder.h"

namespace media {

enum : uint8_t { kPayloadUlaw = 0, kPayloadAlaw = 8, kPayloadG729 = 18, kPayloadH263 = 34 };

struct PayloadType {
    uint8_t type;
    bool audio;
    uint32_t timestampIncrement;  // default increment of the link, in timestamp units
    uint32_t captureSamples;      // 8 kHz samples per sent packet (audio)
    uint32_t payloadBytes;        // bytes of one sent packet (audio)
    std::unique_ptr<VoiceCoder> (*makeCoder)();  // null for video
};

// The row of `type`, or null.
const PayloadType* findPayloadType(int type);
uint32_t defaultTimestampIncrement(int type);
// A fresh coder for an audio payload type, or null.
std::unique_ptr<VoiceCoder> makeVoiceCoder(int type);

}  // namespace media
