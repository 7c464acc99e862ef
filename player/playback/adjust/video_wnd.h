// Configuration page "Video" of the "영상" category: six picture sliders (VIDEO I1..I6) with their
// value labels and the switch "영상조정 사용하기". While a local video plays, every change reaches
// its picture at once; without one the page shows the stored values with its controls disabled.
// Closing the page (destroying it) writes COMMON/VIDEO and I1..I6, stores them into PlayerSettings
// and leaves the pane with them for every media opened later.
#pragma once

#include <QWidget>
#include <array>

#include "player/core/player_settings.h"
#include "player/playback/media_adjustments.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;

namespace zt {

class SettingsStore;
class VideoPane;

class VideoWnd : public QWidget {
    Q_OBJECT
  public:
    static constexpr size_t kSliderCount = 6;

    // `store`, `settings` and `pane` outlive the page.
    VideoWnd(const SettingsStore& store, PlayerSettings& settings, VideoPane& pane,
             QWidget* parent = nullptr);
    ~VideoWnd() override;  // closing the page: save()

    // "기본값복원" and the dialog's "초기화": every slider to its default.
    void restoreDefaults();
    // What closing does: COMMON/VIDEO, VIDEO I1..I6, PlayerSettings and the pane's state.
    void save();

    // "%s(%d)" of the label and value; the gamma "%s(%.2f)" of value x 0.01.
    static QString valueText(size_t slider, int value);

    bool controlsEnabled() const { return active_; }
    QSlider* slider(size_t index) const { return sliders_[index]; }
    QLabel* valueLabel(size_t index) const { return labels_[index]; }
    QCheckBox* enableBox() const { return enable_; }
    QPushButton* defaultsButton() const { return defaults_; }
    QLabel* playingNote() const { return playingNote_; }

  private:
    void buildControls();
    void showValues(const PictureValues& values);
    PictureValues shownValues() const;
    void pushToPane();

    const SettingsStore& store_;
    PlayerSettings& settings_;
    VideoPane& pane_;
    bool active_ = false;  // a local video with picture adjustments plays: controls enabled
    std::array<QSlider*, kSliderCount> sliders_{};
    std::array<QLabel*, kSliderCount> labels_{};
    QCheckBox* enable_ = nullptr;
    QPushButton* defaults_ = nullptr;
    QLabel* playingNote_ = nullptr;
};

}  // namespace zt
