// The player's file types on the desktop, held by the main window: the associations of the
// configuration dialog's page, with the start-up part (the network preferences on every start,
// every type registered on the first) run when it is made. UI thread only.
#pragma once

#include <filesystem>

#include "player/shell/file_associations.h"
#include "player/shell/first_run_setup.h"

namespace zt {

class SettingsStore;

class FileTypes {
  public:
    FileTypes(const SettingsStore& store, const std::filesystem::path& programFolder);

    FileAssociations& associations() { return associations_; }
    const FirstRunResult& firstRun() const { return firstRun_; }

  private:
    FileAssociations associations_;
    FirstRunResult firstRun_;
};

}  // namespace zt
