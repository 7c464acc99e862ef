/*
 * Builds the skinned control bar from skin bitmaps and turns clicks and slider moves into the
 * bar's request signals. Each button's image stem, tip and action come from one row of kButtons,
 * indexed by the Button enum, and a click on either form of a button reaches clickButton, which
 * runs that row's action. The window pushes state in through the setters, which leave a slider
 * alone while the user holds it. Layout comes from layoutControlBar at construction and on every
 * resize. Painting first draws the background into an off-screen surface, then copies the bar's
 * part of it to the widget in one call.
 */
#include "player/ui/control_bar.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

#include "player/ui/bar_slider.h"
#include "player/ui/skin_button.h"
#include "player/ui/status_line.h"
#include "player/ui/time_display.h"

namespace zt {

namespace {

// One row per button, in Button enum order; a null action makes clickButton ignore that button.
struct ButtonEntry {
    const char* name;  // images b_<name>_n/_p/_s.bmp (bs_ for the small forms)
    const char* tip;
    void (*action)(ControlBar& bar);
};

const ButtonEntry kButtons[kButtonCount] = {
    {"prev", "10초 이전", [](ControlBar& b) { emit b.seekByRequested(-10); }},
    {"next", "10초 다음", [](ControlBar& b) { emit b.seekByRequested(10); }},
    {"stop", "정지", [](ControlBar& b) { emit b.stopRequested(); }},
    {"play", "시작",
     [](ControlBar& b) {
         // Reads the state last set through setPlaybackState, so the one button asks for pause
         // while playing and for play in any other state.
         if (b.playbackState() == PlaybackState::Playing) {
             emit b.pauseRequested();
         } else {
             emit b.playRequested();
         }
     }},
    {"pause", "일시정지", nullptr},  // hidden: button 3 carries play and pause
    {"snd", "음소거/복원", [](ControlBar& b) { emit b.muteToggleRequested(); }},
    {"list", "재생목록/리스트창 보기", [](ControlBar& b) { emit b.listToggleRequested(); }},
    {"file", "동영상/음악파일 열기", [](ControlBar& b) { emit b.openFilesRequested(); }},
    {"phone", "화상통신/채팅", [](ControlBar& b) { emit b.phoneRequested(); }},
};

// Height of the off-screen surface: 80 leaves room above kHeight (48), and renderSurface grows it
// if the bar is ever taller.
constexpr int kSurfaceHeight = 80;
constexpr QRgb kOuterFrame = 0xB6B6B6;
constexpr QRgb kInnerFrame = 0xF8F8F8;

// The outline of the rectangle (l, t, r, b), right and bottom exclusive, one pixel wide.
void frameRect(QPainter& p, QRgb rgb, int l, int t, int r, int b) {
    const QColor c = QColor::fromRgb(rgb);
    // Top and bottom rows, then left and right columns; with (0, -1, 860, 48) the top row lands at
    // y = -1, off the surface, and the bottom row at y = 47.
    p.fillRect(QRect(l, t, r - l, 1), c);
    p.fillRect(QRect(l, b - 1, r - l, 1), c);
    p.fillRect(QRect(l, t, 1, b - t), c);
    p.fillRect(QRect(r - 1, t, 1, b - t), c);
}

}  // namespace

ControlBar::ControlBar(const SkinFolder& skin, QWidget* parent)
    : QWidget(parent),
      leftBottom_(skin.load(QStringLiteral("m_leftbottom.bmp"), false)),
      bottom_(skin.load(QStringLiteral("m_bottom.bmp"), false)),
      rightBottom_(skin.load(QStringLiteral("m_rightbottom.bmp"), false)),
      volumeBackground_(skin.load(QStringLiteral("m_slide_volume.bmp"))) {
    QFont barFont(QStringLiteral("굴림체"));
    barFont.setPixelSize(12);
    barFont.setBold(true);
    setFont(barFont);
    // paintEvent covers every pixel of the widget from the surface, so Qt need not erase the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);

    for (int i = 0; i < kButtonCount; ++i) {
        const ButtonEntry& entry = kButtons[i];
        const QString name = QString::fromLatin1(entry.name);
        // Sound shows the muted look; play carries pause, so it shows the pause look while
        // playing.
        const QString alternate = i == Sound  ? QStringLiteral("b_snd_m.bmp")
                                  : i == Play ? QStringLiteral("b_pause_n.bmp")
                                              : QString();
        // The object name is the window id 21000 + i (21003 for play); both forms route clicks
        // through clickButton(i), so they behave the same.
        auto* large = new SkinButton(skin, QStringLiteral("b_") + name, alternate, this);
        large->setToolTip(QString::fromUtf8(entry.tip));
        large->setObjectName(QString::number(kFirstButtonId + i));
        connect(large, &SkinButton::clicked, this, [this, i] { clickButton(i); });
        buttons_[size_t(i)] = large;
        // Buttons 6..8 also get a small form with id 21009 + i (21015 for list), stored at i - 6
        // and hidden until applyLayout picks the narrow layout.
        if (i >= kSmallButtonFirst) {
            auto* small = new SkinButton(skin, QStringLiteral("bs_") + name, QString(), this);
            small->setToolTip(QString::fromUtf8(entry.tip));
            small->setObjectName(QString::number(kSmallButtonIdOffset + i));
            small->hide();
            connect(small, &SkinButton::clicked, this, [this, i] { clickButton(i); });
            smallButtons_[size_t(i - kSmallButtonFirst)] = small;
        }
    }
    // Pause stays hidden: applyLayout changes visibility only for 6..8, and its null action makes
    // any click a no-op.
    buttons_[Pause]->hide();

    timeSlider_ = new BarSlider(QString::fromUtf8(kTimeSliderTip), this);
    // Empty range until setDuration gives one, so the thumb stays at 0.
    timeSlider_->setRangeQuietly(0, 0);
    // Dragging only updates the tip; the seek is requested once, when the user lets go, and the
    // plain tip is put back then.
    connect(timeSlider_, &BarSlider::userDragging, this, &ControlBar::showSeekTip);
    connect(timeSlider_, &BarSlider::userChose, this, [this](int seconds) {
        timeSlider_->setToolTip(QString::fromUtf8(kTimeSliderTip));
        emit seekRequested(seconds);
    });
    volumeSlider_ = new BarSlider(QString::fromUtf8(kVolumeSliderTip), this);
    volumeSlider_->setRangeQuietly(0, kVolumeMax);
    volumeSlider_->setPageStep(500);
    // Unlike time, volume is requested on every drag step as well as on release, so the sound
    // follows the thumb; a page step of 500 is 5% of the 0..10000 range.
    connect(volumeSlider_, &BarSlider::userDragging, this, &ControlBar::volumeRequested);
    connect(volumeSlider_, &BarSlider::userChose, this, &ControlBar::volumeRequested);

    timeDisplay_ = new TimeDisplay(skin, this);
    timeDisplay_->setObjectName(QString::number(TimeDisplay::kWindowId));
    statusLine_ = new StatusLine(skin, this);
    statusLine_->setObjectName(QString::number(StatusLine::kWindowId));

    // Without a primary screen the surface is sized for a 1280-pixel screen; a 1920-pixel screen
    // gives a 3840 x 80 surface.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 1280;
    surface_ = QImage(2 * screenWidth, kSurfaceHeight, QImage::Format_RGB32);
    // Tips show even while another window is active.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // Reaches every widget created above, at any depth: buttons, sliders, time display and status
    // line.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_AlwaysShowToolTips);
    }
    // 860 x 48 is wider than 430, so the bar starts in the wide layout; applyLayout runs here so
    // layout_ and the child positions are set before the bar is first shown.
    resize(2 * kNarrowBarWidth, kHeight);
    applyLayout();
}

