// The player as the desktop's program for its media file types. A row of the file-type table
// is registered when the user's mimeapps.list names our desktop entry, "zintaro.desktop", first
// for the row's MIME type. Registering writes the entry (its command is the program folder's
// `zintaro` with the file), our MIME package when the row needs it, and keeps the default that
// the type had in the user's list as the backup, given back by unregistering.
//
// The entry offers (MimeType=) only the types that are registered: the desktop's fallback for
// a type without a default is any entry that offers it, so an unregistered type would still
// open with the player.
//
// Where things live (per user; the system's own defaults are never touched):
//     $XDG_CONFIG_HOME/mimeapps.list                          the defaults
//     $XDG_DATA_HOME/applications/zintaro.desktop             the entry
//     $XDG_DATA_HOME/mime/packages/zintaro-mime.xml           the MIME package
//     HKCU hive, key "Software\Classes\<MIME type>", value "Zintaro.bak"   the backup
// UI thread only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "player/shell/file_type_table.h"

namespace zt {

class FileAssociations {
  public:
    static constexpr std::string_view kDesktopId = "zintaro.desktop";
    static constexpr std::string_view kBackupValue = "Zintaro.bak";

    // `programFolder`: the folder of this run (its `zintaro` is the command, its `zintaro.png`
    // the icon).
    explicit FileAssociations(std::filesystem::path programFolder);

    bool isRegistered(const FileType& type) const;
    // Returns whether anything was changed. Registering a row that is ours with the current
    // entry changes nothing; unregistering a row that is not ours changes nothing.
    bool setRegistered(const FileType& type, bool on);

    // After changes: the desktop's databases learn about the entry and the MIME package (what
    // a shell notification of changed associations does elsewhere).
    void notifyDesktop();

    // The text of our desktop entry for this program folder and the registered types.
    std::string desktopEntry() const;
    // Every MIME type of the table, ';'-terminated (what an installed entry offers).
    static std::string allMimeTypes();
    static std::filesystem::path userEntryPath();
    static std::filesystem::path userMimePackagePath();

  private:
    bool entryIsCurrent() const;
    void installEntry(const FileType& type);
    static std::string backupKey(std::string_view mimeType);

    std::filesystem::path programFolder_;
    bool entryChanged_ = false;    // written since the last notifyDesktop
    bool packageChanged_ = false;  // written since the last notifyDesktop
};

// The program argument of a desktop entry's Exec line. A path with a blank or another reserved
// character is quoted by the desktop entry rules: in double quotes, with `"`, `` ` ``, `$` and
// `\` escaped inside them, then the value's own escapes applied and '%' doubled.
std::string desktopExecArgument(const std::string& path);

}  // namespace zt
