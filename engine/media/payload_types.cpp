#include "engine/media/payload_types.h"

#include "engine/media/g711_coder.h"
#include "engine/media/g729_coder.h"

namespace media {

namespace {

template <G711Coder::Law law>
std::unique_ptr<VoiceCoder> makeG711() {
    return std::make_unique<G711Coder>(law);
}
std::unique_ptr<VoiceCoder> makeG729() {
    return std::make_unique<G729Coder>();
}

// G.711 sends 20 ms (160 samples, 160 bytes), G.729 one 10 ms frame (80 samples, 10 bytes).
// The increments are the peer's expectations and stay as they are, 10 for G.729 included.
constexpr PayloadType kPayloadTypes[] = {
    {kPayloadUlaw, true, 160, 160, 160, makeG711<G711Coder::Law::Mu>},
    {kPayloadAlaw, true, 160, 160, 160, makeG711<G711Coder::Law::A>},
    {kPayloadG729, true, 10, 80, 10, makeG729},
    {kPayloadH263, false, 34, 0, 0, nullptr},
};

}  // namespace

const PayloadType* findPayloadType(int type) {
    for (const PayloadType& row : kPayloadTypes) {
        if (row.type == type) {
            return &row;
        }
    }
    return nullptr;
}

uint32_t defaultTimestampIncrement(int type) {
    const PayloadType* row = findPayloadType(type);
    return row ? row->timestampIncrement : 0;
}

std::unique_ptr<VoiceCoder> makeVoiceCoder(int type) {
    const PayloadType* row = findPayloadType(type);
    return row && row->makeCoder ? row->makeCoder() : nullptr;
}

}  // namespace media
