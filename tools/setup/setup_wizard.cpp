/*
 * Runs the installer's pages in order: welcome, folder, installation and finish. The folder page
 * is the commit page, so its button starts the install with no way back, and validateCurrentPage
 * refuses a relative folder first. Entering the install page queues runInstallation, which copies
 * the payload through Installation while pumping events for the progress bar, then unlocks the
 * page through InstallPage. done starts the player on acceptance after a successful install.
 * payload_ is a reference, so the Payload must outlive the wizard.
 */
#include "setup_wizard.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "installation.h"
#include "platform/launch.h"
#include "platform/message_box.h"

namespace setup {

namespace {

// Keeps the page's forward button disabled until setFinished(true); emitting completeChanged makes
// QWizard ask isComplete again and refresh its buttons.
class InstallPage : public QWizardPage {
  public:
    using QWizardPage::QWizardPage;
    bool isComplete() const override { return finished; }
    void setFinished(bool value) {
        finished = value;
        emit completeChanged();
    }
    bool finished = false;
};

}  // namespace

SetupWizard::SetupWizard(const Payload& payload, const SetupOptions& options, QWidget* parent)
    : QWizard(parent), payload_(payload), setupOptions_(options) {
    setWindowTitle(QString::fromUtf8(kWizardTitle));
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnLastPage, true);
    setOption(QWizard::NoCancelButtonOnLastPage, true);
    setButtonText(QWizard::NextButton, QStringLiteral("다음 >"));
    setButtonText(QWizard::BackButton, QStringLiteral("< 뒤로"));
    setButtonText(QWizard::CancelButton, QStringLiteral("취소"));
    setButtonText(QWizard::FinishButton, QStringLiteral("마침"));
    setButtonText(QWizard::CommitButton, QStringLiteral("설치"));
    setPage(Welcome, welcomePage());
    setPage(Folder, folderPage());
    setPage(Install, installPage());
    setPage(Finish, finishPage());
    resize(520, 380);
    // Every page change except to Install schedules a step. The install page is advanced by
    // runInstallation instead, because its button stays disabled until the copy ends.
    if (setupOptions_.autoAdvance) {
        // The install page goes on by itself when its work is done.
        connect(this, &QWizard::currentIdChanged, this, [this](int id) {
            if (id != Install) {
                advanceLater();
            }
        });
    }
}

QWizardPage* SetupWizard::welcomePage() {
    auto* page = new QWizardPage(this);
    page->setTitle(QStringLiteral("진타로(ZINTARO) 설치를 시작합니다"));
    auto* text = new QLabel(
        QStringLiteral("진타로(ZINTARO) %1 버전을 이 컴퓨터에 설치합니다.\n\n"
                       "실행 중인 진타로는 설치가 시작되면 종료됩니다. 계속하려면 [다음]을 "
                       "누르십시오.")
            .arg(payload_.version),
        page);
    text->setWordWrap(true);
    (new QVBoxLayout(page))->addWidget(text);
    return page;
}

QWizardPage* SetupWizard::folderPage() {
    auto* page = new QWizardPage(this);
    page->setTitle(QStringLiteral("설치 폴더 선택"));
    page->setSubTitle(QStringLiteral("진타로를 설치할 폴더를 고르십시오."));
    page->setCommitPage(true);  // once the copying starts there is no way back
    folder_ = new QLineEdit(
        setupOptions_.target.isEmpty() ? defaultInstallFolder() : setupOptions_.target, page);
    folder_->setObjectName(QStringLiteral("folder"));
    auto* browse = new QPushButton(QStringLiteral("찾아보기..."), page);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getExistingDirectory(
            this, QStringLiteral("설치 폴더 선택"), folder_->text());
        if (!chosen.isEmpty()) {
            folder_->setText(chosen);
        }
    });
    auto* row = new QHBoxLayout;
    row->addWidget(folder_, 1);
    row->addWidget(browse);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("설치 폴더:"), page));
    layout->addLayout(row);
    layout->addStretch(1);
    return page;
}

QWizardPage* SetupWizard::installPage() {
    auto* page = new InstallPage(this);
    page->setTitle(QStringLiteral("설치 중"));
    progress_ = new QProgressBar(page);
    installStatus_ = new QLabel(page);
    installStatus_->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(installStatus_);
    layout->addWidget(progress_);
    layout->addStretch(1);
    return page;
}

