/*
 * Builds the server page with the password row and its flag hidden, then fills it through reload,
 * which lists the store's sites with each site's index as item data. Edits reach the store through
 * three paths. A lambda writes the user id on each edit. A lambda on the language checkbox writes
 * it, updates PlayerSettings and emits the new value. saveServerSettings runs behind the save
 * button. Only the language reaches PlayerSettings from this page.
 */
#include "player/config/config_page4_wnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/message_box.h"
#include "player/config/config_widgets.h"
#include "player/core/settings_store.h"

namespace zt {

namespace {

const char* const kRestartNotice =
    "서버설정 변경 적용은 진타로(ZINTARO)을 재시작해야 적용이 됩니다.";

}  // namespace

ConfigPage4Wnd::ConfigPage4Wnd(const SettingsStore& store, PlayerSettings& settings,
                               QWidget* parent)
    : QWidget(parent),
      store_(store),
      settings_(settings),
      site_(new QComboBox(this)),
      userId_(new QLineEdit(this)),
      password_(new QLineEdit(this)),
      passwordFlag_(new QCheckBox(QStringLiteral("비밀번호 저장"), this)),
      playSection_(new QLineEdit(this)),
      language_(new QCheckBox(QStringLiteral("원격강의를 영어자막으로 시작"), this)),
      save_(new QPushButton(QStringLiteral("저장"), this)) {
    password_->setEchoMode(QLineEdit::Password);
    // Remembering the password is not offered; the flag stays as stored.
    passwordFlag_->hide();
    password_->hide();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("서버"), site_);
    form->addRow(QStringLiteral("아이디"), userId_);
    form->addRow(QStringLiteral("섹션"), playSection_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(passwordFlag_);
    layout->addWidget(password_);
    layout->addWidget(language_);
    layout->addWidget(save_, 0, Qt::AlignRight);
    layout->addStretch();

    // textEdited fires only for typing, so setText in reload writes nothing back.
    connect(userId_, &QLineEdit::textEdited, this, [this](const QString& text) {
        store_.writeText(SettingId::UserId, text.toStdString());
    });
    connect(language_, &QCheckBox::clicked, this, [this](bool checked) {
        store_.writeInt(SettingId::Language, checked ? 1 : 0);
        settings_.captionLanguage = checked ? 1 : 0;
        emit captionLanguageChanged(settings_.captionLanguage);
    });
    connect(save_, &QPushButton::clicked, this, &ConfigPage4Wnd::saveServerSettings);
    reload();
}

void ConfigPage4Wnd::reload() {
    {
        const QSignalBlocker blocker(site_);
        site_->clear();
        for (const auto& site : store_.sites()) {
            site_->addItem(QString::fromStdString(site.host), site.index);
        }
        // -1 (nothing selected) when SETPOS names an empty or missing key.
        site_->setCurrentIndex(site_->findData(store_.readShownInt(SettingId::SitePosition)));
    }
    userId_->setText(QString::fromStdString(store_.readShownText(SettingId::UserId)));
    passwordFlag_->setChecked(store_.readShownInt(SettingId::PasswordFlag) != 0);
    password_->setText(QString::fromStdString(store_.readShownText(SettingId::Password)));
    playSection_->setText(QString::fromStdString(store_.readShownText(SettingId::PlaySection)));
    language_->setChecked(store_.readShownInt(SettingId::Language) != 0);
}

void ConfigPage4Wnd::saveServerSettings() {
    const bool remember = passwordFlag_->isChecked();
    store_.writeInt(SettingId::PasswordFlag, remember ? 1 : 0);
    // With the flag off an empty password is written, clearing any earlier one; the hidden flag
    // keeps its loaded value, so a save rewrites what was stored.
    store_.writeText(SettingId::Password, remember ? password_->text().toStdString() : "");
    // Every portal page path starts with the section: an empty one would break them all.
    const SettingKey& sectionKey = settingKey(SettingId::PlaySection);
    // Trimmed and cut to the key's byte limit at a character boundary; e.g. "  " trims to empty
    // and is replaced by the key's start default.
    std::string section = utf8Cut(playSection_->text().trimmed(), sectionKey.maxBytes);
    if (section.empty()) {
        section = sectionKey.startDefault;
    }
    store_.writeText(SettingId::PlaySection, section);
    // Shows what was actually written, e.g. the default after an empty entry.
    playSection_->setText(QString::fromStdString(section));
    // A site is written only when one is selected; with index -1 the stored position stays as it
    // was.
    if (site_->currentIndex() >= 0) {
        store_.writeInt(SettingId::SitePosition, site_->currentData().toInt());
    }
    // Shown after every save, whether or not a value changed.
    platform::messageBox(this, QString::fromUtf8(kRestartNotice), QStringLiteral("주의"),
                         platform::MessageIcon::Warning);
}

}  // namespace zt
