/*
 * Reads and edits the user's XDG mimeapps.list and rebuilds the user's desktop-entry and MIME
 * databases. Folders come from XDG_CONFIG_HOME and XDG_DATA_HOME, with fallbacks below HOME. The
 * list is parsed with IniDocument and changed in the Default Applications group. It is written
 * back through writeFileIfChanged, which skips identical content and writes a ".new" neighbour
 * that is then renamed into place. Database refreshes run external tools with a bounded wait.
 */
#include "platform/mime_apps.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/ini.h"

namespace platform {

namespace {

constexpr std::string_view kDefaultsGroup = "Default Applications";
// Each tool gets 10 s before it is killed.
constexpr int kToolWaitMs = 10000;

std::filesystem::path xdgHome(const char* variable, const char* fallbackBelowHome) {
    const char* xdg = std::getenv(variable);
    // The variable counts only when it is set, non-empty and absolute. For example,
    // XDG_CONFIG_HOME="cfg" with HOME=/home/u gives /home/u/.config. With HOME unset or empty,
    // /tmp is used as the base.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path((home && *home) ? home : "/tmp") / fallbackBelowHome;
}

// nullopt tells a missing or unreadable file apart from an empty one.
std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeFile(const std::filesystem::path& file, std::string_view content) {
    std::error_code ec;
    // Errors are ignored here. A folder that cannot be created makes the open below fail instead.
    std::filesystem::create_directories(file.parent_path(), ec);
    // Into a neighbour first, so that a reader never sees half a file.
    const std::filesystem::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(content.data(), std::streamsize(content.size())) || !out.flush()) {
            return false;
        }
    }
    // The rename replaces the existing file in one step, so readers see either the old or the new
    // content.
    std::filesystem::rename(temporary, file, ec);
    return !ec;
}

bool runTool(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Tool messages on stderr reach ours. stdout is discarded, so no pipe fills up unread.
    tool.setStandardOutputFile(QProcess::nullDevice());
    tool.start(program, arguments);
    // waitForFinished is also false when the program could not be started, so a missing tool lands
    // here.
    if (!tool.waitForFinished(kToolWaitMs)) {
        tool.kill();
        tool.waitForFinished(1000);
        return false;
    }
    // Success means a normal exit with code 0. A crash or a non-zero code gives false.
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

QString utf8(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

}  // namespace

std::filesystem::path xdgConfigHome() {
    return xdgHome("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path xdgDataHome() {
    return xdgHome("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path userMimeAppsList() {
    return xdgConfigHome() / "mimeapps.list";
}

std::optional<std::string> userDefaultApplications(std::string_view mimeType) {
    const auto text = readFile(userMimeAppsList());
    if (!text) {
        return std::nullopt;
    }
    return IniDocument::parse(*text).value(kDefaultsGroup, mimeType);
}

std::string userDefaultApplication(std::string_view mimeType) {
    const std::string ids = userDefaultApplications(mimeType).value_or(std::string());
    // "vlc.desktop;mpv.desktop" gives "vlc.desktop". Without a ';', find returns npos and substr
    // keeps the whole string. A missing entry gives "".
    const size_t end = ids.find(';');
    return ids.substr(0, end);
}

bool setUserDefaultApplications(std::string_view mimeType, std::string_view desktopIds) {
    const std::filesystem::path file = userMimeAppsList();
    const std::optional<std::string> before = readFile(file);
    IniDocument list = IniDocument::parse(before.value_or(std::string()));
    if (desktopIds.empty()) {
        // Removing an entry from a list that does not exist needs nothing, and no file is created.
        if (!before) {
            return true;
        }
        list.removeKey(kDefaultsGroup, mimeType);
    } else if (!list.setValue(kDefaultsGroup, mimeType, desktopIds)) {
        return false;
    }
    bool ok = true;
    // Only ok is used: an unchanged file returns false from the call but still counts as success
    // here.
    writeFileIfChanged(file, list.text(), &ok);
    return ok;
}

bool writeFileIfChanged(const std::filesystem::path& file, std::string_view content, bool* ok) {
    if (ok) {
        *ok = true;
    }
    // A missing file never compares equal, so it is always written, even with empty content.
    if (readFile(file) == content) {
        return false;
    }
    const bool written = writeFile(file, content);
    if (ok) {
        *ok = written;
    }
    return written;
}

bool refreshUserDesktopDatabase() {
    const std::filesystem::path folder = xdgDataHome() / "applications";
    std::error_code ec;
    // The folder is created so the tool has a target. Errors show up as the tool's failure.
    std::filesystem::create_directories(folder, ec);
    return runTool(QStringLiteral("update-desktop-database"), {QStringLiteral("-q"), utf8(folder)});
}

bool refreshUserMimeDatabase() {
    const std::filesystem::path folder = xdgDataHome() / "mime";
    std::error_code ec;
    // Creates mime/packages too, the folder of MIME packages in the layout the header describes.
    std::filesystem::create_directories(folder / "packages", ec);
    return runTool(QStringLiteral("update-mime-database"), {utf8(folder)});
}

}  // namespace platform
