// G.711 behind the VoiceCoder table: one code per sample, no state. A packet decodes to at
// most 160 samples (20 ms); longer payloads are cut there.
#pragma once

#include "engine/media/voice_coder.h"

namespace media {

class G711Coder : public VoiceCoder {
  public:
    enum class Law { A, Mu };
    explicit G711Coder(Law law) : law_(law) {}
    size_t encode(const int16_t* pcm, size_t samples, uint8_t* payload) override;
    size_t decode(const uint8_t* payload, size_t bytes, int16_t* pcm) override;

    static constexpr size_t kMaxPacketSamples = 160;

  private:
    Law law_;
};

}  // namespace media
