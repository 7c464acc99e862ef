// The EXTENSION section of system.ini: one flag per file type, the extension text as the key,
// mirroring whether the type is registered ("1") or not ("0").
#pragma once

#include "player/shell/file_type_table.h"

namespace zt {

class SettingsStore;

bool writeExtensionKey(const SettingsStore& store, const FileType& type, bool registered);
// -1 when the key is missing.
int readExtensionKey(const SettingsStore& store, const FileType& type);

}  // namespace zt
