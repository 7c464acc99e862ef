/*
 * Runs the updater window: it loads the portal's update page, then on an update press looks up the
 * installer in the version list, downloads it through HttpDownload, starts it and waits for its
 * window. Progress is driven by three TimerTable timers routed into onTimer. The page timer polls
 * pageLoaded_ until Ready can be shown, the download timer polls download_ until it is done, and
 * the installer timer polls for the installer's window before asking the player to quit and
 * accepting. The hooks wrap the program start, the window check and the player message, and done()
 * stops the timers and the transfer whenever the dialog ends.
 */
#include "updater/updater_dialog.h"

#include <sys/stat.h>

#include <QDir>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QWebEngineView>

#include "platform/launch.h"
#include "platform/local_channel.h"
#include "platform/message.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/x11_windows.h"
#include "player/portal/bridge/xml_list_loader.h"
#include "updater/http_download.h"
#include "updater/portal_site.h"
#include "updater/updater_frame.h"
#include "updater/version_list.h"

namespace zt::update {

Q_LOGGING_CATEGORY(lcUpdater, "zintaro.update.dialog", QtWarningMsg)

namespace {

constexpr int kWidth = 560;                  // pixels
constexpr int kHeight = 440;                 // pixels
constexpr uint32_t kLabelColour = 0xFF0000;  // 0x00BBGGRR

const QString kTitle = QStringLiteral("진타로(ZINTARO) 업데이트");
const QString kUpdateCaption = QStringLiteral("업데이트");

// One row per status: its label text and whether the update button is visible with it; showStatus
// scans this table.
struct StatusRow {
    UpdaterStatus status;
    const char* text;
    bool buttonShown;
};

constexpr StatusRow kStatusRows[] = {
    {UpdaterStatus::Starting, "파일수신완료 - 설치파일 실행중...", false},
    {UpdaterStatus::Connecting, "서버연결중입니다...", false},
    {UpdaterStatus::Ready, "오른쪽에 업데이트 버튼을 선택하세요.", true},
};

// Example: 42 gives "파일수신중 42 / 100%".
QString progressText(int percent) {
    return QStringLiteral("파일수신중 %1 / %2%").arg(percent).arg(100);
}

// The downloaded file gets mode 0755 before it is started; a failed chmod returns false without
// trying to start it.
bool makeExecutableAndStart(const QString& path) {
    const QByteArray local = QFile::encodeName(path);
    if (::chmod(local.constData(), 0755) != 0) {
        return false;
    }
    return platform::startProgram(path);
}

// Fills each hook the caller left empty with the real behaviour, so tests may replace only some of
// them.
UpdaterHooks withDefaults(UpdaterHooks hooks) {
    if (!hooks.startInstaller) {
        hooks.startInstaller = makeExecutableAndStart;
    }
    if (!hooks.installerWindowShown) {
        hooks.installerWindowShown = [] {
            return platform::topLevelWindowExists(kInstallerWindowTitle);
        };
    }
    if (!hooks.quitPlayer) {
        hooks.quitPlayer = [] {
            platform::LocalMessageClient().post(platform::Message{platform::WM_QUIT, 0, 0});
        };
    }
    if (hooks.downloadFolder.isEmpty()) {
        hooks.downloadFolder = QString::fromStdString(platform::pathToUtf8(platform::tempFolder()));
    }
    return hooks;
}

}  // namespace

// The controls and the portal host are set up before the page timer starts and the page is
// requested, so the first tick and the loadFinished handler find the label, button and host in
// place.
UpdaterDialog::UpdaterDialog(const std::filesystem::path& programFolder, const QString& version,
                             const morvagdi::Api* api, UpdaterHooks hooks, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Window),
      programFolder_(programFolder),
      version_(version),
      api_(api),
      hooks_(withDefaults(std::move(hooks))),
      frame_(std::make_unique<UpdaterFrame>(
          api, QString::fromStdString(platform::pathToUtf8(programFolder)))),
      loader_(std::make_unique<XmlListLoader>()) {
    setWindowTitle(kTitle);
    setFixedSize(kWidth, kHeight);
    setMouseTracking(true);
    createControls();
    portalHost_ = activePortalHost(programFolder_);
    timers_.onTimer = [this](int id) { onTimer(id); };

    // "업데이트" is the default button: Enter presses it while it is shown.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        // Parented to the dialog, so it is deleted with it; WindowShortcut limits it to this
        // window.
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            // Enter does nothing while the button is hidden.
            if (updateButtonShown()) {
                pressUpdate();
            }
        });
    }

    // Ticks every 1000 ms; onTimer shows Connecting until the page has loaded, then Ready, and
    // stops this timer.
    timers_.start(kPageTimer, 1000);
    if (const QScreen* screen = this->screen()) {
        // Centres the fixed-size window on the screen's available area.
        move(screen->availableGeometry().center() - rect().center());
    }
    pageLoaded_ = false;
    // A failed load shows the browser's error page; it counts as the page, as it always did.
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool) { pageLoaded_ = true; });
    view_->load(QUrl(updatePageUrl(portalHost_)));
}

