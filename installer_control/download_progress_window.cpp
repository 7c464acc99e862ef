/*
 * A fixed-size dialog with one centred status line above a centred cancel button. setPercent
 * rewrites the line, and reject both closes the dialog and runs onCancel, clearing it first so the
 * callback runs at most once.
 */
#include "installer_control/download_progress_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zt::finder {

DownloadProgressWindow::DownloadProgressWindow(QWidget* parent)
    : QDialog(parent),
      text_(new QLabel(QStringLiteral("다운로드중"), this)),
      cancel_(new QPushButton(QStringLiteral("취소"), this)) {
    setWindowTitle(QStringLiteral("다운로드"));
    setFont(QFont(QStringLiteral("굴림"), 9));
    setFixedSize(280, 96);
    text_->setAlignment(Qt::AlignCenter);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    // The button goes through reject, the same override QDialog uses for Escape and the close box,
    // so every way of closing reaches onCancel.
    connect(cancel_, &QPushButton::clicked, this, &DownloadProgressWindow::reject);
}

void DownloadProgressWindow::setPercent(int percent) {
    // For 42 the line reads "파일수신중 42 / 100%".
    text_->setText(QStringLiteral("파일수신중 %1 / %2%").arg(percent).arg(100));
}

QString DownloadProgressWindow::text() const {
    return text_->text();
}

void DownloadProgressWindow::reject() {
    QDialog::reject();
    // std::exchange empties onCancel before the call, so a second reject finds nothing to run.
    if (auto cancel = std::exchange(onCancel, nullptr)) {
        cancel();
    }
}

}  // namespace zt::finder
