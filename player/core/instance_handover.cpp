/*
 * Decides at start-up whether this process runs its own player or passes its work to one already
 * running, and picks the file argument out of the command line. A hand-over writes the path into
 * the settings store before it sends the message, so the running player can read it back.
 */
#include "player/core/instance_handover.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "platform/local_channel.h"
#include "player/core/private_messages.h"
#include "player/core/settings_store.h"
#include "player/core/window_settings.h"

namespace zt {

StartDecision handOverToRunningPlayer(const QString& file, bool multiExec,
                                      const std::filesystem::path& programFolder,
                                      const platform::LocalMessageClient& client) {
    // With several players allowed, only a start that brings a file is handed over.
    if (multiExec && file.isEmpty()) {
        return StartDecision::RunHere;
    }
    if (!client.isServerRunning(1000)) {
        return StartDecision::RunHere;
    }
    if (!file.isEmpty()) {
        writeHandOverPath(SettingsStore(programFolder), file);
        client.send(platform::Message{UM_OPEN_HANDOVER, 1, 0}, 5000);
    }
    client.raise(2000);
    return StartDecision::HandedOver;
}

QString commandLineFile(const QStringList& arguments, const QString& workingFolder) {
    // Index 0 is the program itself; only the first argument that is not an option counts.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg.isEmpty() || arg.startsWith(QLatin1Char('-'))) {
            continue;  // options of the toolkit (-platform ...) are not files
        }
        if (arg.contains(QStringLiteral("://"))) {
            return arg;
        }
        return QDir::cleanPath(QDir(workingFolder).absoluteFilePath(arg));
    }
    return {};
}

}  // namespace zt
