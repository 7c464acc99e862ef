// Configuration page "Equlaizer" of the "소리" category: ten band sliders, the switch
// "이퀄라이저 사용하기" and the presets of "system/quarl.eq". While a local media with sound plays,
// every change reaches its equalizer at once; without one the page shows the stored state with
// its controls disabled. Closing the page (destroying it) writes the preset file, COMMON/EQ and
// PlayerSettings, and leaves the pane with that state for every media opened later.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "player/core/eq_preset_file.h"
#include "player/core/player_settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace zt {

class SettingsStore;
class VideoPane;

class EqWnd : public QWidget {
    Q_OBJECT
  public:
    // `store`, `settings` and `pane` outlive the page.
    EqWnd(const SettingsStore& store, PlayerSettings& settings, VideoPane& pane,
          QWidget* parent = nullptr);
    ~EqWnd() override;  // closing the page: save()

    // "기본값복원" and the dialog's "초기화": the built-in presets written again, reloaded and the
    // selected one applied.
    void restoreDefaults();
    // What closing does: the preset file, COMMON/EQ, PlayerSettings and the pane's state.
    void save();

    // Asks for the name of a new preset (the dialog "프리셋추가" unless replaced); nullopt when
    // cancelled.
    std::function<std::optional<QString>(QWidget* parent)> askPresetName;

    bool controlsEnabled() const { return active_; }
    QSlider* bandSlider(size_t band) const { return sliders_[band]; }
    QCheckBox* enableBox() const { return enable_; }
    QComboBox* presetCombo() const { return presetCombo_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* restoreButton() const { return restore_; }
    QPushButton* defaultsButton() const { return defaults_; }
    QLabel* playingNote() const { return playingNote_; }
    const std::vector<EqPreset>& presets() const { return presets_; }

  private:
    void buildControls();
    void loadPresets();
    void selectPreset(int index);
    void showBands(const EqBands& bands);
    EqBands shownBands() const;
    void onSliderMoved(size_t band, int position);
    void addPreset();
    void deletePreset();
    void restorePreset();
    void pushToPane();

    const SettingsStore& store_;
    PlayerSettings& settings_;
    VideoPane& pane_;
    EqPresetFile file_;
    bool active_ = false;            // a local media with an equalizer plays: controls enabled
    std::vector<EqPreset> presets_;  // one per combo entry, in combo order
    std::array<QSlider*, kEqBandCount> sliders_{};
    QCheckBox* enable_ = nullptr;
    QComboBox* presetCombo_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* restore_ = nullptr;
    QPushButton* defaults_ = nullptr;
    QLabel* playingNote_ = nullptr;
};

}  // namespace zt
