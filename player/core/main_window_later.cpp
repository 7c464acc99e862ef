// Places of the main window that later work fills: the portal play flows, captures and the
// phone notice. Until then each does the least that keeps the window sound: it says on the
// status line that it is not there yet.
#include "player/core/main_window.h"

namespace zt {

namespace {
const QString kSystem = QStringLiteral("시스템");
const QString kNotYet = QStringLiteral("준비 중인 기능입니다.");
}  // namespace

void MainWindow::playPortalChannel(const QString&) {
    showStatusMessage(kSystem, kNotYet);
}
void MainWindow::closeExtendedView() {
    extendedViewOpen_ = false;
}
intptr_t MainWindow::copyDataReceived(const platform::Message&) {
    return 0;
}
void MainWindow::captureScreen() {
    showStatusMessage(kSystem, kNotYet);
}
void MainWindow::showPhoneNotice() {
    showStatusMessage(kSystem, kNotYet);
}

}  // namespace zt