QWizardPage* SetupWizard::finishPage() {
    auto* page = new QWizardPage(this);
    page->setTitle(QStringLiteral("설치 완료"));
    finishText_ = new QLabel(page);
    finishText_->setWordWrap(true);
    launch_ = new QCheckBox(QStringLiteral("진타로(ZINTARO) 실행"), page);
    launch_->setChecked(setupOptions_.launchPlayer);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(finishText_);
    layout->addWidget(launch_);
    layout->addStretch(1);
    return page;
}

QString SetupWizard::targetFolder() const {
    return folder_->text().trimmed();
}

bool SetupWizard::validateCurrentPage() {
    // Only the folder page is checked: a relative entry such as "zintaro" shows a warning and
    // keeps the page, before the commit button can start copying.
    if (currentId() == Folder && !QDir::isAbsolutePath(targetFolder())) {
        platform::messageBox(this, QStringLiteral("설치 폴더를 전체 경로로 입력하십시오."),
                             QStringLiteral("오류"), platform::MessageIcon::Warning);
        return false;
    }
    return QWizard::validateCurrentPage();
}

void SetupWizard::initializePage(int id) {
    QWizard::initializePage(id);
    if (id == Install) {
        // A zero timeout lets the install page show before the blocking copy begins.
        QTimer::singleShot(0, this, &SetupWizard::runInstallation);
        return;
    }
    if (id == Finish) {
        // Set on entering the finish page, from the same folder text the install used; the folder
        // page cannot be reached again after the commit.
        finishText_->setText(QStringLiteral("진타로(ZINTARO) %1 버전을 %2에 설치했습니다.")
                                 .arg(payload_.version, targetFolder()));
    }
}

void SetupWizard::runInstallation() {
    const Installation installation(payload_, targetFolder());
    installStatus_->setText(QStringLiteral("%1에 파일을 복사하는 중입니다...").arg(targetFolder()));
    // At least 1, so an empty payload gives a 0..1 range rather than 0..0, which QProgressBar
    // shows as a busy indicator.
    progress_->setRange(0, std::max(1, installation.fileCount()));
    QString warning;
    installed_ = installation.run(
        [this](int done, int) {
            progress_->setValue(done);
            // Keeps the window painting during the synchronous copy while dropping clicks and
            // keys, so the wizard cannot be driven mid-install.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        },
        error_, &warning);
    auto* page = static_cast<InstallPage*>(this->page(Install));
    if (!installed_) {
        installStatus_->setText(QStringLiteral("설치하지 못했습니다.\n%1").arg(error_));
        platform::messageBox(this, QStringLiteral("설치하지 못했습니다.\n\n%1").arg(error_),
                             QStringLiteral("오류"), platform::MessageIcon::Critical);
        // Unattended runs close as rejected on failure. Otherwise the page stays incomplete,
        // leaving only Cancel.
        if (setupOptions_.autoAdvance) {
            reject();
        }
        return;
    }
    // A warning does not fail the install; it only extends the status text.
    installStatus_->setText(warning.isEmpty()
                                ? QStringLiteral("설치가 끝났습니다.")
                                : QStringLiteral("설치가 끝났습니다. 웹 페이지 연결은 등록하지 "
                                                 "못했습니다.\n(%1)")
                                      .arg(warning));
    page->setFinished(true);
    if (setupOptions_.autoAdvance) {
        advanceLater();
    }
}

void SetupWizard::advanceLater() {
    QTimer::singleShot(setupOptions_.autoStepMs, this, [this] {
        // The state is checked when the timer fires, not when it is scheduled. On the finish page
        // the step accepts. If neither Next nor Commit is enabled, the step is dropped and not
        // retried.
        if (currentId() == Finish) {
            accept();
        } else if (button(QWizard::NextButton)->isEnabled() ||
                   button(QWizard::CommitButton)->isEnabled()) {
            next();
        }
    });
}

void SetupWizard::done(int result) {
    // The player starts only on acceptance after a successful install with the box ticked. The
    // working directory is switched to the install target first, so the player starts there.
    if (result == QDialog::Accepted && installed_ && launch_->isChecked()) {
        // A fresh Installation built from the same payload and folder supplies the target and
        // player paths.
        const Installation installation(payload_, targetFolder());
        QDir::setCurrent(installation.target());
        platform::startProgram(installation.playerPath());
    }
    QWizard::done(result);
}

}  // namespace setup
