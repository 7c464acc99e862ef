/*
 * Draws the audio-mode bar by hand. Each paint renders the background, title strip, time digits,
 * visible buttons and title text into the off-screen surface_, then copies the bar's rectangle
 * onto the widget. Button places come from kButtonTable, indexed by the Button enum, and a loaded
 * skin image's size takes precedence over the table's size. Mouse events keep pressed_ and
 * pointed_, which choose each button's image; a release over the button the press started on
 * becomes a request signal. The two BarSliders report seeks and volume changes through signals,
 * and their changes are refused while idle.
 */
#include "player/ui/audio_mode_bar.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

#include "player/ui/bar_slider.h"

namespace zt {

namespace {

// The skin's layout table of the four buttons: images, size, anchor, offsets.
struct ButtonEntry {
    const char* stem;  // images <stem>_n/_p/_s.bmp
    QSize size;
    bool fromRight;
    int x;    // from the left edge, or from the right edge when fromRight
    int top;  // from the top edge
};
// Entry 0 stands for NoButton so the table is indexed by Button directly; the constructor loop
// starts at PlayButton, so the null stem is never read. Play and pause share the place (8, 21).
const ButtonEntry kButtonTable[5] = {
    {nullptr, {}, false, 0, 0},          {"t_play", {32, 32}, false, 8, 21},
    {"t_pause", {32, 32}, false, 8, 21}, {"t_stop", {26, 26}, false, 46, 24},
    {"b_snd", {15, 14}, true, 118, 30},
};
// With the 380 x 61 bar the time slider spans x 80..228: its width is 380 - 80 - 151 = 149, at y
// 61 - 24 = 37, 12 pixels high.
constexpr int kTimeSliderLeft = 80;  // the time slider: left offset, offset above the bottom
constexpr int kTimeSliderAboveBottom = 24;
constexpr int kTimeSliderReserve = 151;  // pixels right of the time slider
// The volume slider sits at x 380 - 96 = 284, y 37, and is 45 x 12.
constexpr int kVolumeSliderFromRight = 96;
constexpr int kVolumeSliderAboveBottom = 24;
constexpr QSize kVolumeSliderSize{45, 12};

// Windows colour values (0x00BBGGRR) of the text.
QColor windowsColour(uint32_t colorRef) {
    // The low byte is red: 0x00332211 gives red 0x11, green 0x22 and blue 0x33.
    return QColor(int(colorRef & 0xFF), int(colorRef >> 8 & 0xFF), int(colorRef >> 16 & 0xFF));
}
const uint32_t kBackground = 0xDCDCDC;
const uint32_t kTitleStrip = 0xE9E9E9;
// Not symmetric, so the order matters: 0xC8C8CA gives red 0xCA, green 0xC8 and blue 0xC8.
const uint32_t kBody = 0xC8C8CA;
const uint32_t kTitleText = 0x6F6F6F;

const char* const kWelcome = "진타로 오신걸 환영합니다.";

}  // namespace

AudioModeBar::AudioModeBar(const SkinFolder& skin, QWidget* parent)
    : QWidget(parent),
      mutedImage_(skin.load(QStringLiteral("b_snd_m.bmp"))),
      titleImage_(skin.load(QStringLiteral("m_time_stitle.bmp"))),
      font_(QStringLiteral("돋움체")) {
    for (int b = PlayButton; b <= SoundButton; ++b) {
        const QString stem = QString::fromLatin1(kButtonTable[b].stem);
        images_[size_t(b)] = {skin.load(stem + QStringLiteral("_n.bmp")),
                              skin.load(stem + QStringLiteral("_p.bmp")),
                              skin.load(stem + QStringLiteral("_s.bmp"))};
    }
    // The 11 images are indexed 0..10; renderSurface draws index 10 for the colon.
    for (int i = 0; i < int(digits_.size()); ++i) {
        digits_[size_t(i)] = skin.load(QStringLiteral("m_time_small%1.bmp").arg(i));
    }
    font_.setPixelSize(12);
    font_.setBold(false);
    // paintEvent covers the whole rectangle, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // Sized before the sliders are made, because their geometry is computed from width() and
    // height().
    resize(kSize);

    timeSlider_ = new BarSlider(QString::fromUtf8(kTimeSliderTip), this);
    // The range stays empty until setDuration.
    timeSlider_->setRangeQuietly(0, 0);
    timeSlider_->setGeometry(kTimeSliderLeft, height() - kTimeSliderAboveBottom,
                             width() - kTimeSliderLeft - kTimeSliderReserve, 12);
    // While the handle is dragged, the tip shows the target time; onTimeSliderChosen puts the
    // plain tip back.
    connect(timeSlider_, &BarSlider::userDragging, this,
            [this](int seconds) { timeSlider_->setToolTip(seekTipText(seconds)); });
    connect(timeSlider_, &BarSlider::userChose, this, &AudioModeBar::onTimeSliderChosen);

    volumeSlider_ = new BarSlider(QString::fromUtf8(kVolumeSliderTip), this);
    volumeSlider_->setRangeQuietly(0, kVolumeMax);
    // A page step is 500, which is 5% of kVolumeMax.
    volumeSlider_->setPageStep(500);
    volumeSlider_->setGeometry(
        QRect(QPoint(width() - kVolumeSliderFromRight, height() - kVolumeSliderAboveBottom),
              kVolumeSliderSize));
    // Volume follows the drag live, while the time slider seeks only once a value is settled.
    connect(volumeSlider_, &BarSlider::userDragging, this, &AudioModeBar::onVolumeSliderChosen);
    connect(volumeSlider_, &BarSlider::userChose, this, &AudioModeBar::onVolumeSliderChosen);

    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 1280;
    // The surface must cover the whole bar (61 rows), not just 50, or its bottom is never painted.
    surface_ = QImage(std::max(screenWidth + 20, kSize.width()), std::max(50, kSize.height()),
                      QImage::Format_RGB32);
    // Tips show even while another window is active.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // Only the children that exist at this point, the two sliders, get the attribute.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_AlwaysShowToolTips);
    }
}

