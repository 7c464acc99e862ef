/*
 * Routes open requests from window messages to the play list or to the remote starter. handle
 * decodes the three private messages, and openNow stores the request in pending_ and stops
 * playback. openPending uses up pending_ only once the start-up wait is over, so an earlier
 * request waits there until openPending is called again. A UM_REMOTE_EXTRA value is kept and goes
 * into each later UM_REMOTE_PLAY until another one replaces it.
 */
#include "player/core/open_requests.h"

#include "platform/message.h"
#include "player/core/private_messages.h"
#include "player/core/window_settings.h"
#include "player/playback/playback_operations.h"
#include "player/playback/playlist/playlist_pane.h"
#include "player/portal/flows/remote_command.h"

namespace zt {

std::optional<intptr_t> OpenRequests::handle(const platform::Message& m) {
    switch (m.number) {
        case UM_REMOTE_PLAY:
            // remoteExtra_ is not reset after use, so a later UM_REMOTE_PLAY with no
            // UM_REMOTE_EXTRA before it reuses the last value (0 if none came).
            openNow(remoteCommandText(intptr_t(m.wParam), m.lParam, remoteExtra_));
            return 1;
        case UM_OPEN_HANDOVER: {
            const QString path = readHandOverPath(parts_.store);
            if (path.isEmpty()) {
                // 0 tells the sender nothing was opened; playback is left untouched in this case.
                return 0;
            }
            // Cleared so that a later hand-over without a file does not replay this one.
            writeHandOverPath(parts_.store, QString());
            openNow(path);
            return 1;
        }
        case UM_REMOTE_EXTRA:
            remoteExtra_ = intptr_t(m.wParam);
            return 1;
        default:
            return std::nullopt;
    }
}

void OpenRequests::openNow(const QString& request) {
    pending_ = request;
    // Playback stops even while the start-up wait holds the request back, and a newer request
    // overwrites any older pending one.
    parts_.playback.stopPlayback(StopReason::Stop);
    openPending();
}

void OpenRequests::openPending() {
    if (!parts_.started() || pending_.isEmpty()) {
        return;  // the end of the start-up wait opens it
    }
    // pending_ is emptied before opening, so a nested openPending during the open finds nothing to
    // repeat.
    const QString request = std::exchange(pending_, QString());
    // contains, not a prefix test: the marker anywhere in the text sends the whole request to
    // startRemote.
    if (request.contains(QStringLiteral("remote:"))) {
        parts_.startRemote(request);
        return;
    }
    addAndPlay({request});
}

void OpenRequests::addAndPlay(const QStringList& paths) {
    if (paths.size() == 1) {
        parts_.playList.openPath(paths.first());  // shows the pane, plays the first added entry
    } else {
        parts_.playList.dropFiles(paths, false);
    }
}

}  // namespace zt
