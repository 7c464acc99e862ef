// Places of the main window that later work fills: the play list, the portal flows, captures
// and the phone notice. Until then each does the
// least that keeps the window sound: files go straight to the playback operations, the rest
// says on the status line that it is not there yet.
#include "player/core/main_window.h"

namespace zt {

namespace {
const QString kSystem = QStringLiteral("시스템");
const QString kNotYet = QStringLiteral("준비 중인 기능입니다.");
}  // namespace

void MainWindow::playListAddAndPlay(const QStringList& paths) {
    if (paths.isEmpty()) {
        return;
    }
    if (!playback_->openMedia(paths.first())) {
        showStatusMessage(QStringLiteral("에러"), paths.first());
    }
}

void MainWindow::playListAppend(const QStringList&) {
    showStatusMessage(kSystem, kNotYet);
}
void MainWindow::startRemoteRequest(const QString&) {}
void MainWindow::closeExtendedView() {
    extendedViewOpen_ = false;
}
void MainWindow::savePlayList() {}
intptr_t MainWindow::copyDataReceived(const platform::Message&) {
    return 0;
}
void MainWindow::playListPlay() {}
void MainWindow::mediaEnded() {}
void MainWindow::openMediaFiles() {
    showStatusMessage(kSystem, kNotYet);
}
void MainWindow::addMediaFiles() {
    showStatusMessage(kSystem, kNotYet);
}
void MainWindow::openListFile() {
    showStatusMessage(kSystem, kNotYet);
}
void MainWindow::nextEntry() {}
void MainWindow::previousEntry() {}
void MainWindow::captureScreen() {
    showStatusMessage(kSystem, kNotYet);
}
void MainWindow::showPhoneNotice() {
    showStatusMessage(kSystem, kNotYet);
}

}  // namespace zt
