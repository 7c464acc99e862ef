// Configuration page "일반": the ten COMMON switches. Every change writes all ten keys and
// stores them into PlayerSettings at once.
#pragma once

#include <QWidget>
#include <array>

#include "player/core/player_settings.h"
#include "player/core/settings_keys.h"

class QCheckBox;

namespace zt {

class SettingsStore;

class ConfigPage1Wnd : public QWidget {
    Q_OBJECT
  public:
    static constexpr size_t kSwitchCount = 10;

    ConfigPage1Wnd(const SettingsStore& store, PlayerSettings& settings, QWidget* parent = nullptr);

    // Shows the stored values (page open and after a reset).
    void reload();
    // Stores the shown values into PlayerSettings without writing them (after a reset).
    void publish();

    // In the order of the page: ALLTOP, PLAYTOP, SHOWCAPTION, PLAYFULL, MULTIEXEC, LOADTRAY,
    // SHOWTIP, LISTREPEAT, LISTRANDOM (hidden), UPDATECHK.
    QCheckBox* switchBox(SettingId id) const;

  signals:
    void alwaysOnTopChanged(bool on);

  private:
    void save();

    const SettingsStore& store_;
    PlayerSettings& settings_;
    std::array<QCheckBox*, kSwitchCount> boxes_{};
};

}  // namespace zt
