/*
 * Paints the caption and the on-screen message over the video pane in a child widget sized to the
 * pane. Each setter stores its part and calls invalidate, which marks the surface dirty and
 * schedules a paint. render then redraws the RGB32 surface in the key colour, makes the key pixels
 * of a premultiplied copy transparent and records the bounds of the rest, which paintEvent blends.
 */
#include "player/playback/captions/caption_overlay_wnd.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "player/playback/captions/caption_drawing.h"

namespace zt::captions {

namespace {

// Opaque QRgb of the key colour: RGB32 pixels carry 0xFF in the top byte, so the scan in render
// compares against this value.
constexpr QRgb kKeyRgb = 0xFF010001;
constexpr QColor kMessageColour(236, 158, 56);

// Overlay mode: the font height follows the window's width (size at a 480-pixel-wide window,
// plus 6); the 200-pixel band starts 210 pixels above its bottom (240 in full screen).
int overlayFontHeight(int paneWidth, int size) {
    // Integer arithmetic: a 960-pixel-wide pane with size 16 gives 960 * 16 / 480 + 6 = 38 pixels.
    return paneWidth * size / 480 + 6;
}

QRect overlayBand(const QRect& client, bool fullScreen) {
    // For a client 720 high at top 0, the band covers rows 510 to 709, or 480 to 679 in full
    // screen.
    const int top = client.bottom() + 1 - (fullScreen ? 240 : 210);
    return QRect(client.left(), top, client.width(), 200);
}

}  // namespace

CaptionOverlayWnd::CaptionOverlayWnd(QWidget* pane) : QWidget(pane) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    if (pane) {
        setGeometry(pane->rect());
        pane->installEventFilter(this);
    }
}

void CaptionOverlayWnd::setStyle(const CaptionStyle& style) {
    style_ = style;
    invalidate();
}

void CaptionOverlayWnd::setCaption(const QString& text, const QString& colourTags) {
    content_.text = text;
    content_.colourTags = colourTags;
    invalidate();
}

void CaptionOverlayWnd::setMessage(const QString& message) {
    content_.message = message;
    invalidate();
}

void CaptionOverlayWnd::setCaptionsOn(bool on) {
    content_.captionsOn = on;
    if (!on) {
        // Switching off drops the text, so switching on again shows nothing until the next
        // setCaption.
        content_.text.clear();
        content_.colourTags.clear();
    }
    invalidate();
}

void CaptionOverlayWnd::setFullScreen(bool fullScreen) {
    content_.fullScreen = fullScreen;
    invalidate();
}

QImage CaptionOverlayWnd::surface() {
    render();
    return surface_;
}

bool CaptionOverlayWnd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        invalidate();
    }
    return QWidget::eventFilter(watched, event);
}

// The pane repaints under the window with every frame: only the drawn part is blended again.
void CaptionOverlayWnd::paintEvent(QPaintEvent* event) {
    render();
    const QRect part = drawnRect_.intersected(event->rect());
    if (!part.isEmpty()) {
        // Only the drawn bounds inside the area to repaint are blended; with nothing drawn,
        // nothing is painted.
        QPainter(this).drawImage(part.topLeft(), shown_, part);
    }
}

void CaptionOverlayWnd::invalidate() {
    dirty_ = true;
    update();
}

void CaptionOverlayWnd::render() {
    // A resize rebuilds the surface even when the content is unchanged.
    if (!dirty_ && surface_.size() == size()) {
        return;
    }
    dirty_ = false;
    // expandedTo keeps the image at least 1 x 1, so a zero-sized window still gets a valid
    // surface.
    surface_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    surface_.fill(kKeyRgb);
    {
        QPainter p(&surface_);
        if (!content_.message.isEmpty()) {
            QFont font(QStringLiteral("Arial"));
            font.setPixelSize(16);
            p.setFont(font);
            const int ascent = p.fontMetrics().ascent();
            p.setPen(Qt::black);
            // The message is drawn twice: black one pixel down and right, then in the message
            // colour on top, giving it a shadow.
            p.drawText(QPoint(5, 5 + ascent), content_.message);
            p.setPen(kMessageColour);
            p.drawText(QPoint(4, 4 + ascent), content_.message);
        }
        // The window's own area: the pane, or the picture inside it when the pane places it so.
        const QRect client = rect();
        if (content_.captionsOn && !content_.text.isEmpty()) {
            p.setFont(captionFont(style_, overlayFontHeight(client.width(), style_.size)));
            drawCaption(p, overlayBand(client, content_.fullScreen), content_.text,
                        content_.colourTags, style_);
        }
    }
    // Opaque pixels read the same premultiplied; the key colour becomes fully transparent.
    shown_ = surface_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int left = shown_.width();
    int right = -1;
    int top = shown_.height();
    int bottom = -1;
    for (int y = 0; y < shown_.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(shown_.scanLine(y));
        for (int x = 0; x < shown_.width(); ++x) {
            // Each key pixel becomes fully transparent; every other pixel widens the drawn bounds.
            if (row[x] == kKeyRgb) {
                row[x] = 0;
                continue;
            }
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // right stays -1 when nothing was drawn, giving an empty rect; the two-point QRect includes
    // its right and bottom.
    drawnRect_ = right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace zt::captions
