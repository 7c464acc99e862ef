// The login prompt shown when a server (or its proxy) answers 401 (407): user name and
// password, "확인" retries the request with them, "취소" gives up.
#pragma once

#include <QDialog>
#include <optional>

#include "updater/http_download.h"

class QLineEdit;

namespace zt::update {

class CredentialsPrompt : public QDialog {
  public:
    CredentialsPrompt(QWidget* parent, const QString& host, bool proxy);

    Credentials credentials() const;

    // Runs the prompt modally: the login, or nullopt when cancelled.
    static std::optional<Credentials> ask(QWidget* parent, const QString& host, bool proxy);

  private:
    QLineEdit* user_;
    QLineEdit* password_;
};

}  // namespace zt::update
