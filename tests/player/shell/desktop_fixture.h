// A desktop of the test's own: XDG folders under a temporary folder (the real shared MIME
// database of the system stays visible through XDG_DATA_DIRS), a program folder with a
// `zintaro` that can be run, and xdg-mime asked in that environment.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zt::testing {

// The constructor points XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CONFIG_DIRS at fresh subfolders of
// a temporary folder, which is removed with the object. XDG_DATA_DIRS is set to /usr/share, and
// the desktop-session variables xdg-mime reads to detect a desktop are removed, so it takes its
// generic path. The variables are set for the whole process, so the processes started here see the
// same environment.
class DesktopFolders {
  public:
    DesktopFolders() {
        root_ = std::filesystem::path(dir_.path().toStdString());
        for (auto [variable, sub] :
             {std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_DATA_HOME", "data"},
              std::pair{"XDG_CONFIG_DIRS", "etc-xdg"}}) {
            std::filesystem::create_directories(root_ / sub);
            ::setenv(variable, (root_ / sub).c_str(), 1);
        }
        ::setenv("XDG_DATA_DIRS", "/usr/share", 1);
        ::unsetenv("XDG_CURRENT_DESKTOP");
        ::unsetenv("DESKTOP_SESSION");
        ::unsetenv("KDE_FULL_SESSION");
        ::unsetenv("GNOME_DESKTOP_SESSION_ID");
        // The program folder gets a `system` subfolder and a `zintaro` shell script that exits 0.
        // Its permissions become read, write and run for the owner only.
        std::filesystem::create_directories(program() / "system");
        writeFile(program() / "zintaro", "#!/bin/sh\nexit 0\n");
        std::filesystem::permissions(program() / "zintaro", std::filesystem::perms::owner_all);
    }

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path program() const { return root_ / "program"; }
    std::filesystem::path config() const { return root_ / "config"; }
    std::filesystem::path data() const { return root_ / "data"; }

    // Another application of the user's, the default of `mimeType` in the user's list.
    void setOtherDefault(const std::string& desktopId, const std::string& mimeType) {
        writeFile(data() / "applications" / desktopId,
                  "[Desktop Entry]\nType=Application\nName=Other\nExec=true %f\nMimeType=" +
                      mimeType + ";\n");
        appendFile(config() / "mimeapps.list",
                   "[Default Applications]\n" + mimeType + "=" + desktopId + ";\n");
    }

    // Runs xdg-mime, waits up to 20 s and returns its standard output trimmed; it returns an empty
    // string when nothing was printed.
    static std::string xdgMime(const QStringList& arguments) {
        QProcess p;
        p.start(QStringLiteral("xdg-mime"), arguments);
        p.waitForFinished(20000);
        return p.readAllStandardOutput().trimmed().toStdString();
    }
    static std::string queryDefault(std::string_view mimeType) {
        return xdgMime({QStringLiteral("query"), QStringLiteral("default"),
                        QString::fromUtf8(mimeType.data(), qsizetype(mimeType.size()))});
    }

    // Creates the parent folders, then replaces any existing file.
    static void writeFile(const std::filesystem::path& file, std::string_view text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    static void appendFile(const std::filesystem::path& file, std::string_view text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::app) << text;
    }
    // Returns an empty string for a file that cannot be opened.
    static std::string readFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

  private:
    // root_ is set from this folder's path in the constructor.
    QTemporaryDir dir_;
    std::filesystem::path root_;
};

}  // namespace zt::testing
