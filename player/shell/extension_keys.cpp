/*
 * Keeps one registration flag per file type in system.ini's EXTENSION section, keyed by the row's
 * extension text exactly as written, so the "*.m1v" row keeps its star in the key.
 */
#include "player/shell/extension_keys.h"

#include "platform/ini.h"
#include "player/core/settings_store.h"

namespace zt {

namespace {
constexpr std::string_view kSection = "EXTENSION";
}

bool writeExtensionKey(const SettingsStore& store, const FileType& type, bool registered) {
    return platform::writeProfileInt(store.systemIni(), kSection, type.extension,
                                     registered ? 1 : 0);
}

int readExtensionKey(const SettingsStore& store, const FileType& type) {
    return platform::getProfileInt(store.systemIni(), kSection, type.extension, -1);
}

}  // namespace zt
