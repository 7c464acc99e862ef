#include "player/shell/first_run_setup.h"

#include "platform/registry.h"
#include "player/core/settings_store.h"
#include "player/shell/extension_keys.h"
#include "player/shell/file_associations.h"

namespace zt {

namespace {

constexpr const char* kPreferencesKey = "SOFTWARE\\Microsoft\\MediaPlayer\\Preferences";

bool setNetworkPreferences() {
    using platform::RegistryHive;
    if (platform::readRegistryDword(RegistryHive::CurrentUser, kPreferencesKey, "UseTCP") == 1u) {
        return false;
    }
    platform::writeRegistryDword(RegistryHive::CurrentUser, kPreferencesKey, "UseTCP", 1);
    platform::writeRegistryDword(RegistryHive::CurrentUser, kPreferencesKey, "UseUDP", 0);
    return true;
}

}  // namespace

FirstRunResult firstRunSetup(const SettingsStore& store, FileAssociations& associations) {
    FirstRunResult result;
    result.preferencesSet = setNetworkPreferences();
    // Only once APPLY is stored: a start that cannot store it would otherwise take every type
    // back from the user's own choice each time.
    if (store.readInt(SettingId::ExtensionApply) == 0 &&
        store.writeInt(SettingId::ExtensionApply, 1)) {
        for (const FileType& type : fileTypes()) {
            associations.setRegistered(type, true);
            writeExtensionKey(store, type, associations.isRegistered(type));
        }
        result.registered = true;
    }
    if (result.preferencesSet || result.registered) {
        associations.notifyDesktop();
    }
    return result;
}

}  // namespace zt
