// What the desktop session (media keys, desktop controls, the screensaver) reaches of the main
// window: its playback operations, the play list's next and previous, raise and quit, and a
// snapshot of whichever player the commands go to.
#pragma once

#include "player/shell/mpris_service.h"

namespace zt {

class MainWindow;

MprisControls desktopControls(MainWindow& window);

}  // namespace zt
