// One voice codec's encoder and decoder with their state (G.729 keeps some between frames).
// Caller buffers: encode takes the samples of one packet and writes its payload; decode takes a
// payload and writes the samples; both return how many they wrote (0: input unusable).
#pragma once

#include <cstddef>
#include <cstdint>

namespace media {

class VoiceCoder {
  public:
    virtual ~VoiceCoder() = default;
    virtual size_t encode(const int16_t* pcm, size_t samples, uint8_t* payload) = 0;
    virtual size_t decode(const uint8_t* payload, size_t bytes, int16_t* pcm) = 0;
};

}  // namespace media
