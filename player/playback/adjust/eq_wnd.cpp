/*
 * Builds the equalizer page and keeps three views of the band state in step. The sliders show it,
 * presets_ mirrors the combo box entry by entry, and pushToPane sends the switch and slider
 * positions to the pane on each change. Programmatic updates to the combo and sliders run under
 * signal blockers, so only user actions reach selectPreset and onSliderMoved. save writes the
 * preset file, the stored switch and PlayerSettings, and the destructor calls it.
 */
#include "player/playback/adjust/eq_wnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "platform/message_box.h"
#include "platform/text.h"
#include "player/core/settings_store.h"
#include "player/playback/video_pane.h"

namespace zt {

namespace {

constexpr const char* kBandLabels[kEqBandCount] = {"60", "170", "310", "600", "1K",
                                                   "3K", "6K",  "12K", "14K", "16K"};

// The dialog "프리셋추가": the typed name, or nullopt when cancelled.
std::optional<QString> askNameInDialog(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("프리셋추가"));
    // Widgets parented to the stack-allocated dialog are deleted with it, so the edit's text must
    // be read before this function returns.
    auto* edit = new QLineEdit(&dialog);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("추가"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("취소"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("추가할 프리셋명을 입력하세요"), &dialog));
    layout->addWidget(edit);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return edit->text();
}

}  // namespace

EqWnd::EqWnd(const SettingsStore& store, PlayerSettings& settings, VideoPane& pane, QWidget* parent)
    : QWidget(parent),
      askPresetName(askNameInDialog),
      store_(store),
      settings_(settings),
      pane_(pane),
      file_(store.programFolder()) {
    // Controls are live only when a media is loaded, has a player and that player adjusts sound.
    // active_ is set here only and is not recomputed while the page is open.
    active_ = pane_.loaded() && pane_.player() && pane_.player()->adjustsSound();
    buildControls();
    // The switch is set before loadPresets so that the pushToPane inside selectPreset already
    // sends the stored on/off state.
    enable_->setChecked(store_.readInt(SettingId::Equalizer) != 0);
    loadPresets();
    for (QWidget* control : std::initializer_list<QWidget*>{enable_, presetCombo_, add_, delete_,
                                                            restore_, defaults_}) {
        control->setEnabled(active_);
    }
    for (QSlider* slider : sliders_) {
        slider->setEnabled(active_);
    }
    playingNote_->setVisible(!active_);
    // Pushed again because a failed load or an out-of-range stored selection returns without
    // pushing.
    pushToPane();
}

EqWnd::~EqWnd() {
    save();
}

void EqWnd::buildControls() {
    enable_ = new QCheckBox(QStringLiteral("이퀄라이저 사용하기"), this);
    presetCombo_ = new QComboBox(this);
    add_ = new QPushButton(QStringLiteral("추가"), this);
    delete_ = new QPushButton(QStringLiteral("삭제"), this);
    restore_ = new QPushButton(QStringLiteral("복원"), this);
    defaults_ = new QPushButton(QStringLiteral("기본값복원"), this);
    auto* top = new QHBoxLayout;
    top->addWidget(enable_);
    top->addStretch();
    top->addWidget(presetCombo_, 1);
    for (QPushButton* button : {add_, delete_, restore_, defaults_}) {
        top->addWidget(button);
    }

    // The scale on the left, then one column per band: slider over its label. The top of a
    // slider is position 0 (+12 dB).
    auto* bands = new QGridLayout;
    bands->addWidget(new QLabel(QStringLiteral("+12db"), this), 0, 0, Qt::AlignTop);
    bands->addWidget(new QLabel(QStringLiteral("-12db"), this), 0, 0, Qt::AlignBottom);
    for (size_t i = 0; i < kEqBandCount; ++i) {
        auto* slider = new QSlider(Qt::Vertical, this);
        // Positions run from 0 to kEqMaxPosition. Inverting both appearance and controls puts 0 at
        // the top, matching the +12db label, and makes keys and wheel move the handle the way it
        // is drawn.
        slider->setRange(0, kEqMaxPosition);
        slider->setInvertedAppearance(true);
        slider->setInvertedControls(true);
        slider->setMinimumHeight(120);
        connect(slider, &QSlider::valueChanged, this,
                [this, i](int position) { onSliderMoved(i, position); });
        sliders_[i] = slider;
        bands->addWidget(slider, 0, int(i) + 1, Qt::AlignHCenter);
        bands->addWidget(new QLabel(QString::fromLatin1(kBandLabels[i]), this), 1, int(i) + 1,
                         Qt::AlignHCenter);
    }

    playingNote_ =
        new QLabel(QStringLiteral("* 이퀄라이저 제어는 영상 플레이 중에 가능합니다."), this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bands, 1);
    layout->addWidget(playingNote_);
    layout->addWidget(new QLabel(
        QStringLiteral("* 이퀄라이저는 로컬 영상(AVI,MP3계열)에만 적용됩니다.(원격영상 X)"), this));

    // Only user interaction emits clicked and activated, so the setChecked and setCurrentIndex
    // calls made by code do not trigger these handlers.
    connect(enable_, &QCheckBox::clicked, this, [this] { pushToPane(); });
    connect(presetCombo_, &QComboBox::activated, this, [this](int index) { selectPreset(index); });
    connect(add_, &QPushButton::clicked, this, [this] { addPreset(); });
    connect(delete_, &QPushButton::clicked, this, [this] { deletePreset(); });
    connect(restore_, &QPushButton::clicked, this, [this] { restorePreset(); });
    connect(defaults_, &QPushButton::clicked, this, [this] { restoreDefaults(); });
}

