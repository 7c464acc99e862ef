// Configuration page "일반자막": the style of local captions (NCAPTION). Every change writes all
// NCAPTION keys and stores the style into PlayerSettings; the media opened next uses it.
#pragma once

#include <QWidget>

#include "player/core/player_settings.h"

class QCheckBox;
class QComboBox;

namespace zt {

class ColourChooser;
class SettingsStore;

class ConfigPage2Wnd : public QWidget {
    Q_OBJECT
  public:
    ConfigPage2Wnd(const SettingsStore& store, PlayerSettings& settings, QWidget* parent = nullptr);

    void reload();
    void publish();  // the shown style into PlayerSettings, without writing

    QComboBox* methodCombo() const { return method_; }  // index = FILTER
    QComboBox* fontCombo() const { return font_; }
    QComboBox* sizeCombo() const { return size_; }
    QComboBox* shadowDepthCombo() const { return shadowDepth_; }
    QComboBox* outlineDepthCombo() const { return outlineDepth_; }
    QComboBox* lineGapCombo() const { return lineGap_; }
    ColourChooser* colourChooser() const { return color_; }
    ColourChooser* shadowColourChooser() const { return shadowColor_; }
    ColourChooser* outlineColourChooser() const { return outlineColor_; }
    QCheckBox* boldBox() const { return bold_; }

  private:
    StoredCaptionOptions shownStyle() const;
    void save();

    const SettingsStore& store_;
    PlayerSettings& settings_;
    QComboBox* method_;
    QComboBox* font_;
    QComboBox* size_;
    QComboBox* shadowDepth_;
    QComboBox* outlineDepth_;
    QComboBox* lineGap_;
    ColourChooser* color_;
    ColourChooser* shadowColor_;
    ColourChooser* outlineColor_;
    QCheckBox* bold_;
};

}  // namespace zt
