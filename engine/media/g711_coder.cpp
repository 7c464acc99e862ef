/*
 * Picks the A-law or mu-law buffer routine by the law set at construction; each sample maps to
 * exactly one byte in both directions.
 */
#include "engine/media/g711_coder.h"

#include <algorithm>

#include "engine/media/g711.h"

namespace media {

size_t G711Coder::encode(const int16_t* pcm, size_t samples, uint8_t* payload) {
    (law_ == Law::A ? g711::encodeAlaw : g711::encodeUlaw)(pcm, samples, payload);
    return samples;
}

size_t G711Coder::decode(const uint8_t* payload, size_t bytes, int16_t* pcm) {
    // A 200-byte payload decodes only 160 samples, so pcm needs room for 160 at most.
    const size_t count = std::min(bytes, kMaxPacketSamples);
    (law_ == Law::A ? g711::decodeAlaw : g711::decodeUlaw)(payload, count, pcm);
    return count;
}

}  // namespace media
