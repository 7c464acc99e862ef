// Configuration page "원격자막": the portal page title font (TCAPTION) and the remote caption
// font (MCAPTION). Every change writes all eight keys and stores them into PlayerSettings; they
// reach the portal with its next page request.
#pragma once

#include <QWidget>

#include "player/core/player_settings.h"
#include "player/core/settings_keys.h"

class QCheckBox;
class QComboBox;

namespace zt {

class ColourChooser;
class SettingsStore;

class ConfigPage3Wnd : public QWidget {
    Q_OBJECT
  public:
    ConfigPage3Wnd(const SettingsStore& store, PlayerSettings& settings, QWidget* parent = nullptr);

    void reload();
    void publish();  // the shown fonts into PlayerSettings, without writing

    // One font set: FONT, SIZE, COLOR, BOLD of one section.
    struct FontSet {
        QComboBox* font = nullptr;
        QComboBox* size = nullptr;
        ColourChooser* colour = nullptr;
        QCheckBox* bold = nullptr;
    };
    const FontSet& titleFont() const { return title_; }
    const FontSet& remoteCaptionFont() const { return remote_; }

  signals:
    // The remote caption style changed (a playing portal film gets it at once).
    void remoteCaptionStyleChanged();

  private:
    FontSet makeFontSet(const QString& heading);
    void save();

    const SettingsStore& store_;
    PlayerSettings& settings_;
    FontSet title_;
    FontSet remote_;
};

}  // namespace zt
