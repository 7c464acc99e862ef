// Any bytes decode to valid UTF-8, and truncation never splits a character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = platform::decodeText(bytes);
    if (!platform::isValidUtf8(text)) {
        std::abort();
    }
    // The limit is half the input size: for 7 input bytes the cut may hold at most 3 bytes and
    // must still end on a whole character.
    const std::string_view cut = platform::truncateUtf8(text, size / 2);
    if (!platform::isValidUtf8(cut) || cut.size() > size / 2) {
        std::abort();
    }
    // The CP949 result is discarded; only a fault while encoding counts.
    const std::string legacy = platform::encodeCp949(text);
    (void)legacy;
    return 0;
}
