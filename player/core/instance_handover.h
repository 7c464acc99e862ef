// A second start of the player: when a player already runs, the file of the command line is
// handed to it and this process ends.
#pragma once

#include <QString>
#include <filesystem>

namespace platform {
class LocalMessageClient;
}

namespace zt {

enum class StartDecision { RunHere, HandedOver };

// Rule: with MULTIEXEC 0, or with a file on the command line, a running player takes over:
// the file (if any) is written to COMMON/EXE and UM_OPEN_HANDOVER (wParam 1) is sent, then the
// running window is raised. With no player running (also when only a stale socket is left)
// the start goes on here.
StartDecision handOverToRunningPlayer(const QString& file, bool multiExec,
                                      const std::filesystem::path& programFolder,
                                      const platform::LocalMessageClient& client);

// The command line's file argument made absolute against `workingFolder` (stream addresses
// stay as they are); empty when there is none.
QString commandLineFile(const QStringList& arguments, const QString& workingFolder);

}  // namespace zt
