/*
 * Carries out a command handed to the player: a plain path is played as a file, while a "remote:"
 * command is parsed and planned. The plan is then applied to the item, window and panels, and the
 * layout is refreshed.
 */
#include "player/portal/flows/remote_start_flow.h"

#include "player/playback/playback_operations.h"
#include "player/portal/flows/remote_command.h"
#include "player/portal/portal_playback.h"

namespace zt {

void RemoteStartFlow::start(const QString& command) {
    if (command.isEmpty()) {
        return;
    }
    // Stopping comes before both branches, so even a plain file replaces what was playing.
    c_.stop();
    if (!command.contains(QStringLiteral("remote:"))) {
        c_.host.playFile(command);
        return;
    }
    const RemoteCommand parts = parseRemoteCommand(command);
    // contentId is set from the item before planning, even for a kind that plans nothing; a portal
    // page clears it again below.
    c_.item.setContentId(parts.item);
    const RemotePlan plan = planRemoteStart(parts, c_.settings());
    if (plan.compactWindow) {
        c_.host.compactWindow();
    }
    if (plan.target == RemoteTarget::PlayPanel) {
        if (plan.filmPost) {
            c_.state.sampleFlag = plan.sampleFlag;
            const FilmPost post = filmPost(plan.sampleFlag);
            c_.host.startPage(plan.url, &post);
        } else {
            c_.host.startPage(plan.url, nullptr);
        }
    } else if (plan.target == RemoteTarget::ModePanel) {
        c_.item.setContentId(QString());
        c_.host.navigateMode(plan.url);
    }
    if (plan.notice != RemoteNotice::Silent) {
        c_.showConnecting(plan.notice == RemoteNotice::FilmConnecting);
    }
    if (plan.titleReset) {
        c_.window.setTitleSuffix(QString());
    }
    c_.host.refreshLayout();
}

}  // namespace zt