ControlBar::~ControlBar() = default;

SkinButton* ControlBar::smallButton(int index) const {
    // Only 6..8 have small forms, and index - 6 maps them to slots 0..2.
    if (index < kSmallButtonFirst || index >= kButtonCount) {
        return nullptr;
    }
    return smallButtons_[size_t(index - kSmallButtonFirst)];
}

void ControlBar::setPlaybackState(PlaybackState state) {
    state_ = state;
    const bool playing = state == PlaybackState::Playing;
    // The play button shows the pause tip and image only while playing, matching what a click on
    // it will ask for.
    buttons_[Play]->setToolTip(playing ? QStringLiteral("일시정지") : QStringLiteral("시작"));
    buttons_[Play]->setAlternate(playing);
    timeDisplay_->setPlayMode(state != PlaybackState::Idle);
    // Going idle also puts the time display and the time slider back at 0.
    if (state == PlaybackState::Idle) {
        setPosition(0);
    }
}

void ControlBar::setPosition(int seconds) {
    timeDisplay_->setPosition(seconds);
    // A tick must not pull the thumb out from under the user's drag; the time display still moves.
    if (!timeSlider_->isSliderDown()) {
        timeSlider_->setValueQuietly(seconds);
    }
}

void ControlBar::setDuration(int seconds) {
    timeDisplay_->setDuration(seconds);
    // A negative duration gives the range 0..0 rather than an inverted one.
    timeSlider_->setRangeQuietly(0, std::max(0, seconds));
}

