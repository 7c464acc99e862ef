/*
 * Edits two font sections, the page title and the remote captions, each built by makeFontSet as a
 * group of font, size, colour and bold controls. A FontKeys record pairs each section with its
 * four setting ids and size list, so the same helpers show, read, store and write both sections.
 * save writes both sections as text and then calls publish. publish stores them into
 * PlayerSettings and emits remoteCaptionStyleChanged.
 */
#include "player/config/config_page3_wnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>
#include <span>

#include "player/config/colour_chooser.h"
#include "player/config/config_widgets.h"
#include "player/core/settings_store.h"

namespace zt {

namespace {

// Title sizes are small steps 1 to 7, against caption sizes 8 to 30; a stored value outside its
// list is added to the combo by fillNumberCombo.
constexpr int kTitleSizes[] = {1, 2, 3, 4, 5, 6, 7};  // HTML font sizes
constexpr int kCaptionSizes[] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 26, 28, 30};

struct FontKeys {
    SettingId font, size, colour, bold;
    std::span<const int> sizes;
};

constexpr FontKeys kTitleKeys{SettingId::TitleFont, SettingId::TitleSize, SettingId::TitleColor,
                              SettingId::TitleBold, kTitleSizes};
constexpr FontKeys kRemoteKeys{SettingId::RemoteCaptionFont, SettingId::RemoteCaptionSize,
                               SettingId::RemoteCaptionColor, SettingId::RemoteCaptionBold,
                               kCaptionSizes};

void showFontSet(const SettingsStore& store, const ConfigPage3Wnd::FontSet& set,
                 const FontKeys& keys) {
    fillFontCombo(set.font, QString::fromStdString(store.readShownText(keys.font)));
    fillNumberCombo(set.size, keys.sizes, store.readShownInt(keys.size));
    set.colour->setColour(QString::fromStdString(store.readShownText(keys.colour)));
    set.bold->setChecked(store.readShownInt(keys.bold) != 0);
}

struct FontValues {
    std::string font, size, colour, bold;
};

// Every field becomes a string, e.g. size 12 becomes "12" and bold becomes "1" or "0", so the same
// record feeds both the text writes and storeInSettings.
FontValues shownFontSet(const ConfigPage3Wnd::FontSet& set, const FontKeys& keys) {
    return {utf8Cut(set.font->currentText(), settingKey(keys.font).maxBytes),
            std::to_string(comboNumber(set.size)), set.colour->colour().toStdString(),
            set.bold->isChecked() ? "1" : "0"};
}

void storeFontSet(PlayerSettings& settings, const FontValues& v, const FontKeys& keys) {
    storeInSettings(settings, keys.font, v.font);
    storeInSettings(settings, keys.size, v.size);
    storeInSettings(settings, keys.colour, v.colour);
    storeInSettings(settings, keys.bold, v.bold);
}

void writeFontSet(const SettingsStore& store, const FontValues& v, const FontKeys& keys) {
    store.writeText(keys.font, v.font);
    // Size and bold are written as text too, in the decimal form that shownFontSet produced.
    store.writeText(keys.size, v.size);
    store.writeText(keys.colour, v.colour);
    store.writeText(keys.bold, v.bold);
}

}  // namespace

ConfigPage3Wnd::ConfigPage3Wnd(const SettingsStore& store, PlayerSettings& settings,
                               QWidget* parent)
    : QWidget(parent), store_(store), settings_(settings) {
    auto* layout = new QVBoxLayout(this);
    // Order matters: makeFontSet appends to the layout created just above, so title comes before
    // remote, and the stretch follows both.
    title_ = makeFontSet(QStringLiteral("제목 글꼴"));
    remote_ = makeFontSet(QStringLiteral("원격자막 글꼴"));
    layout->addStretch();
    reload();
}

ConfigPage3Wnd::FontSet ConfigPage3Wnd::makeFontSet(const QString& heading) {
    auto* group = new QGroupBox(heading, this);
    FontSet set{new QComboBox(group), new QComboBox(group), new ColourChooser(group),
                new QCheckBox(QStringLiteral("굵게"), group)};
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("글꼴"), set.font);
    form->addRow(QStringLiteral("크기"), set.size);
    form->addRow(QStringLiteral("색"), set.colour);
    form->addRow(QString(), set.bold);
    // layout() is the QVBoxLayout set in the constructor; makeFontSet must run after it exists.
    static_cast<QVBoxLayout*>(layout())->addWidget(group);

    connect(set.font, &QComboBox::activated, this, &ConfigPage3Wnd::save);
    connect(set.size, &QComboBox::activated, this, &ConfigPage3Wnd::save);
    connect(set.colour, &ColourChooser::colourChosen, this, &ConfigPage3Wnd::save);
    connect(set.bold, &QCheckBox::clicked, this, &ConfigPage3Wnd::save);
    return set;
}

void ConfigPage3Wnd::reload() {
    showFontSet(store_, title_, kTitleKeys);
    showFontSet(store_, remote_, kRemoteKeys);
}

void ConfigPage3Wnd::publish() {
    storeFontSet(settings_, shownFontSet(title_, kTitleKeys), kTitleKeys);
    storeFontSet(settings_, shownFontSet(remote_, kRemoteKeys), kRemoteKeys);
    // Emitted on every save and publish, even when only the title font changed.
    emit remoteCaptionStyleChanged();
}

void ConfigPage3Wnd::save() {
    writeFontSet(store_, shownFontSet(title_, kTitleKeys), kTitleKeys);
    writeFontSet(store_, shownFontSet(remote_, kRemoteKeys), kRemoteKeys);
    publish();
}

}  // namespace zt
