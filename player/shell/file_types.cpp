/*
 * Makes the associations first, then runs the start-up setup on them. The order in which the
 * members are declared guarantees this sequence.
 */
#include "player/shell/file_types.h"

namespace zt {

FileTypes::FileTypes(const SettingsStore& store, const std::filesystem::path& programFolder)
    : associations_(programFolder), firstRun_(firstRunSetup(store, associations_)) {}

}  // namespace zt
