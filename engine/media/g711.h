// ITU-T G.711 A-law and mu-law for 16-bit linear samples, bit-exact with the ITU-T reference
// coder: the encoders look at the top 12 (A-law) or 14 (mu-law) bits of a sample, negative
// samples are one's-complemented first, decoded values lie in the middle of their step.
// Stateless; every function works on caller buffers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace media::g711 {

uint8_t alawFromLinear(int16_t sample);
int16_t linearFromAlaw(uint8_t code);
uint8_t ulawFromLinear(int16_t sample);
int16_t linearFromUlaw(uint8_t code);

// Whole buffers: `count` samples in, `count` codes out (and back).
void encodeAlaw(const int16_t* pcm, size_t count, uint8_t* codes);
void decodeAlaw(const uint8_t* codes, size_t count, int16_t* pcm);
void encodeUlaw(const int16_t* pcm, size_t count, uint8_t* codes);
void decodeUlaw(const uint8_t* codes, size_t count, int16_t* pcm);

}  // namespace media::g711