UpdaterDialog::~UpdaterDialog() {
    timers_.killAll();
    download_.reset();
}

void UpdaterDialog::createControls() {
    view_ = new QWebEngineView(this);
    view_->setObjectName(QStringLiteral("1000"));
    const QByteArray waiting = QStringLiteral("서버에 접속중입니다.").toUtf8();
    const QByteArray caption = kUpdateCaption.toUtf8();
    // With the controls library, the label and button are its own objects, created 1x1 and placed
    // by layoutControls; event() turns WM_COMMAND messages carrying kButtonId into presses.
    // Without the library, plain Qt widgets stand in, and the button's clicked signal calls
    // pressUpdate directly.
    if (api_) {
        label_ = static_cast<QWidget*>(api_->CreateStaticObject(
            waiting.constData(), MORVA_WS_VISIBLE | MORVA_WS_CHILD | MORVA_SS_CENTERIMAGE, 0, 0, 1,
            1, this, kLabelId));
        api_->SetStaticOneProperty(label_, MORVA_STATIC_TEXT_COLOUR, nullptr, int32_t(kLabelColour),
                                   0);
        button_ = static_cast<QWidget*>(api_->CreateLogicsButtonObject(
            caption.constData(), MORVA_WS_VISIBLE | MORVA_WS_CHILD | MORVA_WS_TABSTOP, 0, 0, 1, 1,
            this, kButtonId));
    } else {
        label_ = new QLabel(QString::fromUtf8(waiting), this);
        auto* button = new QPushButton(kUpdateCaption, this);
        connect(button, &QPushButton::clicked, this, &UpdaterDialog::pressUpdate);
        button_ = button;
    }
    // labelText_ keeps the shown text so statusText works with either kind of label.
    labelText_ = QString::fromUtf8(waiting);
    layoutControls();
}

// At the fixed 560x440 size the view is 548 pixels wide under the title bar, and the label and
// button share the bottom 44 pixels above the border.
void UpdaterDialog::layoutControls() {
    const int top = UpdaterFrame::kTitleHeight + 4;
    const int bottom = height() - UpdaterFrame::kBorder;
    view_->setGeometry(6, top, width() - 12, bottom - top - 44);
    label_->setGeometry(12, bottom - 36, width() - 130, 28);
    button_->setGeometry(width() - 108, bottom - 38, 96, 30);
}

QString UpdaterDialog::statusText() const {
    return labelText_;
}

bool UpdaterDialog::updateButtonShown() const {
    return button_ && !button_->isHidden();
}

void UpdaterDialog::showText(const QString& text, bool buttonShown) {
    labelText_ = text;
    if (api_) {
        const QByteArray bytes = text.toUtf8();
        api_->SetStaticOneProperty(label_, MORVA_STATIC_CAPTION, bytes.constData(), 0, 0);
    } else {
        static_cast<QLabel*>(label_)->setText(text);
    }
    // Both the dialog region under the label and the label itself are repainted.
    update(label_->geometry());
    label_->update();
    button_->setVisible(buttonShown);
}

