/*
 * Builds a read-only form of the agent server and the video-phone number, plus a hidden 070 field.
 * Before showing the number, the constructor may store a newly assigned one in the settings.
 */
#include "player/phone/cam_user_info_page.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "player/phone/phone_settings.h"

namespace zt {

CamUserInfoPage::CamUserInfoPage(PhoneSettings& settings, const Assign& assign, QWidget* parent)
    : QWidget(parent),
      agent_(new QLineEdit(this)),
      number_(new QLineEdit(this)),
      number070_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("CamUserInfoPage"));
    for (QLineEdit* field : {agent_, number_, number070_}) {
        field->setReadOnly(true);
    }
    number070_->hide();

    // An empty agent address leaves the field blank.
    if (!settings.agentAddress.isEmpty()) {
        agent_->setText(settings.agentAddress);
    }
    // assign runs only for an empty number and a set callback. A result is written into settings,
    // so it outlives the page; an empty optional leaves the number blank.
    if (settings.taluvoNumber.isEmpty() && assign) {
        if (const auto number = assign()) {
            settings.taluvoNumber = *number;
        }
    }
    number_->setText(settings.taluvoNumber);
    number070_->setText(settings.taluvo070);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("중계 서버"), agent_);
    form->addRow(QStringLiteral("화상통신 번호"), number_);
    auto* note =
        new QLabel(QStringLiteral("화상통신 번호는 진타로가 드리는 가상 번호입니다.\n"
                                  "로그인한 뒤 환경설정을 열면 번호가 자동으로 배정됩니다."),
                   this);
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    // The hidden 070 field is still placed in the layout.
    layout->addWidget(number070_);
    layout->addStretch(1);
}

}  // namespace zt
