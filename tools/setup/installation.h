// Installing a payload into a program folder: the files (each written beside its place and
// renamed over it, so a running player's files are replaced, not overwritten in place; the
// user's settings in system/ are kept), the installed version and path in the machine hive,
// and the `zintaro:` scheme for MorvaFinder.
#pragma once

#include <QString>
#include <functional>

#include "setup_payload.h"

namespace setup {

// Key of the installed player in the machine hive, and its two values.
inline constexpr const char* kInstallKey = "SOFTWARE\\MORVA\\진타로(ZINTARO)";
inline constexpr const char* kVersionValue = "Ver";
inline constexpr const char* kPathValue = "Path";
inline constexpr const char* kPlayerProgram = "zintaro";
inline constexpr const char* kFinderProgram = "MorvaFinder";

// Where an installer puts the player unless the user picks another folder: the installed
// player's folder ("Path" in the machine hive), else $XDG_DATA_HOME/zintaro/program.
QString defaultInstallFolder();

class Installation {
  public:
    Installation(const Payload& payload, const QString& target);

    int fileCount() const { return int(payload_.files.size()); }
    const QString& target() const { return target_; }
    QString playerPath() const;

    // Writes file `index`; false with `error` when it cannot be written.
    bool installFile(int index, QString& error) const;
    // "Ver" and "Path" in the machine hive.
    bool writeRegistry(QString& error) const;
    // The scheme handler entry for the installed MorvaFinder.
    bool registerScheme(QString& error) const;

    // Every step in order; `progress(done, total)` after each file. A scheme that could not be
    // registered does not fail the installation: its reason goes to `warning`.
    bool run(const std::function<void(int done, int total)>& progress, QString& error,
             QString* warning = nullptr) const;

  private:
    const Payload& payload_;
    QString target_;
};

}  // namespace setup
