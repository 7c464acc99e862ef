/*
 * Each refresh reads one MediaSnapshot and hands it to both the media-player service and the
 * screensaver inhibitor.
 */
#include "player/shell/desktop_session.h"

#include "platform/session_bus.h"

namespace zt {

DesktopSession::DesktopSession(MprisControls controls)
    : DesktopSession(platform::sessionBus(), std::move(controls)) {}

// snapshot_ is declared before mpris_, so it copies controls.snapshot before controls is moved
// away.
DesktopSession::DesktopSession(std::optional<QDBusConnection> bus, MprisControls controls)
    : snapshot_(controls.snapshot), mpris_(bus, std::move(controls)), screenSaver_(bus) {}

void DesktopSession::refresh() {
    const MediaSnapshot now = snapshot_();
    mpris_.refresh(now);
    // Audio alone, or a paused video, releases the inhibition.
    screenSaver_.setInhibited(now.playing && now.hasVideo);
}

}  // namespace zt
