// Any bytes read as a preset file give either nothing or a list with a valid selection, band
// positions inside the sliders' range and UTF-8 names; writing that list and reading it back
// gives the same file again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/text.h"
#include "player/core/eq_preset_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto list = zt::EqPresetFile::parse(bytes);
    if (!list) {
        return 0;
    }
    if (list->presets.empty() || list->selected < 0 ||
        size_t(list->selected) >= list->presets.size()) {
        std::abort();
    }
    for (const zt::EqPreset& preset : list->presets) {
        if (!platform::isValidUtf8(preset.name)) {
            std::abort();
        }
        for (int position : preset.bands) {
            if (position < 0 || position > zt::kEqMaxPosition) {
                std::abort();
            }
        }
    }
    const std::string written = zt::EqPresetFile::serialize(*list);
    const auto again = zt::EqPresetFile::parse(written);
    if (!again || zt::EqPresetFile::serialize(*again) != written) {
        std::abort();
    }
    return 0;
}