AudioModeBar::~AudioModeBar() = default;

void AudioModeBar::setPlaybackState(PlaybackState state) {
    state_ = state;
    // Only Idle resets the shown position; Playing and Paused keep the last one.
    if (state == PlaybackState::Idle) {
        positionSec_ = 0;
        timeSlider_->setValueQuietly(0);
    }
    update();
}

void AudioModeBar::setPosition(int seconds) {
    positionSec_ = std::max(0, seconds);
    // A held handle is not moved under the user's drag, but positionSec_ still updates the digits.
    if (!timeSlider_->isSliderDown()) {
        timeSlider_->setValueQuietly(positionSec_);
    }
    update();
}

void AudioModeBar::setDuration(int seconds) {
    timeSlider_->setRangeQuietly(0, std::max(0, seconds));
}

void AudioModeBar::setVolume(int volume) {
    // For example, 12000 becomes 10000 and -5 becomes 0.
    volume_ = std::clamp(volume, 0, kVolumeMax);
    if (!volumeSlider_->isSliderDown()) {
        volumeSlider_->setValueQuietly(volume_);
    }
}

void AudioModeBar::setMuted(bool muted) {
    muted_ = muted;
    update();
}

void AudioModeBar::setTitle(const QString& title) {
    title_ = title;
    update();
}

QString AudioModeBar::titleText() const {
    return title_.isEmpty() ? QString::fromUtf8(kWelcome) : QStringLiteral(">> ") + title_;
}

QString AudioModeBar::timeDigits() const {
    // The position text is hh:mm:ss, so the hours are dropped: 3723 s gives "01:02:03" and then
    // "02:03".
    return timeText(positionSec_).mid(3, 5);
}

bool AudioModeBar::buttonVisible(Button button) const {
    const bool playing = state_ == PlaybackState::Playing;
    switch (button) {
        case PlayButton:
            // Play shows in both Idle and Paused.
            return !playing;
        case PauseButton:
            return playing;
        case StopButton:
        case SoundButton:
            return true;
        case NoButton:
        default:
            return false;
    }
}

QRect AudioModeBar::buttonRect(Button button) const {
    if (button == NoButton) {
        return {};
    }
    const ButtonEntry& e = kButtonTable[button];
    // A loaded image's own size sets the hit rectangle, so clicks match what is drawn.
    const QSize size =
        images_[size_t(button)].normal.loaded() ? images_[size_t(button)].normal.size() : e.size;
    // The sound button is anchored right: x = 380 - 118 = 262, with top 30.
    const int x = e.fromRight ? width() - e.x : e.x;
    return QRect(QPoint(x, e.top), size);
}

AudioModeBar::Button AudioModeBar::buttonAt(const QPoint& point) const {
    for (Button b : {PlayButton, PauseButton, StopButton, SoundButton}) {
        if (buttonVisible(b) && buttonRect(b).contains(point)) {
            return b;
        }
    }
    return NoButton;
}

const SkinBitmap& AudioModeBar::imageOf(Button button) const {
    const Images& set = images_[size_t(button)];
    // Image priority is pressed, then the muted image for the sound button, then pointed (only
    // while nothing is pressed), then normal. Each step is skipped when its image did not load.
    if (button == pressed_ && set.pressed.loaded()) {
        return set.pressed;
    }
    if (button == SoundButton && muted_ && mutedImage_.loaded()) {
        return mutedImage_;
    }
    if (button == pointed_ && pressed_ == NoButton && set.pointed.loaded()) {
        return set.pointed;
    }
    return set.normal;
}

