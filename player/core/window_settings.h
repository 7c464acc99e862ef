// What the main window takes from the settings store at start and gives back at exit, in the
// window's own terms (Qt rectangles and texts). The store and PlayerSettings stay the owners
// of the keys, defaults and file rules.
#pragma once

#include <QRect>
#include <QString>
#include <filesystem>

#include "player/core/player_settings.h"
#include "player/core/window_rules.h"

namespace zt {

class SettingsStore;

struct WindowSettings {
    PlayerSettings player;     // the run-time record (the configuration dialog edits it)
    bool startPortal = false;  // a portal host is set
    SavedPlacement placement;  // POSITION M_*
    QRect textWindowRect;      // T_RECT (floating window of transparent mode)
};

// loadNetworkSettings, then loadPlayerSettings, then the placement keys.
WindowSettings readWindowSettings(const SettingsStore& store);

// POSITION M_* and W_* (the right web panel's rectangle, right and bottom exclusive) and T_RECT.
void writeWindowPlacement(const SettingsStore& store, const SavedPlacement& window,
                          const QRect& webPanel, const QRect& textWindow);

// COMMON/EXE: the path a second start hands to the running player.
QString readHandOverPath(const SettingsStore& store);
bool writeHandOverPath(const SettingsStore& store, const QString& path);

}  // namespace zt