// A status missing from kStatusRows changes nothing.
void UpdaterDialog::showStatus(UpdaterStatus status) {
    for (const StatusRow& row : kStatusRows) {
        if (row.status == status) {
            showText(QString::fromUtf8(row.text), row.buttonShown);
            return;
        }
    }
}

void UpdaterDialog::pressUpdate() {
    // Presses before the update page has finished loading, successfully or not, are ignored.
    if (!pageLoaded_) {
        return;
    }
    button_->hide();
    runVersionCheck();
    // When runVersionCheck started no transfer, the first tick finds download_ empty or idle and
    // stops this timer.
    timers_.start(kDownloadTimer, 300);
}

void UpdaterDialog::runVersionCheck() {
    // An empty version is read again from [HOME] VER with an empty fallback. If it is still empty,
    // the user is told to update through the player and the button comes back.
    if (version_.isEmpty()) {
        version_ = homeVersion(programFolder_, {});
    }
    if (version_.isEmpty()) {
        button_->show();
        platform::messageBox(this,
                             QStringLiteral("진타로를 이용하여 업데이트를 히여주십시요.\n(진타로의 "
                                            "환경설정에서 자동업데이트를 선택하시면 업데이트를 "
                                            "하실 수 있습니다.)"),
                             QStringLiteral("에러"), platform::MessageIcon::Critical);
        return;
    }
    // No installer entry for this version means there is nothing to update, so the download watch
    // is stopped here directly.
    const auto entry = loadInstallerEntry(*loader_, versionListUrl(portalHost_, version_));
    if (!entry) {
        timers_.kill(kDownloadTimer);
        platform::messageBox(this, QStringLiteral("업데이트할 사항이 없습니다."),
                             QStringLiteral("알림"), platform::MessageIcon::Information);
        button_->show();
        return;
    }
    // Any earlier transfer is dropped before a new one is checked, so a refusal below leaves
    // download_ empty.
    download_.reset();
    // The installer is run as it arrives: it may only come from the portal of server.ini.
    const QUrl url = downloadUrl(entry->url);
    if (!isPortalUrl(url, portalHosts(programFolder_))) {
        qCWarning(lcUpdater) << "installer refused, not a portal host:" << entry->url;
        platform::messageBox(this,
                             QStringLiteral("허용되지 않은 서버의 설치파일입니다.\n\n(서버: %1)")
                                 .arg(url.isValid() ? url.authority() : entry->url),
                             QStringLiteral("에러"), platform::MessageIcon::Critical);
        showStatus(UpdaterStatus::Ready);
        return;
    }
    auto download = std::make_unique<HttpDownload>();
    // Progress replaces the status text and keeps the button hidden.
    download->onProgress = [this](int percent) { showText(progressText(percent), false); };
    download->onEnded = [this](bool ok) {
        if (!ok) {
            // The status stays as it was; the user may close the dialog or try again.
            button_->show();
        }
    };
    // start reports its own failure once and does not call onEnded then, so the button is restored
    // here. download_ stays empty, and the next tick stops the watch.
    if (!download->start(url.toString(), entry->fileName, hooks_.downloadFolder)) {
        button_->show();
        return;
    }
    download_ = std::move(download);
}

