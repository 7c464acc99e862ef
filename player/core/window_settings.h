// The options the main window reads at start and writes at exit, key by key from
// "system/system.ini" and "system/server.ini" of the program folder. A small reader of its own
// until the shared settings record is wired in; the keys and defaults are the stored files'.
#pragma once

#include <QRect>
#include <QString>
#include <filesystem>

#include "player/core/window_rules.h"

namespace zt {

// The portal host used when server.ini names none (the demo portal on this machine).
inline constexpr const char* kDefaultPortalHost = "127.0.0.1:8350";

struct WindowSettings {
    // COMMON
    bool alwaysOnTop = false;
    bool onTopWhilePlaying = false;
    bool fullScreenOnPlay = false;
    bool showTrayIcon = true;
    int volume = 10000;        // LPLAYER/VOL, 0..10000
    SavedPlacement placement;  // POSITION M_*
    QRect textWindowRect;      // T_RECT (floating window of transparent mode)
    // Portal (server.ini SITE, system.ini SERVER and TCAPTION)
    QString portalHost;  // empty: no portal
    QString playSection;
    int captionLanguage = 0;  // 0 Korean, 1 English captions
    QString titleFont;
    QString titleColor;
    int titleSize = 2;
    int titleBold = 1;
    QString userId;  // learnt from the portal page later; empty at start
};

std::filesystem::path systemIniPath(const std::filesystem::path& programFolder);
std::filesystem::path serverIniPath(const std::filesystem::path& programFolder);

WindowSettings readWindowSettings(const std::filesystem::path& programFolder);

// POSITION M_* and W_* (the right web panel's rectangle) and T_RECT.
void writeWindowPlacement(const std::filesystem::path& programFolder, const SavedPlacement& window,
                          const QRect& webPanel, const QRect& textWindow);
void writeLastVolume(const std::filesystem::path& programFolder, int volume);

// COMMON/EXE: the path a second start hands to the running player.
QString readHandOverPath(const std::filesystem::path& programFolder);
bool writeHandOverPath(const std::filesystem::path& programFolder, const QString& path);

}  // namespace zt
