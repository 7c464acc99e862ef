/*
 * Builds a modal login form and reads both fields back once the dialog is accepted. The form shows
 * a message naming the host, or a fixed proxy label when proxy is set, a user field and a masked
 * password field. ask wraps construction, exec and the read into one call.
 */
#include "updater/credentials_prompt.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zt::update {

// The line edits are created with the dialog as parent, so Qt deletes them with it.
CredentialsPrompt::CredentialsPrompt(QWidget* parent, const QString& host, bool proxy)
    : QDialog(parent), user_(new QLineEdit(this)), password_(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("사용자 확인"));
    password_->setEchoMode(QLineEdit::Password);
    auto* layout = new QFormLayout(this);
    const QString what = proxy ? QStringLiteral("프록시 서버") : host;
    layout->addRow(new QLabel(
        QStringLiteral("%1에 접속하려면 사용자 이름과 암호가 필요합니다.").arg(what), this));
    layout->addRow(QStringLiteral("사용자 이름"), user_);
    layout->addRow(QStringLiteral("암호"), password_);
    auto* buttons = new QDialogButtonBox(this);
    // The accept button is the default, so pressing Enter in either field submits the form.
    buttons->addButton(QStringLiteral("확인"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("취소"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(buttons);
}

Credentials CredentialsPrompt::credentials() const {
    return {user_->text(), password_->text()};
}

std::optional<Credentials> CredentialsPrompt::ask(QWidget* parent, const QString& host,
                                                  bool proxy) {
    CredentialsPrompt prompt(parent, host, proxy);
    // Cancelling and closing the window both give a result other than Accepted, and the caller
    // then gets nullopt.
    if (prompt.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return prompt.credentials();
}

}  // namespace zt::update
