/*
 * Shows either the clock or the play times using skin digit images. A one-second timer calls
 * refresh, which in clock mode rebuilds the date and time strings and asks for a repaint only when
 * they change. The play-time setters store clamped seconds and repaint only in play mode. Each
 * paint redraws the whole off-screen surface: background, labels, then the glyph lists that
 * bigGlyphs and smallGlyphs compute from bigText and smallText.
 */
#include "player/ui/time_display.h"

#include <QPainter>

#include <algorithm>

#include "player/ui/bar_state.h"

namespace zt {

namespace {

constexpr QSize kSurfaceSize(150, 50);
constexpr int kTickMs = 1000;

// Image index of a character: a digit, the colon, or -1 for anything else.
int imageOf(QChar c) {
    if (c.isDigit()) {
        return c.digitValue();
    }
    return c == QLatin1Char(':') ? TimeDisplay::kColonImage : -1;
}

}  // namespace

TimeDisplay::TimeDisplay(const SkinFolder& skin, QWidget* parent)
    : QWidget(parent),
      background_(skin.load(QStringLiteral("m_time_bk.bmp"), false)),
      title_(skin.load(QStringLiteral("m_time_title.bmp"))),
      totalLabel_(skin.load(QStringLiteral("m_time_total.bmp"))),
      dateLabel_(skin.load(QStringLiteral("m_time_date.bmp"))),
      surface_(kSurfaceSize, QImage::Format_RGB32),
      clock_([] { return QDateTime::currentDateTime(); }) {
    // kColonImage is the last index, so this loads eleven big and eleven small images, indices 0
    // to 10.
    for (int i = 0; i <= kColonImage; ++i) {
        big_[size_t(i)] = skin.load(QStringLiteral("m_time_big%1.bmp").arg(i));
        small_[size_t(i)] = skin.load(QStringLiteral("m_time_small%1.bmp").arg(i));
    }
    setAttribute(Qt::WA_OpaquePaintEvent);
    setToolTip(QStringLiteral("현재시간"));
    connect(&tick_, &QTimer::timeout, this, &TimeDisplay::refresh);
    // On each second of the steady clock, where the status line's sway and the portal's polls
    // tick too: one wake-up and one repaint serve them all.
    tick_.setTimerType(Qt::VeryCoarseTimer);
    tick_.start(kTickMs);
    // clockDate_ and clockTime_ start empty, so this first refresh always fills them and schedules
    // a paint.
    refresh();
}

void TimeDisplay::setClock(Clock clock) {
    // A null clock falls back to the local current time, so clock_ is never left empty for refresh
    // to call.
    clock_ = clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); });
    refresh();
}

void TimeDisplay::setPlayMode(bool playMode) {
    playMode_ = playMode;
    setToolTip(playMode ? QStringLiteral("영상시간") : QStringLiteral("현재시간"));
    refresh();
    // refresh alone may not repaint. It returns early in play mode, or when the clock strings are
    // unchanged. The label and texts switch with the mode, so a repaint is forced here.
    update();
}

void TimeDisplay::setPosition(int seconds) {
    // Negative seconds are stored as 0. An unchanged value returns before any repaint. In clock
    // mode the value is kept but not drawn until play mode.
    const int position = std::max(0, seconds);
    if (position == positionSec_) {
        return;
    }
    positionSec_ = position;
    if (playMode_) {
        update();
    }
}

void TimeDisplay::setDuration(int seconds) {
    const int duration = std::max(0, seconds);
    if (duration == durationSec_) {
        return;
    }
    durationSec_ = duration;
    if (playMode_) {
        update();
    }
}

void TimeDisplay::setWide(bool wide) {
    wide_ = wide;
    update();
}

void TimeDisplay::refresh() {
    if (playMode_) {
        return;  // the playing texts come with setPosition and setDuration
    }
    const QDateTime now = clock_();
    const QDate d = now.date();
    const QTime t = now.time();
    const QString date = QString::asprintf("%02d:%02d", d.month(), d.day());
    const QString time = QString::asprintf("%02d:%02d:%02d", t.hour(), t.minute(), t.second());
    // The strings change at most once a second, so most ticks paint nothing.
    if (date == clockDate_ && time == clockTime_) {
        return;  // nothing to draw again
    }
    clockDate_ = date;
    clockTime_ = time;
    update();
}

QString TimeDisplay::bigText() const {
    return playMode_ ? timeText(positionSec_) : clockTime_;
}

QString TimeDisplay::smallText() const {
    // Only the first five characters of the duration text are drawn.
    return playMode_ ? timeText(durationSec_).left(5) : clockDate_;
}

std::vector<TimeDisplay::Glyph> TimeDisplay::bigGlyphs(const QString& text, bool wide) {
    // The cursor moves before each character: 9 pixels for a digit, drawn at the cursor; 5 for a
    // colon, drawn 2 pixels right of it.
    int x = wide ? -9 : 57;
    const int y = wide ? 12 : 0;
    std::vector<Glyph> out;
    for (QChar c : text.left(8)) {
        const int image = imageOf(c);
        if (image == kColonImage) {
            x += 5;
            out.push_back({image, QPoint(x + 2, y)});
        } else if (image >= 0) {
            x += 9;
            out.push_back({image, QPoint(x, y)});
        }
    }
    return out;
}

std::vector<TimeDisplay::Glyph> TimeDisplay::smallGlyphs(const QString& text) {
    std::vector<Glyph> out;
    const QString five = text.left(5);
    for (int i = 0; i < five.size(); ++i) {
        const int image = imageOf(five[i]);
        if (image >= 0) {
            // Positions come from the character index, so a skipped character still leaves its
            // 5-pixel slot empty. "05:17" is drawn at 33, 38, 43, 48 and 53.
            out.push_back({image, QPoint(33 + 5 * i, 2)});
        }
    }
    return out;
}

void TimeDisplay::renderSurface() {
    surface_.fill(Qt::black);
    QPainter p(&surface_);
    if (background_.loaded()) {
        // Background rows are tiled downward in steps of the bitmap's height until the 50-pixel
        // surface is covered.
        for (int y = 0; y < kSurfaceSize.height(); y += background_.height()) {
            background_.tile(p, 0, kSurfaceSize.width(), y);
        }
    }
    title_.draw(p, 0, 0);
    (playMode_ ? totalLabel_ : dateLabel_).draw(p, 8, 2);
    for (const Glyph& g : smallGlyphs(smallText())) {
        small_[size_t(g.image)].draw(p, g.at.x(), g.at.y());
    }
    for (const Glyph& g : bigGlyphs(bigText(), wide_)) {
        big_[size_t(g.image)].draw(p, g.at.x(), g.at.y());
    }
}

void TimeDisplay::paintEvent(QPaintEvent*) {
    // The whole surface is rebuilt on every paint event, whatever region was asked for.
    renderSurface();
    QPainter painter(this);
    painter.drawImage(0, 0, surface_);
}

}  // namespace zt
