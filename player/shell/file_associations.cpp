#include "player/shell/file_associations.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "platform/mime_apps.h"
#include "platform/paths.h"
#include "platform/registry.h"

namespace zt {

namespace {

using platform::RegistryHive;

constexpr std::string_view kMimePackageName = "zintaro-mime.xml";

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The MIME types of the table whose default is `desktopId` in the user's list (every type when
// `desktopId` is empty), each once, in table order, ';'-terminated.
std::string mimeTypeList(std::string_view desktopId) {
    std::string list;
    for (const FileType& type : fileTypes()) {
        for (std::string_view mime : type.mimeTypes) {
            const std::string item = std::string(mime) + ";";
            const bool listed =
                list.starts_with(item) || list.find(";" + item) != std::string::npos;
            if (!mime.empty() && !listed &&
                (desktopId.empty() || platform::userDefaultApplication(mime) == desktopId)) {
                list += item;
            }
        }
    }
    return list;
}

}  // namespace

std::string desktopExecArgument(const std::string& path) {
    // Plain paths stay bare: some readers of entries take the first word as it stands.
    constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`%";
    if (!path.empty() && path.find_first_of(kReserved) == std::string::npos) {
        return path;
    }
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    quoted += '"';
    // The value's own escapes come off first when the entry is read: '\' is written "\\", a
    // line break "\n"; '%' starts a field code and is doubled.
    std::string value;
    for (char c : quoted) {
        if (c == '\\') {
            value += "\\\\";
        } else if (c == '\n') {
            value += "\\n";
        } else if (c == '%') {
            value += "%%";
        } else {
            value += c;
        }
    }
    return value;
}

FileAssociations::FileAssociations(std::filesystem::path programFolder)
    : programFolder_(std::move(programFolder)) {}

std::filesystem::path FileAssociations::userEntryPath() {
    return platform::xdgDataHome() / "applications" / kDesktopId;
}

std::filesystem::path FileAssociations::userMimePackagePath() {
    return platform::xdgDataHome() / "mime" / "packages" / kMimePackageName;
}

std::string FileAssociations::backupKey(std::string_view mimeType) {
    return "Software\\Classes\\" + std::string(mimeType);
}

std::string FileAssociations::desktopEntry() const {
    const std::string folder = platform::pathToUtf8(programFolder_);
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Version=1.0\n"
           "Name=Zintaro\n"
           "Name[ko]=진타로(ZINTARO)\n"
           "GenericName=Media Player\n"
           "GenericName[ko]=미디어 플레이어\n"
           "Comment=Play video and music files and the portal's films\n"
           "Comment[ko]=동영상과 음악 파일을 재생합니다\n"
           "Exec=" +
           desktopExecArgument(folder + "/zintaro") +
           " %f\n"
           "Icon=" +
           folder +
           "/zintaro.png\n"
           "Terminal=false\n"
           "Categories=AudioVideo;Audio;Video;Player;\n"
           "MimeType=" +
           mimeTypeList(kDesktopId) +
           "\n"
           "StartupWMClass=zintaro\n";
}

std::string FileAssociations::allMimeTypes() {
    return mimeTypeList({});
}

bool FileAssociations::entryIsCurrent() const {
    return readText(userEntryPath()) == desktopEntry();
}

bool FileAssociations::isRegistered(const FileType& type) const {
    return platform::userDefaultApplication(type.mimeTypes[0]) == kDesktopId;
}

void FileAssociations::installEntry(const FileType& type) {
    entryChanged_ = platform::writeFileIfChanged(userEntryPath(), desktopEntry()) || entryChanged_;
    if (type.ourMimeType) {
        packageChanged_ = platform::writeFileIfChanged(userMimePackagePath(), ourMimePackage()) ||
                          packageChanged_;
    }
}

bool FileAssociations::setRegistered(const FileType& type, bool on) {
    if (on) {
        if (isRegistered(type) && entryIsCurrent()) {
            return false;
        }
        for (std::string_view mime : type.mimeTypes) {
            if (mime.empty()) {
                continue;
            }
            // A default that is already ours is no backup: it would hand the type back to us.
            if (platform::userDefaultApplication(mime) != kDesktopId) {
                platform::writeRegistryString(
                    RegistryHive::CurrentUser, backupKey(mime), kBackupValue,
                    platform::userDefaultApplications(mime).value_or(std::string()));
            }
            platform::setUserDefaultApplications(mime, kDesktopId);
        }
        installEntry(type);
        return true;
    }
    if (!isRegistered(type)) {
        return false;
    }
    for (std::string_view mime : type.mimeTypes) {
        if (mime.empty() || platform::userDefaultApplication(mime) != kDesktopId) {
            continue;
        }
        const std::string backup =
            platform::readRegistryString(RegistryHive::CurrentUser, backupKey(mime), kBackupValue)
                .value_or(std::string());
        platform::setUserDefaultApplications(mime, backup);
    }
    // The entry no longer offers the type, so that the desktop does not fall back on it.
    entryChanged_ = platform::writeFileIfChanged(userEntryPath(), desktopEntry()) || entryChanged_;
    return true;
}

void FileAssociations::notifyDesktop() {
    if (std::exchange(packageChanged_, false)) {
        platform::refreshUserMimeDatabase();
    }
    // The defaults need no rebuild (readers watch mimeapps.list); the entry's types do.
    if (std::exchange(entryChanged_, false)) {
        platform::refreshUserDesktopDatabase();
    }
}

}  // namespace zt