void ControlBar::setVolume(int volume) {
    if (!volumeSlider_->isSliderDown()) {
        // Out-of-range volumes are pinned to 0..10000, and nothing is set while the user holds the
        // thumb.
        volumeSlider_->setValueQuietly(std::clamp(volume, 0, kVolumeMax));
    }
}

void ControlBar::setMuted(bool muted) {
    buttons_[Sound]->setAlternate(muted);
}

void ControlBar::showStatusMessage(const QString& caption, const QString& text) {
    statusLine_->showStatusMessage(caption, text);
}

void ControlBar::clickButton(int index) {
    // Rejects out-of-range indices and Pause; buttonClicked goes out before the signal the action
    // emits.
    if (index < 0 || index >= kButtonCount || !kButtons[index].action) {
        return;
    }
    emit buttonClicked(index);
    kButtons[index].action(*this);
}

void ControlBar::showSeekTip(int seconds) {
    // The tip is both set and shown at the cursor, so it tracks the dragged value at once.
    const QString tip = seekTipText(seconds);
    timeSlider_->setToolTip(tip);
    QToolTip::showText(QCursor::pos(), tip, timeSlider_);
}

void ControlBar::applyLayout() {
    // Width 400 is narrow, so the large list, file and phone forms hide, the small ones show and
    // button 5 moves to w - 55.
    layout_ = layoutControlBar(size());
    for (int i = 0; i < kButtonCount; ++i) {
        SkinButton* b = buttons_[size_t(i)];
        // Each button is as big as its released image.
        b->setGeometry(QRect(layout_.buttons[size_t(i)], b->sizeHint()));
    }
    for (int i = kSmallButtonFirst; i < kButtonCount; ++i) {
        SkinButton* small = smallButton(i);
        small->setGeometry(
            QRect(layout_.smallButtons[size_t(i - kSmallButtonFirst)], small->sizeHint()));
        buttons_[size_t(i)]->setVisible(layout_.wide);
        small->setVisible(!layout_.wide);
    }
    statusLine_->setGeometry(layout_.statusLine);
    timeDisplay_->setGeometry(layout_.timeDisplay);
    timeDisplay_->setWide(layout_.wide);
    timeSlider_->setGeometry(layout_.timeSlider);
    volumeSlider_->setGeometry(layout_.volumeSlider);
    update();
}

void ControlBar::resizeEvent(QResizeEvent*) {
    applyLayout();
}

void ControlBar::renderSurface() {
    // The surface only grows, and only when the bar outgrows it.
    if (surface_.width() < width() || surface_.height() < height()) {
        surface_ = QImage(std::max(surface_.width(), width()),
                          std::max(surface_.height(), height()), QImage::Format_RGB32);
    }
    const int w = width();
    const int h = height();
    QPainter p(&surface_);
    p.fillRect(QRect(0, 0, w, h), QColor(0x2B, 0x2D, 0x30));
    // Each background piece sits with its bottom one pixel below the bar's bottom edge.
    leftBottom_.draw(p, 0, h + 1 - leftBottom_.height());
    // The middle piece is tiled between the two corner pieces, its last copy cut where the right
    // piece starts.
    bottom_.tile(p, leftBottom_.width(), w - rightBottom_.width(), h + 1 - bottom_.height());
    rightBottom_.draw(p, w - rightBottom_.width(), h + 1 - rightBottom_.height());
    if (layout_.wide) {
        // The volume slider's background is drawn only in the wide layout, 5 pixels left of and 3
        // above the slider.
        volumeBackground_.draw(p, layout_.volumeBackground.x(), layout_.volumeBackground.y());
    }
    // The top edge at -1 falls off the surface, so the frames draw only left, right and bottom:
    // the outer at x = 0, x = w - 1 and y = h - 1, the inner at x = 1, x = w - 2 and y = h - 2.
    frameRect(p, kOuterFrame, 0, -1, w, h);
    frameRect(p, kInnerFrame, 1, -1, w - 1, h - 1);
}

void ControlBar::paintEvent(QPaintEvent*) {
    renderSurface();
    QPainter painter(this);
    // Only the surface's top-left w x h part is copied, which covers the whole widget.
    painter.drawImage(QPoint(0, 0), surface_, QRect(0, 0, width(), height()));
}

}  // namespace zt
