// What the playing thread makes of one received audio payload, apart from any device: a chat
// text for the host, samples to play, or nothing. Payloads come from the network and may be
// anything; every length is checked here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/voice_coder.h"

namespace media {

struct ReceivedAudio {
    enum class Kind { Drop, Chat, Sound };
    Kind kind = Kind::Drop;
    std::string chat;          // Chat: the text after "[CHAT]", up to its NUL or the payload end
    std::vector<int16_t> pcm;  // Sound: 8 kHz samples
};

class PlayoutDecoder {
  public:
    PlayoutDecoder();
    ~PlayoutDecoder();

    // A G.711 payload (payload type 0 or 8) or chat; played only with remote sound on. Chat
    // reaches the host whether or not remote sound is on.
    ReceivedAudio g711(uint8_t payloadType, const uint8_t* data, size_t size, bool remoteSoundOn);
    // One G.729 frame; this path neither looks for chat nor at the remote-sound switch.
    ReceivedAudio g729(const uint8_t* data, size_t size);

    static bool isChat(const uint8_t* data, size_t size);

  private:
    std::unique_ptr<VoiceCoder> alaw_, ulaw_, g729_;
};

}  // namespace media
