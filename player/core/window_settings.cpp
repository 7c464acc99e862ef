/*
 * Converts between the settings store and WindowSettings. It reads the network, player and
 * placement keys at start, and writes the placements and the hand-over path back.
 */
#include "player/core/window_settings.h"

#include "player/core/settings_store.h"

namespace zt {

namespace {

ScreenRect toScreenRect(const QRect& r) {
    // QRect::right() is inclusive, so the exclusive edge is left plus width. QRect(10,20,100,50)
    // becomes 10,20,110,70.
    return ScreenRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace

WindowSettings readWindowSettings(const SettingsStore& store) {
    WindowSettings s;
    // Network settings fill the same player record before the player settings are loaded; of their
    // result only startPortal is kept.
    s.startPortal = loadNetworkSettings(store, s.player).startPortal;
    loadPlayerSettings(store, s.player);
    s.placement =
        SavedPlacement{store.readInt(SettingId::MainLeft), store.readInt(SettingId::MainTop),
                       store.readInt(SettingId::MainRight), store.readInt(SettingId::MainBottom)};
    const ScreenRect& t = s.player.textWindowRect;
    // The stored edges are exclusive, so their differences are the width and height.
    s.textWindowRect = QRect(t.left, t.top, t.right - t.left, t.bottom - t.top);
    return s;
}

void writeWindowPlacement(const SettingsStore& store, const SavedPlacement& w,
                          const QRect& webPanel, const QRect& textWindow) {
    WindowPlacement placement;
    placement.mainWindow = ScreenRect{w.sx, w.sy, w.ex, w.ey};
    placement.webPanel = toScreenRect(webPanel);
    placement.textWindow = toScreenRect(textWindow);
    saveWindowPlacement(store, placement);
}

QString readHandOverPath(const SettingsStore& store) {
    return QString::fromStdString(store.readText(SettingId::Exe));
}

bool writeHandOverPath(const SettingsStore& store, const QString& path) {
    // Quoted so that leading or trailing blanks of the path survive the reader's trimming.
    const std::string quoted = path.isEmpty() ? std::string() : '"' + path.toStdString() + '"';
    return store.writeText(SettingId::Exe, quoted);
}

}  // namespace zt
