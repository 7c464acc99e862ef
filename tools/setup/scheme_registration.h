// The `zintaro:` URL scheme on the desktop: a desktop entry that starts MorvaFinder with the
// URL, made the default handler of x-scheme-handler/zintaro (xdg-mime) and entered into the
// desktop database (update-desktop-database). Everything goes to the user's own XDG folders.
#pragma once

#include <QString>

namespace setup {

inline constexpr const char* kSchemeDesktopFile = "zintaro-morvafinder.desktop";
inline constexpr const char* kSchemeMimeType = "x-scheme-handler/zintaro";

// The desktop entry for `finderPath` (quoted for the Exec key's rules).
QString schemeDesktopEntry(const QString& finderPath);

// Writes the entry into $XDG_DATA_HOME/applications and makes it the scheme's default.
// False (with `error`) when the entry cannot be written or xdg-mime refuses.
bool registerUrlScheme(const QString& finderPath, QString& error);

}  // namespace setup
