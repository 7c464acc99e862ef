#include "player/ui/status_line.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>

#include <cstdlib>

namespace zt {

namespace {

const char* const kDefaultTip = "진타로(ZINTARO) 정보창";
const char* const kDefaultText = "정보: 진타로(ZINTARO)를 많이 이용해 주세요...";
const char* const kDefaultSite = "http://127.0.0.1:8350/";

struct CaptionKind {
    const char* caption;
    int kind;
};
const CaptionKind kCaptionKinds[] = {
    {"시스템", StatusLine::System}, {"미디어", StatusLine::Media}, {"게임", StatusLine::Media},
    {"TIP", StatusLine::Media},     {"에러", StatusLine::Error},   {"광고", StatusLine::Advert},
};

}  // namespace

StatusLine::StatusLine(const SkinFolder& skin, QWidget* parent)
    : QWidget(parent),
      openUrl([](const QUrl& url) { QDesktopServices::openUrl(url); }),
      background_(skin.load(QStringLiteral("m_status_bk.bmp"), false)),
      backgroundSub_(skin.load(QStringLiteral("m_status_bk_sub.bmp"), false)),
      frameLeft_(skin.load(QStringLiteral("m_msg_l.bmp"))),
      frameMiddle_(skin.load(QStringLiteral("m_msg.bmp"))),
      frameRight_(skin.load(QStringLiteral("m_msg_r.bmp"))),
      font_(QStringLiteral("돋움체")),
      site_(QString::fromUtf8(kDefaultSite)) {
    font_.setPixelSize(11);
    font_.setBold(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setToolTip(QString::fromUtf8(kDefaultTip));
    line_.setTextFormat(Qt::PlainText);
    line_.setText(displayText());
    line_.prepare(QTransform(), font_);
    // Coarse: within a few ticks they fall on fifths of a second of the steady clock, so the
    // clock's tick on the second and the portal's polls come in the same wake-up and paint.
    swingTimer_.setTimerType(Qt::CoarseTimer);
    connect(&swingTimer_, &QTimer::timeout, this, [this] {
        const QRect before = textBox();
        swingStep();
        update(before.united(textBox()));  // only where the text was and is now
    });
}

int StatusLine::kindOf(const QString& caption) {
    for (const CaptionKind& entry : kCaptionKinds) {
        if (caption == QString::fromUtf8(entry.caption)) {
            return entry.kind;
        }
    }
    return Other;
}

void StatusLine::showStatusMessage(const QString& caption, const QString& text) {
    caption_ = caption;
    text_ = text;
    kind_ = kindOf(caption);
    setToolTip(text.isEmpty() ? QString::fromUtf8(kDefaultTip)
                              : QStringLiteral("%1: %2").arg(caption, text));
    // TextSingleLine: every white space is a space and the line is one line.
    QString shown = displayText();
    for (QChar& c : shown) {
        if (c.isSpace()) {
            c = QLatin1Char(' ');
        }
    }
    line_.setText(shown);
    line_.prepare(QTransform(), font_);  // its size places it; the painter's font is the same
    swingOffset_ = 0;
    swingTimer_.stop();  // a new message starts a new 200 ms period
    followVisibility(isVisible());
    update();
}

void StatusLine::followVisibility(bool shown) {
    const bool sways = shown && centred() && !size().isEmpty();
    if (!sways) {
        swingTimer_.stop();
    } else if (!swingTimer_.isActive()) {
        swingTimer_.start(kSwingTickMs);
    }
}

QString StatusLine::displayText() const {
    return centred() ? QStringLiteral("%1: %2").arg(caption_, text_)
                     : QString::fromUtf8(kDefaultText);
}

void StatusLine::swingStep() {
    swingOffset_ += swingRight_ ? 1 : -1;
    if (std::abs(swingOffset_) > kSwingLimit) {
        swingRight_ = !swingRight_;
    }
}

void StatusLine::renderFrame() {
    frame_ = QImage(size(), QImage::Format_RGB32);
    frame_.fill(QColor(0x2B, 0x2D, 0x30));
    QPainter p(&frame_);
    const int w = width();
    background_.tile(p, 0, w, 0);
    backgroundSub_.draw(p, w - backgroundSub_.width(), 0);
    frameLeft_.draw(p, 0, 0);
    frameMiddle_.tile(p, frameLeft_.width(), w - frameRight_.width(), 0);
    frameRight_.draw(p, w - frameRight_.width(), 0);
}

QPoint StatusLine::textPosition() const {
    if (!centred()) {
        return QPoint(7, 5);
    }
    return QPoint((width() - qRound(line_.size().width())) / 2 + swingOffset_, 5);
}

QRect StatusLine::textBox() const {
    // A pixel either side for glyphs that reach past their advance.
    return QRect(textPosition(), line_.size().toSize()).adjusted(-1, 0, 1, 1);
}

void StatusLine::paintEvent(QPaintEvent*) {
    if (size().isEmpty()) {
        return;
    }
    if (frame_.size() != size()) {
        renderFrame();
    }
    QPainter p(this);
    p.drawImage(0, 0, frame_);
    // The text stays within the band below the frame's top, moved with the sway.
    const QRect band(0, 5, width(), height() - 5);
    p.setClipRect(centred() ? band.translated(swingOffset_, 0) : band.adjusted(7, 0, 0, 0));
    p.setFont(font_);
    p.setPen(Qt::black);
    p.drawStaticText(textPosition(), line_);
}

void StatusLine::showEvent(QShowEvent*) {
    followVisibility(true);
}

void StatusLine::hideEvent(QHideEvent*) {
    followVisibility(false);
}

void StatusLine::resizeEvent(QResizeEvent*) {
    followVisibility(isVisible());
}

void StatusLine::mousePressEvent(QMouseEvent* event) {
    pressedInside_ = event->button() == Qt::LeftButton;
}

void StatusLine::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressedInside_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressedInside_ = false;
    if (click && kind_ == Advert && openUrl && site_.isValid()) {
        openUrl(site_);
    }
}

}  // namespace zt
