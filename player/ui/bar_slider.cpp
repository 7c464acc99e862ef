/*
 * Turns QSlider's signals into two. userDragging reports each handle move during a drag. userChose
 * reports a value that is settled by a release, a click or a key. quiet_ is raised around the
 * programmatic setters, so the signals they cause report nothing.
 */
#include "player/ui/bar_slider.h"

namespace zt {

namespace {

const char* const kStyle =
    "QSlider { background: transparent; }"
    "QSlider::groove:horizontal { height: 4px; background: #18191B; border: 1px solid #46494F;"
    "  border-radius: 2px; }"
    "QSlider::sub-page:horizontal { background: #3D8BFD; border: 1px solid #2563C4;"
    "  border-radius: 2px; }"
    "QSlider::handle:horizontal { width: 8px; margin: -3px 0; border-radius: 3px;"
    "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #EEF0F3, stop:1 #A7ACB2);"
    "  border: 1px solid #18191B; }";

}  // namespace

BarSlider::BarSlider(const QString& toolTip, QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setToolTip(toolTip);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QString::fromLatin1(kStyle));
    connect(this, &QSlider::valueChanged, this, [this](int value) {
        // Mid-drag value changes are reported once, on release, through sliderReleased.
        if (!quiet_ && !isSliderDown()) {
            emit userChose(value);
        }
    });
    connect(this, &QSlider::sliderMoved, this, [this](int value) {
        if (!quiet_) {
            emit userDragging(value);
        }
    });
    connect(this, &QSlider::sliderReleased, this, [this] {
        if (!quiet_) {
            emit userChose(value());
        }
    });
}

void BarSlider::setValueQuietly(int value) {
    quiet_ = true;
    setValue(value);
    quiet_ = false;
}

void BarSlider::setRangeQuietly(int minimum, int maximum) {
    // setRange may clamp the value and emit valueChanged: a value of 120 under setRange(0, 60)
    // becomes 60 without a userChose.
    quiet_ = true;
    setRange(minimum, maximum);
    quiet_ = false;
}

}  // namespace zt
