// Any bytes read as a list give entries that are valid UTF-8 with a usable path, and writing
// them and reading them back gives the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/text.h"
#include "player/playback/playlist/list_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto entries = zt::parseListText(bytes);
    for (const auto& entry : entries) {
        if (!platform::isValidUtf8(entry.displayName) || !platform::isValidUtf8(entry.path) ||
            entry.path.empty() || entry.path.find('\n') != std::string::npos) {
            std::abort();
        }
    }
    const auto again = zt::parseListText(zt::formatListText(entries));
    if (again.size() != entries.size()) {
        std::abort();
    }
    for (size_t i = 0; i < again.size(); ++i) {
        if (again[i].displayName != entries[i].displayName || again[i].path != entries[i].path) {
            std::abort();
        }
    }
    return 0;
}
