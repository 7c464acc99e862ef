// What the play list pane takes from the player's settings, built by its owner (the main window)
// so that the pane depends on neither the settings store nor PlayerSettings.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace morvagdi {
struct Api;
}

namespace zt {

struct PlaylistOptions {
    // The program folder: the default list "system/zintarolist.els" and the button images
    // "vdk_image/p_*.bmp" live under it.
    std::filesystem::path programFolder;
    // LISTREPEAT (0 off, 1 on), owned by the caller's settings and outliving the pane. Read each
    // time the list steps or the pane shows, since the configuration dialog may change it while
    // the pane lives; the repeat button writes it.
    int& listRepeat;
    // SHOWTIP (0 off, 1 on), owned like listRepeat: entries show their names as tips when 1.
    const int& showTips;
    // LASTPATH, the folder of the last file dialog (UTF-8; empty when none is stored): read when
    // a dialog opens, written after a choice. Either may be empty (nothing stored).
    std::function<std::string()> lastFolder;
    std::function<void(const std::string& folder)> rememberFolder;
    // The bound skinned controls library, or null for plain Qt widgets.
    const morvagdi::Api* controls = nullptr;
};

}  // namespace zt
