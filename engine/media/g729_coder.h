// G.729 (8 kbit/s CS-ACELP) through bcg729: 80 samples (10 ms) make one 10-byte frame. The
// encoder runs without voice-activity detection, so every frame is a full speech frame.
#pragma once

#include "engine/media/voice_coder.h"

struct bcg729EncoderChannelContextStruct_struct;
struct bcg729DecoderChannelContextStruct_struct;

namespace media {

class G729Coder : public VoiceCoder {
  public:
    static constexpr size_t kFrameSamples = 80;
    static constexpr size_t kFrameBytes = 10;

    G729Coder();
    ~G729Coder() override;
    G729Coder(const G729Coder&) = delete;
    G729Coder& operator=(const G729Coder&) = delete;

    // Encodes the first 80 samples; fewer give nothing.
    size_t encode(const int16_t* pcm, size_t samples, uint8_t* payload) override;
    // Decodes the first 10 bytes into 80 samples; a shorter payload gives nothing.
    size_t decode(const uint8_t* payload, size_t bytes, int16_t* pcm) override;

  private:
    bcg729EncoderChannelContextStruct_struct* encoder_;
    bcg729DecoderChannelContextStruct_struct* decoder_;
};

}  // namespace media
