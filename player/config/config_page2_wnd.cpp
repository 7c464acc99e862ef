/*
 * Shows and edits the local caption style: a display method, font, size, three colours, bold, two
 * depths and a line gap. reload fills each control from the store with its signals blocked. Any
 * user activation, colour choice or bold click runs save. save reads the whole shown style once
 * through shownStyle, writes every caption key and assigns the same style into PlayerSettings.
 * publish only does the assignment.
 */
#include "player/config/config_page2_wnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QSignalBlocker>

#include "player/config/colour_chooser.h"
#include "player/config/config_widgets.h"
#include "player/core/settings_store.h"

namespace zt {

namespace {

// Choice lists for the number combos; fillNumberCombo inserts a stored value that is not listed at
// its sorted place, e.g. a size of 13 lands between 12 and 14.
constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 36, 40, 48};
constexpr int kDepths[] = {0, 1, 2, 3, 4, 5};                                         // pixels
constexpr int kLineGaps[] = {100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200};  // percent

QString shownText(const SettingsStore& store, SettingId id) {
    return QString::fromStdString(store.readShownText(id));
}

}  // namespace

ConfigPage2Wnd::ConfigPage2Wnd(const SettingsStore& store, PlayerSettings& settings,
                               QWidget* parent)
    : QWidget(parent),
      store_(store),
      settings_(settings),
      method_(new QComboBox(this)),
      font_(new QComboBox(this)),
      size_(new QComboBox(this)),
      shadowDepth_(new QComboBox(this)),
      outlineDepth_(new QComboBox(this)),
      lineGap_(new QComboBox(this)),
      color_(new ColourChooser(this)),
      shadowColor_(new ColourChooser(this)),
      outlineColor_(new ColourChooser(this)),
      bold_(new QCheckBox(QStringLiteral("굵게"), this)) {
    method_->addItem(QStringLiteral("오버레이 자막표시"));
    method_->addItem(QStringLiteral("이미지자체 자막표시"));

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("표시방법"), method_);
    form->addRow(QStringLiteral("글꼴"), font_);
    form->addRow(QStringLiteral("크기"), size_);
    form->addRow(QStringLiteral("글자색"), color_);
    form->addRow(QString(), bold_);
    form->addRow(QStringLiteral("그림자색"), shadowColor_);
    form->addRow(QStringLiteral("그림자 두께"), shadowDepth_);
    form->addRow(QStringLiteral("테두리색"), outlineColor_);
    form->addRow(QStringLiteral("테두리 두께"), outlineDepth_);
    form->addRow(QStringLiteral("줄 간격(%)"), lineGap_);

    // activated fires only for user choices, so the programmatic fills in reload do not run save.
    for (QComboBox* combo : {method_, font_, size_, shadowDepth_, outlineDepth_, lineGap_}) {
        connect(combo, &QComboBox::activated, this, &ConfigPage2Wnd::save);
    }
    for (ColourChooser* chooser : {color_, shadowColor_, outlineColor_}) {
        connect(chooser, &ColourChooser::colourChosen, this, &ConfigPage2Wnd::save);
    }
    connect(bold_, &QCheckBox::clicked, this, &ConfigPage2Wnd::save);
    reload();
}

void ConfigPage2Wnd::reload() {
    {
        // Blocked like the combos that the helpers fill. Only a stored filter of exactly 1 selects
        // the second entry; any other value, e.g. 2, shows the first and is later saved as 0.
        const QSignalBlocker blocker(method_);
        method_->setCurrentIndex(store_.readShownInt(SettingId::CaptionFilter) == 1 ? 1 : 0);
    }
    fillFontCombo(font_, shownText(store_, SettingId::CaptionFont));
    fillNumberCombo(size_, kSizes, store_.readShownInt(SettingId::CaptionSize));
    fillNumberCombo(shadowDepth_, kDepths, store_.readShownInt(SettingId::CaptionShadowDepth));
    fillNumberCombo(outlineDepth_, kDepths, store_.readShownInt(SettingId::CaptionOutlineDepth));
    fillNumberCombo(lineGap_, kLineGaps, store_.readShownInt(SettingId::CaptionLineGap));
    color_->setColour(shownText(store_, SettingId::CaptionColor));
    shadowColor_->setColour(shownText(store_, SettingId::CaptionShadowColor));
    outlineColor_->setColour(shownText(store_, SettingId::CaptionOutlineColor));
    bold_->setChecked(store_.readShownInt(SettingId::CaptionBold) != 0);
}

StoredCaptionOptions ConfigPage2Wnd::shownStyle() const {
    StoredCaptionOptions style;
    style.filterMode = method_->currentIndex() == 1 ? 1 : 0;
    // The font name is cut to the key's byte limit at a character boundary, so the store and
    // PlayerSettings receive the same text.
    style.font = utf8Cut(font_->currentText(), settingKey(SettingId::CaptionFont).maxBytes);
    // comboNumber reads the item data, not the text; fillNumberCombo stores each int as the data.
    style.size = comboNumber(size_);
    style.color = color_->colour().toStdString();
    style.bold = bold_->isChecked() ? 1 : 0;
    style.shadowColor = shadowColor_->colour().toStdString();
    style.shadowDepth = comboNumber(shadowDepth_);
    style.outlineColor = outlineColor_->colour().toStdString();
    style.outlineDepth = comboNumber(outlineDepth_);
    style.lineGapPercent = comboNumber(lineGap_);
    return style;
}

// Unlike save, touches no setting key and emits nothing.
void ConfigPage2Wnd::publish() {
    settings_.captionStyle = shownStyle();
}

// Builds the style once and uses it for both the writes and PlayerSettings, so both receive the
// same values.
void ConfigPage2Wnd::save() {
    const StoredCaptionOptions s = shownStyle();
    store_.writeInt(SettingId::CaptionFilter, s.filterMode);
    store_.writeText(SettingId::CaptionFont, s.font);
    store_.writeInt(SettingId::CaptionSize, s.size);
    store_.writeText(SettingId::CaptionColor, s.color);
    store_.writeInt(SettingId::CaptionBold, s.bold);
    store_.writeText(SettingId::CaptionShadowColor, s.shadowColor);
    store_.writeInt(SettingId::CaptionShadowDepth, s.shadowDepth);
    store_.writeText(SettingId::CaptionOutlineColor, s.outlineColor);
    store_.writeInt(SettingId::CaptionOutlineDepth, s.outlineDepth);
    store_.writeInt(SettingId::CaptionLineGap, s.lineGapPercent);
    settings_.captionStyle = s;
}

}  // namespace zt
