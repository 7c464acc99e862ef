// MorvaFinder's work for one request: hand it to a running player; otherwise check the
// installed player ("Ver"/"Path" in the machine hive), offer to install or reinstall, fetch
// the installer from the portal with progress, run it, wait for it to record the new
// version, start the player and hand the request over. `QuitMsg` fires whenever a piece of
// work ends or the user declines; `onFinished` says the process may end. UI thread only.
//
// Timers: 1 (500 ms, once) starts the work; 2 (500 ms) watches the download; 3 (1000 ms after
// a download, 500 ms otherwise) polls the installed version and path.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>

#include "installer_control/finder_request.h"
#include "platform/timer_table.h"

namespace zt::update {
class HttpDownload;
}

namespace zt::finder {

class DownloadProgressWindow;

struct FinderHooks {
    // Starts the downloaded installer; its process id, or 0 when it cannot run.
    // Default: made executable and started detached.
    std::function<qint64(const QString& path)> startInstaller;
    // Whether a process started by startInstaller still runs. Default: kill(pid, 0).
    std::function<bool(qint64 pid)> processRunning;
    // Starts the installed player `path` from its folder. Default: a detached start.
    std::function<bool(const QString& path)> launchPlayer;
    // Folder of downloads. Default: the system's temporary folder.
    QString downloadFolder;
    // Time the launch rounds wait, per step (1000 ms).
    int launchStepMs = 1000;
};

class FinderControl : public QObject {
  public:
    static constexpr int kStartTimer = 1;
    static constexpr int kDownloadTimer = 2;
    static constexpr int kInstalledTimer = 3;
    static constexpr int kLaunchRounds = 10;

    // `hosts`: the portal hosts an installer may come from.
    FinderControl(const FinderParams& params, const QStringList& hosts, FinderHooks hooks = {});
    ~FinderControl() override;

    // Starts timer 1 when CODE is set; false (nothing to do, no event) otherwise.
    bool start();

    std::function<void()> onQuitMsg;
    std::function<void()> onFinished;

    platform::TimerTable& timers() { return timers_; }
    DownloadProgressWindow* progressWindow() const { return progress_.get(); }
    void onTimer(int id);

  private:
    bool handOverToPlayer();
    void checkInstalled();
    void offerDownload(const QString& url, const QString& question);
    void startDownload(const QString& url);
    void downloadFinished();
    void pollInstalled();
    void launchRound();
    void fireQuitMsg();
    void finish();

    FinderParams params_;
    QStringList hosts_;
    FinderHooks hooks_;
    platform::TimerTable timers_;
    std::unique_ptr<update::HttpDownload> download_;
    std::unique_ptr<DownloadProgressWindow> progress_;
    qint64 installerPid_ = 0;  // 0: no installer started
    int round_ = 0;            // launch rounds done
    bool finished_ = false;
};

}  // namespace zt::finder