void UpdaterDialog::onTimer(int id) {
    switch (id) {
        case kPageTimer:
            if (!pageLoaded_) {
                showStatus(UpdaterStatus::Connecting);
                return;
            }
            timers_.kill(kPageTimer);
            showStatus(UpdaterStatus::Ready);
            return;
        case kDownloadTimer:
            // No download, or one that ended without success (neither running nor done), stops the
            // watch; onEnded has already shown the button.
            if (!download_ || (!download_->isRunning() && !download_->isDone())) {
                timers_.kill(kDownloadTimer);
                return;
            }
            // A running download keeps the timer going; a done one is handed to downloadEnded
            // exactly once.
            if (download_->isDone()) {
                timers_.kill(kDownloadTimer);
                downloadEnded();
            }
            return;
        case kInstallerTimer:
            // Until the installer's window appears, the status keeps saying the installer is
            // starting. Once it appears, the player is told to quit and the dialog accepts, which
            // main turns into exit code 0.
            if (hooks_.installerWindowShown()) {
                timers_.kill(kInstallerTimer);
                hooks_.quitPlayer();
                accept();
                return;
            }
            showStatus(UpdaterStatus::Starting);
            return;
        default:
            return;
    }
}

void UpdaterDialog::downloadEnded() {
    // The path is copied first because download_ is destroyed on the next line.
    const QString path = download_->localPath();
    download_.reset();
    if (!hooks_.startInstaller(path)) {
        qCWarning(lcUpdater) << "installer did not start:" << path;
        platform::messageBox(
            this, QStringLiteral("설치파일을 실행할 수 없습니다.\n\n(경로: %1)").arg(path),
            QStringLiteral("에러"), platform::MessageIcon::Critical);
        showStatus(UpdaterStatus::Ready);
        return;
    }
    // Checked every second in the kInstallerTimer case.
    timers_.start(kInstallerTimer, 1000);
}

bool UpdaterDialog::event(QEvent* event) {
    // Every message event is consumed here, and only a WM_COMMAND whose low word is kButtonId
    // presses update; no message event reaches QDialog.
    if (event->type() == platform::MessageEvent::eventType()) {
        auto* message = static_cast<platform::MessageEvent*>(event);
        if (message->message.number == platform::WM_COMMAND &&
            platform::lowWord(message->message.wParam) == kButtonId) {
            pressUpdate();
            message->result = 1;
        }
        return true;
    }
    // The title is drawn in active or inactive colours, so the title band is repainted when
    // activation changes.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
        update(0, 0, width(), UpdaterFrame::kTitleHeight);
    }
    return QDialog::event(event);
}

void UpdaterDialog::paintEvent(QPaintEvent*) {
    // The frame is painted into an off-screen image and then copied to the window in one draw.
    QImage buffer(size(), QImage::Format_RGB32);
    {
        QPainter painter(&buffer);
        frame_->paint(painter, rect(), windowTitle(), isActiveWindow());
    }
    QPainter(this).drawImage(0, 0, buffer);
}

void UpdaterDialog::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A press on the close box only changes its image; closing happens on a release over the box.
    if (frame_->press(rect(), at)) {
        // The close box plus a 2-pixel margin is repainted.
        update(UpdaterFrame::closeBox(rect()).adjusted(-2, -2, 2, 2));
        return;
    }
    if (UpdaterFrame::dragBand(rect()).contains(at)) {
        dragging_ = true;
        // The offset between the cursor and the window's top-left keeps the grab point fixed
        // during the drag.
        dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    }
}

void UpdaterDialog::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        move(event->globalPosition().toPoint() - dragOffset_);
        return;
    }
    // Without a drag, moves only update the close box's hover state.
    if (frame_->move(rect(), event->position().toPoint())) {
        update(UpdaterFrame::closeBox(rect()).adjusted(-2, -2, 2, 2));
    }
}

void UpdaterDialog::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    bool closeClicked = false;
    if (frame_->release(rect(), event->position().toPoint(), closeClicked)) {
        update(UpdaterFrame::closeBox(rect()).adjusted(-2, -2, 2, 2));
    }
    // The close box ends the dialog with accept, the same result as a finished update.
    if (closeClicked) {
        accept();
    }
}

void UpdaterDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layoutControls();
}

// Accept, reject and the close box all pass here. The timers stop first so no tick reaches a
// destroyed download, and resetting download_ aborts a running transfer.
void UpdaterDialog::done(int result) {
    timers_.killAll();
    download_.reset();
    QDialog::done(result);
}

}  // namespace zt::update
