/*
 * Drives one finder request through timer-driven steps. The start timer tries to hand the request
 * to a running player; otherwise the installed version read from the registry decides between
 * offering a download and waiting. A download timer watches the transfer, the file is run through
 * the startInstaller hook, and an installed-version poll waits until the registry shows the
 * required version and a path, then launches the player and retries the hand-over in rounds. Each
 * path that ends the work calls fireQuitMsg and then finish, which stops all timers and reports
 * onFinished once.
 */
#include "installer_control/finder_control.h"

#include <signal.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QTimer>
#include <QUrl>

#include "installer_control/download_progress_window.h"
#include "platform/launch.h"
#include "platform/local_channel.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "updater/http_download.h"
#include "updater/portal_site.h"

namespace zt::finder {

// Debug and info output from this category stays off unless logging rules enable it.
Q_LOGGING_CATEGORY(lcFinder, "zintaro.finder", QtWarningMsg)

namespace {

constexpr const char* kInstallKey = "SOFTWARE\\MORVA\\진타로(ZINTARO)";

// A missing key or value reads as an empty string, which checkInstalled takes as nothing
// installed.
QString installedValue(const char* name) {
    return QString::fromStdString(
        platform::readRegistryString(platform::RegistryHive::LocalMachine, kInstallKey, name)
            .value_or(std::string()));
}

// Text order, byte by byte, as the versions have always been compared.
bool sortsAfter(const QString& a, const QString& b) {
    // A byte comparison, not a numeric one: "1.0.10" does not sort after "1.0.9" because '1' <
    // '9', so 1.0.9 is treated as the newer of the two.
    return a.toUtf8() > b.toUtf8();
}

FinderHooks withDefaults(FinderHooks hooks) {
    // Only hooks left empty get defaults, so a caller can replace any single one.
    if (!hooks.startInstaller) {
        hooks.startInstaller = [](const QString& path) -> qint64 {
            // A file that cannot be made executable gives pid 0, the same value as a failed start.
            if (::chmod(QFile::encodeName(path).constData(), 0755) != 0) {
                return 0;
            }
            qint64 pid = 0;
            return QProcess::startDetached(path, {}, QDir::currentPath(), &pid) ? pid : 0;
        };
    }
    if (!hooks.processRunning) {
        // Signal 0 delivers nothing and only tests that the process exists; pid 0 or below would
        // address process groups, so those count as not running.
        hooks.processRunning = [](qint64 pid) { return pid > 0 && ::kill(pid_t(pid), 0) == 0; };
    }
    if (!hooks.launchPlayer) {
        hooks.launchPlayer = [](const QString& path) {
            // This changes the current folder of the whole finder process, so the player starts
            // from its own folder.
            QDir::setCurrent(QFileInfo(path).absolutePath());
            return platform::startProgram(path);
        };
    }
    if (hooks.downloadFolder.isEmpty()) {
        hooks.downloadFolder = QString::fromStdString(platform::pathToUtf8(platform::tempFolder()));
    }
    return hooks;
}

}  // namespace

FinderControl::FinderControl(const FinderParams& params, const QStringList& hosts,
                             FinderHooks hooks)
    : params_(params), hosts_(hosts), hooks_(withDefaults(std::move(hooks))) {
    // Every tick of the timer table is routed to onTimer by its id.
    timers_.onTimer = [this](int id) { onTimer(id); };
}

FinderControl::~FinderControl() = default;

bool FinderControl::start() {
    if (params_.code.isEmpty()) {
        return false;
    }
    timers_.start(kStartTimer, 500);
    return true;
}

void FinderControl::onTimer(int id) {
    switch (id) {
        case kStartTimer:
            // The start timer acts once: it is killed before any step that may open a modal
            // message box.
            timers_.kill(kStartTimer);
            if (handOverToPlayer()) {
                fireQuitMsg();
                finish();
                return;
            }
            checkInstalled();
            return;
        case kDownloadTimer:
            // The timer is killed before downloadFinished, which resets download_, so a finished
            // download is handled only once.
            if (download_ && download_->isDone()) {
                timers_.kill(kDownloadTimer);
                downloadFinished();
            }
            return;
        case kInstalledTimer:
            pollInstalled();
            return;
        default:
            return;
    }
}

bool FinderControl::handOverToPlayer() {
    // A running player is recognised only by its local message server being up.
    const platform::LocalMessageClient player;
    if (!player.isServerRunning()) {
        return false;
    }
    player.raise();
    // The KEY message goes ahead of the play message, and the player is raised both before and
    // after them.
    player.send(remoteExtraMessage(params_));
    player.send(remotePlayMessage(params_));
    player.raise();
    return true;
}

void FinderControl::checkInstalled() {
    const QString installed = installedValue("Ver");
    if (installed.isEmpty()) {
        offerDownload(params_.nfile, QStringLiteral("현재 진타로(ZINTARO)가 설치되어있지 않습니다. "
                                                    "설치하시겠습니까?"));
        return;
    }
    // Example: a requested "1.0.6" against an installed "1.0.5" sorts after it, so the upgrade
    // installer ufile is offered.
    if (sortsAfter(params_.ver, installed)) {
        offerDownload(params_.ufile,
                      QStringLiteral("현재 설치된 진타로(ZINTARO)이 이전버젼입니다. "
                                     "재인스톨하시겠습니까? \n\n(설치된 버젼: %1   최신버젼: %2)")
                          .arg(installed, params_.ver));
        return;
    }
    // The installed version is current and no installer was started, so pollInstalled either
    // launches from Path or, with installerPid_ still 0, ends the work at once.
    timers_.start(kInstalledTimer, 500);
}

void FinderControl::offerDownload(const QString& url, const QString& question) {
    // Whatever a page names is downloaded and run: only the portal's own hosts are trusted.
    const QUrl address = update::downloadUrl(url);
    // Refused when the host is not one of hosts_ or the path gives no usable file name; the error
    // names the URL's authority, or the raw text when the URL does not parse.
    if (!update::isPortalUrl(address, hosts_) || update::safeFileName(address.path()).isEmpty()) {
        qCWarning(lcFinder) << "installer refused, not a portal host:" << url;
        platform::messageBox(nullptr,
                             QStringLiteral("허용되지 않은 서버의 설치파일입니다.\n\n(서버: %1)")
                                 .arg(address.isValid() ? address.authority() : url),
                             QStringLiteral("에러"), platform::MessageIcon::Critical);
        fireQuitMsg();
        finish();
        return;
    }
    const QString asked =
        question + QStringLiteral("\n\n(다운로드 서버: %1)").arg(address.authority());
    if (platform::messageBox(nullptr, asked, QStringLiteral("확인"),
                             platform::MessageIcon::Question,
                             platform::MessageButtons::OkCancel) != platform::MessageAnswer::Ok) {
        fireQuitMsg();
        finish();
        return;
    }
    startDownload(address.toString());
}

void FinderControl::startDownload(const QString& url) {
    progress_.reset();
    progress_ = std::make_unique<DownloadProgressWindow>();
    // Cancel only reports QuitMsg: the download and its timer go on, and progress_ stays set
    // although the window is closed.
    progress_->onCancel = [this] { fireQuitMsg(); };
    progress_->show();
    download_ = std::make_unique<update::HttpDownload>();
    download_->onProgress = [this](int percent) {
        // The check covers progress reports arriving after downloadFinished has reset the window.
        if (progress_) {
            progress_->setPercent(percent);
        }
    };
    download_->onEnded = [this](bool ok) {
        if (!ok) {
            // The failure was shown; nothing is left to wait for.
            QTimer::singleShot(0, this, [this] {
                fireQuitMsg();
                finish();
            });
        }
    };
    const QString fileName = update::safeFileName(QUrl(url).path());
    // A start that fails ends the work at once, and no download timer is started.
    if (!download_->start(url, fileName, hooks_.downloadFolder)) {
        fireQuitMsg();
        finish();
        return;
    }
    timers_.start(kDownloadTimer, 500);
}

void FinderControl::downloadFinished() {
    const QString path = download_->localPath();
    // Download and window are released before the installer runs, so neither outlives the
    // transfer.
    download_.reset();
    progress_.reset();
    installerPid_ = hooks_.startInstaller(path);
    if (installerPid_ == 0) {
        platform::messageBox(
            nullptr, QStringLiteral("설치파일을 실행할 수 없습니다.\n\n(경로: %1)").arg(path),
            QStringLiteral("에러"), platform::MessageIcon::Critical);
        fireQuitMsg();
        finish();
        return;
    }
    // After a download the poll runs every 1000 ms, against 500 ms when nothing was downloaded.
    timers_.start(kInstalledTimer, 1000);
}

void FinderControl::pollInstalled() {
    // The player is launched once the registry's Ver no longer sorts before the requested version
    // and Path is set; round_ restarts the hand-over attempts from zero.
    if (!sortsAfter(params_.ver, installedValue("Ver"))) {
        const QString path = installedValue("Path");
        if (!path.isEmpty()) {
            timers_.kill(kInstalledTimer);
            hooks_.launchPlayer(path);
            round_ = 0;
            QTimer::singleShot(hooks_.launchStepMs, this, &FinderControl::launchRound);
            return;
        }
    }
    // Without an installer at work nothing will change: waiting on would never end.
    if (installerPid_ == 0 || !hooks_.processRunning(installerPid_)) {
        timers_.kill(kInstalledTimer);
        qCWarning(lcFinder) << "no installed player to start";
        fireQuitMsg();
        finish();
    }
}

void FinderControl::launchRound() {
    // With the default 1000 ms step and 10 rounds, the checks fall at 1 s, 2 s and so on up to 10
    // s, where the tenth failed check gives up.
    if (platform::LocalMessageClient().isServerRunning()) {
        // The player takes requests once its window is up; it gets a moment for that.
        QTimer::singleShot(hooks_.launchStepMs, this, [this] {
            // A successful hand-over emits QuitMsg twice in total and a failed one once; finish
            // ends the work either way.
            if (handOverToPlayer()) {
                fireQuitMsg();
            }
            fireQuitMsg();
            finish();
        });
        return;
    }
    if (++round_ >= kLaunchRounds) {
        qCWarning(lcFinder) << "the player did not come up";
        fireQuitMsg();
        finish();
        return;
    }
    QTimer::singleShot(hooks_.launchStepMs, this, &FinderControl::launchRound);
}

void FinderControl::fireQuitMsg() {
    if (onQuitMsg) {
        onQuitMsg();
    }
}

void FinderControl::finish() {
    // The guard makes onFinished fire once, however many paths end the work.
    if (finished_) {
        return;
    }
    finished_ = true;
    // Stopping every table timer keeps later polls from running after the end is reported.
    timers_.killAll();
    if (onFinished) {
        onFinished();
    }
}

}  // namespace zt::finder
