/*
 * A settings page that shows the six picture sliders and the picture-adjustment switch. It reads
 * the stored values from the SettingsStore and writes them back there when it is destroyed. Every
 * slider move, switch click or defaults restore goes through pushToPane, which sends the shown
 * values to the VideoPane. The pane's equalizer state is left as it is. save writes the same
 * values to the store and to PlayerSettings, then pushes them to the pane once more.
 */
#include "player/playback/adjust/video_wnd.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "player/core/settings_store.h"
#include "player/playback/video_pane.h"

namespace zt {

namespace {

// One row of the page: the stored setting it mirrors, its caption and its slider range.
struct PictureSlider {
    SettingId id;
    const char* label;  // UTF-8
    int min, max;       // the slider's range; the default is kNeutralPicture's
    bool hundredths;    // shown as value x 0.01 with two decimals (the gamma)
};

// Index i here is index i of sliders_, labels_ and PictureValues; the constructor, showValues,
// shownValues and save all rely on that order.
constexpr PictureSlider kSliders[VideoWnd::kSliderCount] = {
    {SettingId::Picture1, "명도", -256, 256, false}, {SettingId::Picture2, "대비", 0, 256, false},
    {SettingId::Picture3, "채도", 0, 128, false},    {SettingId::Picture4, "감마", 0, 400, true},
    {SettingId::Picture5, "색조", -180, 180, false}, {SettingId::Picture6, "컬러", 0, 255, false},
};

}  // namespace

VideoWnd::VideoWnd(const SettingsStore& store, PlayerSettings& settings, VideoPane& pane,
                   QWidget* parent)
    : QWidget(parent), store_(store), settings_(settings), pane_(pane) {
    // Decided once, in the constructor; nothing shown here updates it later, so the page keeps the
    // enabled state it had when it opened.
    active_ = pane_.loaded() && pane_.player() && pane_.player()->adjustsPicture();
    buildControls();
    // setChecked emits no clicked signal, so this line does not push to the pane; the push happens
    // at the end of the constructor.
    enable_->setChecked(store_.readInt(SettingId::PictureAdjust) != 0);
    PictureValues stored{};
    for (size_t i = 0; i < kSliderCount; ++i) {
        stored[i] = store_.readInt(kSliders[i].id);
    }
    // showValues blocks the slider signals, so loading six values does not push six partial states
    // to the pane.
    showValues(stored);
    for (QWidget* control : {static_cast<QWidget*>(enable_), static_cast<QWidget*>(defaults_)}) {
        control->setEnabled(active_);
    }
    for (QSlider* slider : sliders_) {
        slider->setEnabled(active_);
    }
    playingNote_->setVisible(!active_);
    // Sends the stored state to the pane even when the controls are disabled.
    pushToPane();
}

VideoWnd::~VideoWnd() {
    // Closing the page always keeps what it shows; there is no cancel path in this class.
    save();
}

QString VideoWnd::valueText(size_t index, int value) {
    const PictureSlider& s = kSliders[index];
    const QString label = QString::fromUtf8(s.label);
    // For example, gamma 100 gives "감마(1.00)" and brightness -20 gives "명도(-20)".
    return s.hundredths ? QString::asprintf("%s(%.2f)", qUtf8Printable(label), value * 0.01)
                        : QString::asprintf("%s(%d)", qUtf8Printable(label), value);
}

void VideoWnd::buildControls() {
    enable_ = new QCheckBox(QStringLiteral("영상조정 사용하기"), this);
    defaults_ = new QPushButton(QStringLiteral("기본값복원"), this);
    auto* top = new QHBoxLayout;
    top->addWidget(enable_);
    top->addStretch();
    top->addWidget(defaults_);

    auto* grid = new QGridLayout;
    for (size_t i = 0; i < kSliderCount; ++i) {
        labels_[i] = new QLabel(this);
        labels_[i]->setMinimumWidth(80);
        sliders_[i] = new QSlider(Qt::Horizontal, this);
        sliders_[i]->setRange(kSliders[i].min, kSliders[i].max);
        // `i` is captured by value, so each lambda updates its own label. Every slider step
        // reaches the pane immediately.
        connect(sliders_[i], &QSlider::valueChanged, this, [this, i](int value) {
            labels_[i]->setText(valueText(i, value));
            pushToPane();
        });
        grid->addWidget(labels_[i], int(i), 0);
        grid->addWidget(sliders_[i], int(i), 1);
    }

    playingNote_ = new QLabel(QStringLiteral("* 영상조정은 영상 플레이 중에 가능합니다."), this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(playingNote_);
    layout->addWidget(new QLabel(
        QStringLiteral("* 영상조정은 로컬 영상(AVI 계열)에만 적용됩니다. (원격영상 X)"), this));

    // Uses clicked rather than toggled, so only a user click pushes; programmatic setChecked calls
    // stay silent.
    connect(enable_, &QCheckBox::clicked, this, [this] { pushToPane(); });
    connect(defaults_, &QPushButton::clicked, this, [this] { restoreDefaults(); });
}

void VideoWnd::showValues(const PictureValues& values) {
    for (size_t i = 0; i < kSliderCount; ++i) {
        const QSignalBlocker blocker(sliders_[i]);
        // The label reads the slider back, so it shows the clamped value: a stored 300 for
        // Picture1 (range -256..256) shows and saves as 256.
        sliders_[i]->setValue(values[i]);  // clamped into the slider's range
        labels_[i]->setText(valueText(i, sliders_[i]->value()));
    }
}

PictureValues VideoWnd::shownValues() const {
    PictureValues values{};
    for (size_t i = 0; i < kSliderCount; ++i) {
        values[i] = sliders_[i]->value();
    }
    return values;
}

void VideoWnd::restoreDefaults() {
    // Resets only the sliders: the switch keeps its state and nothing is saved until save runs.
    showValues(kNeutralPicture);
    pushToPane();
}

void VideoWnd::pushToPane() {
    // Starts from the pane's current adjustments so that its equalizer fields survive the update.
    MediaAdjustments adjustments = pane_.adjustments();
    adjustments.pictureOn = enable_->isChecked();
    adjustments.picture = shownValues();
    pane_.setAdjustments(adjustments);
}

void VideoWnd::save() {
    const int on = enable_->isChecked() ? 1 : 0;
    store_.writeInt(SettingId::PictureAdjust, on);
    settings_.pictureAdjustOn = on;
    const PictureValues values = shownValues();
    for (size_t i = 0; i < kSliderCount; ++i) {
        store_.writeInt(kSliders[i].id, values[i]);
    }
    // Keeps PlayerSettings in step with the store, so a later storedAdjustments call returns what
    // was just saved.
    settings_.picture = values;
    pushToPane();
}

}  // namespace zt