// The preset file into the combo box, the stored selection shown. Without a readable file the
// sliders show the bands kept in PlayerSettings.
void EqWnd::loadPresets() {
    // Keeps the combo's signals quiet while it is emptied and refilled.
    const QSignalBlocker blocker(presetCombo_);
    presetCombo_->clear();
    presets_.clear();
    const std::optional<EqPresetList> list = file_.load();
    if (!list) {
        platform::messageBox(this, QStringLiteral("이퀄라이저 프리셋을 로드할 수 없습니다."),
                             QStringLiteral("에러"), platform::MessageIcon::Critical);
        showBands(settings_.equalizerBands);
        return;
    }
    presets_ = list->presets;
    for (const EqPreset& preset : presets_) {
        presetCombo_->addItem(QString::fromStdString(preset.name));
    }
    // selectPreset ignores an out-of-range stored index, so the sliders then keep their previous
    // positions.
    selectPreset(list->selected);
}

void EqWnd::selectPreset(int index) {
    if (index < 0 || size_t(index) >= presets_.size()) {
        return;
    }
    {
        const QSignalBlocker blocker(presetCombo_);
        presetCombo_->setCurrentIndex(index);
    }
    // Shown before pushing, because pushToPane reads the slider positions, not presets_.
    showBands(presets_[size_t(index)].bands);
    pushToPane();
}

void EqWnd::showBands(const EqBands& bands) {
    for (size_t i = 0; i < kEqBandCount; ++i) {
        // Blocked while set, so onSliderMoved does not write these values back into the selected
        // preset.
        const QSignalBlocker blocker(sliders_[i]);
        sliders_[i]->setValue(bands[i]);
    }
}

EqBands EqWnd::shownBands() const {
    EqBands bands{};
    for (size_t i = 0; i < kEqBandCount; ++i) {
        bands[i] = sliders_[i]->value();
    }
    return bands;
}

// A moved slider is kept in the selected preset and heard at once.
void EqWnd::onSliderMoved(size_t band, int position) {
    // With no selection (index -1), the move still reaches the pane but is kept in no preset.
    const int index = presetCombo_->currentIndex();
    if (index >= 0 && size_t(index) < presets_.size()) {
        presets_[size_t(index)].bands[band] = position;
    }
    pushToPane();
}

void EqWnd::addPreset() {
    const std::optional<QString> typed = askPresetName ? askPresetName(this) : std::nullopt;
    const QString name = typed ? typed->trimmed() : QString();
    if (name.isEmpty()) {
        return;
    }
    // The name as it will be stored (at most 255 bytes), so the list shows what the file keeps.
    const std::string stored(
        platform::truncateUtf8(name.toStdString(), EqPresetFile::kNameBytes - 1));
    // The new preset starts from the current slider positions and is appended at the same index in
    // presets_ and in the combo, then selected.
    presets_.push_back({stored, shownBands()});
    presetCombo_->addItem(QString::fromStdString(stored));
    selectPreset(int(presets_.size()) - 1);
}

void EqWnd::deletePreset() {
    const int index = presetCombo_->currentIndex();
    if (index < 0) {
        return;
    }
    // Refusing index 0 means the first entry of a loaded list is never removed.
    if (index == 0) {
        platform::messageBox(this, QStringLiteral("[기본] 설정 값은 삭제할 수 없습니다."),
                             QStringLiteral("확인"), platform::MessageIcon::Critical);
        return;
    }
    // presets_ and the combo drop the same index. The entry before it, index - 1 (at least 0
    // here), is then selected and applied.
    presets_.erase(presets_.begin() + index);
    {
        const QSignalBlocker blocker(presetCombo_);
        presetCombo_->removeItem(index);
    }
    selectPreset(index - 1);
}

// A built-in preset gets its shipped bands back; a preset the user made stays as it is.
void EqWnd::restorePreset() {
    const int index = presetCombo_->currentIndex();
    if (index < 0) {
        return;
    }
    // After a failed load the combo is empty and currentIndex is -1, so the check above is what
    // keeps this index inside presets_.
    EqPreset& preset = presets_[size_t(index)];
    const std::optional<EqBands> shipped = EqPresetFile::builtInBands(preset.name);
    if (!shipped) {
        return;
    }
    preset.bands = *shipped;
    selectPreset(index);
}

void EqWnd::restoreDefaults() {
    // The file is rewritten before the reload, so presets_ and the combo are rebuilt from it and
    // unsaved edits to presets_ are dropped.
    file_.restoreBuiltIns();
    loadPresets();
}

void EqWnd::pushToPane() {
    // Starts from the pane's current adjustments, so only the equalizer fields change.
    MediaAdjustments adjustments = pane_.adjustments();
    adjustments.equalizerOn = enable_->isChecked();
    adjustments.bands = shownBands();
    pane_.setAdjustments(adjustments);
}

void EqWnd::save() {
    const int index = presetCombo_->currentIndex();
    // With no presets (a failed load) or no selection, the preset file and PlayerSettings' bands
    // are left as they were. The switch is written either way.
    if (!presets_.empty() && index >= 0) {
        file_.write({presets_, index});
        settings_.equalizerBands = presets_[size_t(index)].bands;
    }
    const int on = enable_->isChecked() ? 1 : 0;
    store_.writeInt(SettingId::Equalizer, on);
    settings_.equalizerOn = on;
    pushToPane();
}

}  // namespace zt
