// Configuration page "서버설정": portal site, user id, play section, password and the caption
// language of remote lectures. The user id is written on every edit and the language on its
// checkbox (and into PlayerSettings at once); the rest is written by "저장" and takes effect
// after a restart, as the message that follows says.
#pragma once

#include <QWidget>

#include "player/core/player_settings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace zt {

class SettingsStore;

class ConfigPage4Wnd : public QWidget {
    Q_OBJECT
  public:
    ConfigPage4Wnd(const SettingsStore& store, PlayerSettings& settings, QWidget* parent = nullptr);

    void reload();

    QComboBox* siteCombo() const { return site_; }  // item data: the "SITE%d" index
    QLineEdit* userIdEdit() const { return userId_; }
    QLineEdit* playSectionEdit() const { return playSection_; }
    QCheckBox* passwordFlagBox() const { return passwordFlag_; }  // hidden
    QLineEdit* passwordEdit() const { return password_; }         // hidden with its flag
    QCheckBox* languageBox() const { return language_; }
    QPushButton* saveButton() const { return save_; }

  signals:
    void captionLanguageChanged(int language);

  private:
    void saveServerSettings();

    const SettingsStore& store_;
    PlayerSettings& settings_;
    QComboBox* site_;
    QLineEdit* userId_;
    QLineEdit* password_;
    QCheckBox* passwordFlag_;
    QLineEdit* playSection_;
    QCheckBox* language_;
    QPushButton* save_;
};

}  // namespace zt
