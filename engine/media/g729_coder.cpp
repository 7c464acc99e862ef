/*
 * Holds one bcg729 encoder and one decoder channel for the object's lifetime. Each call codes only
 * the first 80 samples or 10 bytes, and shorter input gives 0.
 */
#include "engine/media/g729_coder.h"

extern "C" {
#include <bcg729/decoder.h>
#include <bcg729/encoder.h>
}

namespace media {

// The 0 turns off voice-activity detection.
G729Coder::G729Coder()
    : encoder_(initBcg729EncoderChannel(0)), decoder_(initBcg729DecoderChannel()) {}

G729Coder::~G729Coder() {
    closeBcg729EncoderChannel(encoder_);
    closeBcg729DecoderChannel(decoder_);
}

size_t G729Coder::encode(const int16_t* pcm, size_t samples, uint8_t* payload) {
    if (samples < kFrameSamples) {
        return 0;
    }
    uint8_t length = 0;
    bcg729Encoder(encoder_, pcm, payload, &length);
    return length;
}

size_t G729Coder::decode(const uint8_t* payload, size_t bytes, int16_t* pcm) {
    if (bytes < kFrameBytes) {
        return 0;
    }
    // The zero flags say the frame is not erased, not SID and not RFC 3389 noise.
    bcg729Decoder(decoder_, payload, kFrameBytes, 0, 0, 0, pcm);
    return kFrameSamples;
}

}  // namespace media
