// Received audio payloads as they reach the playing thread: the first byte picks the link's
// payload type (0, 8 or 18) and the remote-sound switch, the rest is the payload. Checks that
// nothing reads past the payload, that chat texts never exceed it and that no packet turns into
// more than 20 ms of sound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/media/playout_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    static media::PlayoutDecoder decoder;
    constexpr uint8_t kTypes[] = {0, 8, 18};
    const uint8_t type = kTypes[data[0] % 3];
    const bool remoteSound = data[0] & 0x80;
    // An exact-size heap copy, so that the sanitizer sees any read past the payload.
    const size_t n = size - 1;
    auto* payload = static_cast<uint8_t*>(std::malloc(n ? n : 1));
    for (size_t i = 0; i < n; ++i) {
        payload[i] = data[i + 1];
    }
    const media::ReceivedAudio out =
        type == 18 ? decoder.g729(payload, n) : decoder.g711(type, payload, n, remoteSound);
    std::free(payload);
    if (out.pcm.size() > 160 ||
        (out.chat.size() + 6 > n && out.kind == media::ReceivedAudio::Kind::Chat)) {
        std::abort();
    }
    return 0;
}
