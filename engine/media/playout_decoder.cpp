/*
 * Turns one received payload into chat text, decoded samples or a drop. The three coders are made
 * once and kept, so the G.729 decoder's state carries from frame to frame. g711 looks for the chat
 * tag before the remote-sound switch; g729 does neither.
 */
#include "engine/media/playout_decoder.h"

#include <algorithm>
#include <cstring>

#include "engine/media/payload_types.h"

namespace media {

namespace {

constexpr char kChatTag[] = "[CHAT]";
constexpr size_t kChatTagLength = sizeof kChatTag - 1;
// The most that either coder's decode yields in one call: 160 for G.711, 80 for G.729.
constexpr size_t kMaxSamples = 160;

}  // namespace

PlayoutDecoder::PlayoutDecoder()
    : alaw_(makeVoiceCoder(kPayloadAlaw)),
      ulaw_(makeVoiceCoder(kPayloadUlaw)),
      g729_(makeVoiceCoder(kPayloadG729)) {}

PlayoutDecoder::~PlayoutDecoder() = default;

bool PlayoutDecoder::isChat(const uint8_t* data, size_t size) {
    return size >= kChatTagLength && std::memcmp(data, kChatTag, kChatTagLength) == 0;
}

ReceivedAudio PlayoutDecoder::g711(uint8_t payloadType, const uint8_t* data, size_t size,
                                   bool remoteSoundOn) {
    ReceivedAudio out;
    if (isChat(data, size)) {
        const auto* text = reinterpret_cast<const char*>(data + kChatTagLength);
        // Cannot underflow, because isChat has already required size >= kChatTagLength.
        const size_t rest = size - kChatTagLength;
        out.kind = ReceivedAudio::Kind::Chat;
        // strnlen stops at the first NUL inside the payload, so unterminated text ends at the
        // payload's end.
        out.chat.assign(text, strnlen(text, rest));
        return out;
    }
    if (!remoteSoundOn || size == 0) {
        return out;
    }
    VoiceCoder& coder = payloadType == kPayloadAlaw ? *alaw_ : *ulaw_;
    out.pcm.resize(kMaxSamples);
    out.pcm.resize(coder.decode(data, size, out.pcm.data()));
    out.kind = ReceivedAudio::Kind::Sound;
    return out;
}

ReceivedAudio PlayoutDecoder::g729(const uint8_t* data, size_t size) {
    ReceivedAudio out;
    out.pcm.resize(kMaxSamples);
    out.pcm.resize(g729_->decode(data, size, out.pcm.data()));
    // A payload under 10 bytes decodes to 0 samples, which leaves the result as Drop.
    if (!out.pcm.empty()) {
        out.kind = ReceivedAudio::Kind::Sound;
    }
    return out;
}

}  // namespace media
