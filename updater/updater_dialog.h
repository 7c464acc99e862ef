// The updater's dialog: the portal's update page, a status label and the "업데이트" button.
// It asks the portal's version list for the latest installer, downloads it with progress,
// starts it, and when the installer's window is up tells the running player to quit and
// closes. UI thread only.
//
// Timers: 100 (1000 ms) waits for the update page; 1 (300 ms) watches the download; 2 (1000
// ms) waits for the installer's window.
#pragma once

#include <QDialog>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>

#include "controls/morvagdi_loader.h"
#include "platform/timer_table.h"

class QWebEngineView;

namespace zt {
class XmlListLoader;
}

namespace zt::update {

class HttpDownload;
class UpdaterFrame;

// The title of the installer's window, which the updater waits for.
inline constexpr const char* kInstallerWindowTitle = "진타로(ZINTARO) - InstallShield Wizard";

enum class UpdaterStatus { Starting, Connecting, Ready };

// What the dialog does to the outside world; each can be replaced (tests).
struct UpdaterHooks {
    // Makes the downloaded file executable and starts it; false when it cannot run.
    std::function<bool(const QString& path)> startInstaller;
    // Whether the installer's window is up.
    std::function<bool()> installerWindowShown;
    // Tells the running player to quit (nothing when none runs).
    std::function<void()> quitPlayer;
    // Folder of the downloaded file. Default: the system's temporary folder.
    QString downloadFolder;
};

class UpdaterDialog : public QDialog {
  public:
    static constexpr int kPageTimer = 100;
    static constexpr int kDownloadTimer = 1;
    static constexpr int kInstallerTimer = 2;
    static constexpr int kLabelId = 1002;
    static constexpr int kButtonId = 1003;

    // `api` (the controls library) may be null: the label and button are then plain widgets.
    UpdaterDialog(const std::filesystem::path& programFolder, const QString& version,
                  const morvagdi::Api* api, UpdaterHooks hooks = {}, QWidget* parent = nullptr);
    ~UpdaterDialog() override;

    const QString& version() const { return version_; }
    const QString& portalHost() const { return portalHost_; }
    bool pageLoaded() const { return pageLoaded_; }
    QString statusText() const;
    bool updateButtonShown() const;
    platform::TimerTable& timers() { return timers_; }
    HttpDownload* download() const { return download_.get(); }

    // The "업데이트" button (also Enter while it is shown).
    void pressUpdate();
    void onTimer(int id);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  public:
    // Ends the dialog; a running transfer is cancelled at once and its partial file removed.
    void done(int result) override;

  private:
    void createControls();
    void showStatus(UpdaterStatus status);
    void showText(const QString& text, bool buttonShown);
    void runVersionCheck();
    void downloadEnded();
    void layoutControls();

    std::filesystem::path programFolder_;
    QString version_;
    QString portalHost_;
    const morvagdi::Api* api_;  // the loaded controls library, owned by main(); may be null
    UpdaterHooks hooks_;
    bool pageLoaded_ = false;
    QPoint dragOffset_;
    bool dragging_ = false;

    // Destroyed in reverse: the download stops first, then the loader, the frame's images.
    std::unique_ptr<UpdaterFrame> frame_;
    std::unique_ptr<XmlListLoader> loader_;
    std::unique_ptr<HttpDownload> download_;
    platform::TimerTable timers_;
    QWebEngineView* view_ = nullptr;  // child 1000
    QWidget* label_ = nullptr;        // child 1002, a static object of the controls library
    QWidget* button_ = nullptr;       // child 1003, a logics button
    QString labelText_;
};

}  // namespace zt::update
