// The start and exit log sent to the portal, and the check for a newer program version with
// the start of the updater `Revamo`. Both fetch through the XmlListLoader on the UI thread.
#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace zt {

class XmlListLoader;

// The player's own version, shown in the settings dialog's title and handed to the updater.
inline constexpr const char* kProgramVersion = "1.0.6";

// Log types of sendUserLog.
inline constexpr int kUserLogStart = 3;
inline constexpr int kUserLogExit = 4;

// Whether `latest` (its trailing blanks removed) sorts after `current`, byte by byte: version
// texts are compared as text, never as numbers ("1.0.10" is not newer than "1.0.6").
bool isNewerVersion(const QString& latest, const QString& current);

// The update question with the current and the latest version.
QString updatePromptText(const QString& current, const QString& latest);

// The first non-loopback IPv4 address of `addresses` in dotted form, else "127.0.0.1".
QString pickLocalAddress(const QList<QHostAddress>& addresses);
// pickLocalAddress over the addresses of this machine's interfaces that are up.
QString localAddress();

// What the check needs from the window and the system; each can be replaced (tests, the main
// window's message boxes).
struct UpdateHooks {
    // The question (text, title "버젼확인", OK and Cancel, information icon): true for OK.
    std::function<bool(const QString& text, const QString& title)> askUpdate;
    // An error message (text, title); shown when the updater cannot be started.
    std::function<void(const QString& text, const QString& title)> showError;
    // Starts `program` with `arguments`, detached; false when it could not be started.
    // Default: QProcess::startDetached.
    std::function<bool(const QString& program, const QStringList& arguments)> startProgram;
};

struct VersionCheckSettings {
    QString portalHost;     // empty: nothing is sent or asked
    int updateCheck = 1;    // system.ini COMMON/UPDATECHK; 0: never ask for the version
    QString programFolder;  // where the updater lives
    QString programVersion = QString::fromLatin1(kProgramVersion);
};

class VersionCheck {
  public:
    VersionCheck(XmlListLoader& loader, UpdateHooks hooks);

    // 1 when the updater was started (the caller then closes the program), else 0. When the
    // updater cannot be started the user is told so and the player goes on (0).
    int checkForUpdate(const VersionCheckSettings& settings);

    // Tells the portal that the player started (type 3) or stops (type 4), from `ip` (default:
    // localAddress()). The answer is not used; without a network the log is lost.
    void sendUserLog(const VersionCheckSettings& settings, int type, const QString& ip = {});

    // The updater of `programFolder`.
    static QString updaterPath(const QString& programFolder);

  private:
    XmlListLoader& loader_;  // the program's one loader, owned by the main window
    UpdateHooks hooks_;
};

}  // namespace zt
