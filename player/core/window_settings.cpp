#include "player/core/window_settings.h"

#include <algorithm>
#include <string>

#include "platform/ini.h"

namespace zt {

namespace {

QString readText(const std::filesystem::path& file, const char* section, const char* key,
                 const char* fallback, size_t maxBytes) {
    return QString::fromStdString(
        platform::getProfileString(file, section, key, fallback, maxBytes));
}

}  // namespace

std::filesystem::path systemIniPath(const std::filesystem::path& programFolder) {
    return programFolder / "system" / "system.ini";
}

std::filesystem::path serverIniPath(const std::filesystem::path& programFolder) {
    return programFolder / "system" / "server.ini";
}

WindowSettings readWindowSettings(const std::filesystem::path& programFolder) {
    const auto system = systemIniPath(programFolder);
    const auto server = serverIniPath(programFolder);
    WindowSettings s;
    s.alwaysOnTop = platform::getProfileInt(system, "COMMON", "ALLTOP", 0) != 0;
    s.onTopWhilePlaying = platform::getProfileInt(system, "COMMON", "PLAYTOP", 0) != 0;
    s.fullScreenOnPlay = platform::getProfileInt(system, "COMMON", "PLAYFULL", 0) != 0;
    s.showTrayIcon = platform::getProfileInt(system, "COMMON", "LOADTRAY", 1) != 0;
    s.volume = std::clamp(platform::getProfileInt(system, "LPLAYER", "VOL", 10000), 0, 10000);
    s.placement = SavedPlacement{platform::getProfileInt(system, "POSITION", "M_SX", 0),
                                 platform::getProfileInt(system, "POSITION", "M_SY", 0),
                                 platform::getProfileInt(system, "POSITION", "M_EX", 0),
                                 platform::getProfileInt(system, "POSITION", "M_EY", 0)};
    const int tsx = platform::getProfileInt(system, "T_RECT", "SX", 0);
    const int tsy = platform::getProfileInt(system, "T_RECT", "SY", 0);
    const int tex = platform::getProfileInt(system, "T_RECT", "EX", 430);
    const int tey = platform::getProfileInt(system, "T_RECT", "EY", 250);
    s.textWindowRect = QRect(QPoint(tsx, tsy), QPoint(tex - 1, tey - 1));

    const int site = platform::getProfileInt(server, "SITE", "SETPOS", 1);
    const std::string siteKey = "SITE" + std::to_string(site);
    s.portalHost = readText(server, "SITE", siteKey.c_str(), kDefaultPortalHost, 255);
    s.playSection = readText(system, "SERVER", "PLAYSECTION", "ZintarSection", 63);
    s.captionLanguage = platform::getProfileInt(system, "SERVER", "LANG", 0);
    s.titleFont = readText(system, "TCAPTION", "FONT", "굴림", 63);
    s.titleColor = readText(system, "TCAPTION", "COLOR", "FFFFFF", 6);
    s.titleSize = platform::getProfileInt(system, "TCAPTION", "SIZE", 2);
    s.titleBold = platform::getProfileInt(system, "TCAPTION", "BOLD", 1);
    return s;
}

void writeWindowPlacement(const std::filesystem::path& programFolder, const SavedPlacement& w,
                          const QRect& webPanel, const QRect& textWindow) {
    const auto system = systemIniPath(programFolder);
    platform::writeProfileInt(system, "POSITION", "M_SX", w.sx);
    platform::writeProfileInt(system, "POSITION", "M_SY", w.sy);
    platform::writeProfileInt(system, "POSITION", "M_EX", w.ex);
    platform::writeProfileInt(system, "POSITION", "M_EY", w.ey);
    platform::writeProfileInt(system, "POSITION", "W_SX", webPanel.left());
    platform::writeProfileInt(system, "POSITION", "W_SY", webPanel.top());
    platform::writeProfileInt(system, "POSITION", "W_EX", webPanel.left() + webPanel.width());
    platform::writeProfileInt(system, "POSITION", "W_EY", webPanel.top() + webPanel.height());
    platform::writeProfileInt(system, "T_RECT", "SX", textWindow.left());
    platform::writeProfileInt(system, "T_RECT", "SY", textWindow.top());
    platform::writeProfileInt(system, "T_RECT", "EX", textWindow.left() + textWindow.width());
    platform::writeProfileInt(system, "T_RECT", "EY", textWindow.top() + textWindow.height());
}

void writeLastVolume(const std::filesystem::path& programFolder, int volume) {
    platform::writeProfileInt(systemIniPath(programFolder), "LPLAYER", "VOL",
                              std::clamp(volume, 0, 10000));
}

QString readHandOverPath(const std::filesystem::path& programFolder) {
    return QString::fromStdString(
        platform::getProfileString(systemIniPath(programFolder), "COMMON", "EXE", ""));
}

bool writeHandOverPath(const std::filesystem::path& programFolder, const QString& path) {
    // Quoted so that leading or trailing blanks of the path survive the reader's trimming.
    const std::string quoted = path.isEmpty() ? std::string() : '"' + path.toStdString() + '"';
    return platform::writeProfileString(systemIniPath(programFolder), "COMMON", "EXE", quoted);
}

}  // namespace zt
