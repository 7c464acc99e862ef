// The installer's window, "진타로(ZINTARO) - InstallShield Wizard": welcome, the folder to
// install into, the installation with its progress, and the end with the offer to start the
// player. With `autoAdvance` the pages go on by themselves (unattended runs, tests); the
// window still shows, as whoever waits for it expects.
#pragma once

#include <QWizard>

#include "setup_payload.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace setup {

inline constexpr const char* kWizardTitle = "진타로(ZINTARO) - InstallShield Wizard";

struct SetupOptions {
    QString target;            // preset folder; empty: defaultInstallFolder()
    bool autoAdvance = false;  // go through the pages without the user
    bool launchPlayer = true;  // the end page's "start the player" box, checked or not
    int autoStepMs = 700;      // time each page shows when advancing by itself
};

class SetupWizard : public QWizard {
  public:
    SetupWizard(const Payload& payload, const SetupOptions& options, QWidget* parent = nullptr);

    // Whether the installation finished; its error otherwise.
    bool installed() const { return installed_; }
    const QString& error() const { return error_; }
    QString targetFolder() const;

    void done(int result) override;

  protected:
    void initializePage(int id) override;
    bool validateCurrentPage() override;

  private:
    enum PageId { Welcome, Folder, Install, Finish };

    QWizardPage* welcomePage();
    QWizardPage* folderPage();
    QWizardPage* installPage();
    QWizardPage* finishPage();
    void runInstallation();
    void advanceLater();

    const Payload& payload_;
    SetupOptions setupOptions_;
    QLineEdit* folder_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* installStatus_ = nullptr;
    QCheckBox* launch_ = nullptr;
    QLabel* finishText_ = nullptr;
    bool installed_ = false;
    QString error_;
};

}  // namespace setup
