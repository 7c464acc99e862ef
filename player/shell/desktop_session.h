// The player's presence in the desktop session, held by the main window: the media-player
// interface on the session bus and the screensaver held off while a video plays. The window
// calls refresh() on the playback's change notice, as it refreshes its bars.
// UI thread only.
#pragma once

#include <memory>
#include <optional>

#include <QDBusConnection>

#include "player/shell/media_snapshot.h"
#include "player/shell/mpris_service.h"
#include "player/shell/screen_saver_inhibitor.h"

namespace zt {

class DesktopSession {
  public:
    // The session's bus by default (none when the session has no bus).
    explicit DesktopSession(MprisControls controls);
    DesktopSession(std::optional<QDBusConnection> bus, MprisControls controls);

    void refresh();

    MprisService& mpris() { return mpris_; }
    const ScreenSaverInhibitor& screenSaver() const { return screenSaver_; }

  private:
    std::function<MediaSnapshot()> snapshot_;
    MprisService mpris_;
    ScreenSaverInhibitor screenSaver_;  // released first when destroyed
};

}  // namespace zt