void AudioModeBar::renderSurface() {
    const int w = width();
    const int h = height();
    QPainter p(&surface_);
    // Only the bar's w x h part of the larger surface is drawn.
    p.fillRect(QRect(0, 0, w, h), windowsColour(kBackground));
    // The two-point QRect is inclusive: the strip covers columns 1..w-2 and rows 0..14. The body
    // covers rows 15..h-3, leaving rows 59..60 of a 61-row bar in the background colour.
    p.fillRect(QRect(QPoint(1, 0), QPoint(w - 2, 14)), windowsColour(kTitleStrip));
    p.fillRect(QRect(QPoint(1, 15), QPoint(w - 2, h - 3)), windowsColour(kBody));
    titleImage_.draw(p, 67, 3);

    const QString digits = timeDigits();
    for (int i = 0; i < digits.size(); ++i) {
        const QChar c = digits[i];
        // Character i is drawn at x = 76 + 5i: "02:03" draws images 0, 2, 10, 0 and 3 at x 76, 81,
        // 86, 91 and 96. Any other character is skipped.
        const int image = c.isDigit() ? c.digitValue() : (c == QLatin1Char(':') ? 10 : -1);
        if (image >= 0) {
            digits_[size_t(image)].draw(p, 76 + 5 * i, 5);
        }
    }
    for (Button b : {PlayButton, PauseButton, StopButton, SoundButton}) {
        if (buttonVisible(b)) {
            const QRect r = buttonRect(b);
            imageOf(b).draw(p, r.x(), r.y());
        }
    }
    p.setFont(font_);
    p.setPen(windowsColour(kTitleText));
    p.drawText(QRect(QPoint(116, 2), QPoint(w - 3, 14)),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, titleText());
}

void AudioModeBar::paintEvent(QPaintEvent*) {
    // Grows the surface when the bar outgrows it, and never shrinks it.
    if (surface_.width() < width() || surface_.height() < height()) {
        surface_ = QImage(std::max(surface_.width(), width()),
                          std::max(surface_.height(), height()), QImage::Format_RGB32);
    }
    renderSurface();
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), surface_, rect());
}

void AudioModeBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // Qt grabs the mouse for this window until the release, as a capture would.
    pressed_ = buttonAt(event->position().toPoint());
    update();
}

void AudioModeBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pressed_ == NoButton) {
        return;
    }
    const Button button = pressed_;
    pressed_ = NoButton;
    update();
    // A release outside the pressed button's rectangle does nothing, though the pressed image is
    // cleared either way.
    if (buttonRect(button).contains(event->position().toPoint())) {
        release(button);
    }
}

void AudioModeBar::mouseMoveEvent(QMouseEvent* event) {
    const Button under = buttonAt(event->position().toPoint());
    if (under != pointed_) {
        pointed_ = under;
        update();
    }
}

void AudioModeBar::leaveEvent(QEvent*) {
    if (pointed_ != NoButton) {
        pointed_ = NoButton;
        update();
    }
}

void AudioModeBar::release(Button button) {
    switch (button) {
        case PlayButton:
        case PauseButton: {
            // State is read before emitting, so the idle check reflects the state at the moment of
            // the click.
            const bool wasIdle = state_ == PlaybackState::Idle;
            // The choice follows state_, not the button: Playing requests pause, while Paused or
            // Idle requests play.
            if (state_ == PlaybackState::Playing) {
                emit pauseRequested();
            } else {
                emit playRequested();
            }
            if (wasIdle) {
                emit pictureReselectRequested();
            }
            break;
        }
        case StopButton:
            emit stopRequested();
            // Stop asks for a new picture even when the bar is already idle.
            emit pictureReselectRequested();
            break;
        case SoundButton:
            emit muteToggleRequested();
            break;
        case NoButton:
            break;
    }
}

void AudioModeBar::onTimeSliderChosen(int seconds) {
    timeSlider_->setToolTip(QString::fromUtf8(kTimeSliderTip));
    // While idle there is nothing to seek, so the handle snaps back to 0.
    if (state_ == PlaybackState::Idle) {
        timeSlider_->setValueQuietly(0);
        return;
    }
    emit seekRequested(seconds);
}

void AudioModeBar::onVolumeSliderChosen(int volume) {
    // A refused change puts the handle back at volume_, the last value setVolume gave.
    if (muted_ || state_ == PlaybackState::Idle) {
        volumeSlider_->setValueQuietly(volume_);
        return;
    }
    emit volumeRequested(volume);
}

}  // namespace zt
