// "정보", the video-phone information page of the configuration dialog under "타루보": the agent
// server, the user's video-phone number and a hidden 070 number, none editable. A page that
// opens without a number first has one assigned from the portal.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;

namespace zt {

struct PhoneSettings;

class CamUserInfoPage : public QWidget {
  public:
    using Assign = std::function<std::optional<QString>()>;

    // `settings` outlives the page; `assign` runs when the number is empty.
    CamUserInfoPage(PhoneSettings& settings, const Assign& assign, QWidget* parent = nullptr);

    QLineEdit* agentField() const { return agent_; }
    QLineEdit* numberField() const { return number_; }
    QLineEdit* number070Field() const { return number070_; }

  private:
    QLineEdit* agent_;
    QLineEdit* number_;
    QLineEdit* number070_;  // hidden
};

}  // namespace zt
