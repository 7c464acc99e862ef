/*
 * Paints with GDI pixel rules on a QPainter. Colours arrive as 0x00BBGGRR and go through
 * gdiColour. Lines are stepped pixel by pixel, so their end point is left out. Frames are built
 * from one-pixel fills inside the exclusive right and bottom edges. Fonts map a GDI height and
 * weight onto QFont after a single substitution of face names, and drawText maps the control text
 * flags onto Qt alignment.
 */
#include "controls/gdi_paint.h"

#include <QPainter>

#include <cstdlib>
#include <mutex>

namespace skivo {

namespace {

void linePixels(QPainter& painter, QPoint from, QPoint to) {
    // Bresenham from `from` up to, not including, `to`.
    int x = from.x();
    int y = from.y();
    // dy is kept negative so that err = dx + dy weighs both axes; for (0,0) to (3,1), dx is 3, dy
    // is -1 and err starts at 2, and the loop draws (0,0), (1,0) and (2,1), stopping on (3,1)
    // without drawing it.
    const int dx = std::abs(to.x() - x);
    const int dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1;
    const int sy = y < to.y() ? 1 : -1;
    int err = dx + dy;
    // The loop stops on reaching `to` before drawing it, so a line from a point to itself draws
    // nothing.
    while (x != to.x() || y != to.y()) {
        painter.drawPoint(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

}  // namespace

void polyline(QPainter& painter, uint32_t colorRef, std::initializer_list<QPoint> points) {
    // The caller's pen and render hints are saved and restored; antialiasing is off so each
    // drawPoint lights exactly one pixel.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(gdiColour(colorRef), 1));
    const QPoint* previous = nullptr;
    for (const QPoint& p : points) {
        if (previous) {
            // Each segment leaves out its end, but the next segment starts on it, so only the
            // polyline's final point stays undrawn; a single point draws nothing.
            linePixels(painter, *previous, p);
        }
        // previous points into the initializer_list, whose elements live for the whole call.
        previous = &p;
    }
    painter.restore();
}

void setPixel(QPainter& painter, int x, int y, uint32_t colorRef) {
    // A 1×1 fill rather than drawPoint, so the painter's current pen has no effect.
    painter.fillRect(QRect(x, y, 1, 1), gdiColour(colorRef));
}

void fillRect(QPainter& painter, const Rect& rect, uint32_t colorRef) {
    painter.fillRect(rect.toQRect(), gdiColour(colorRef));
}

void frameRect(QPainter& painter, const Rect& r, uint32_t colorRef) {
    // Empty or inverted rectangles draw nothing.
    if (r.width() <= 0 || r.height() <= 0) {
        return;
    }
    const QColor c = gdiColour(colorRef);
    painter.fillRect(QRect(r.left, r.top, r.width(), 1), c);
    // bottom - 1 and right - 1 put the lower and right edges on the last pixels inside the
    // exclusive bounds; {0,0,4,3} frames rows 0 and 2 and columns 0 and 3.
    painter.fillRect(QRect(r.left, r.bottom - 1, r.width(), 1), c);
    painter.fillRect(QRect(r.left, r.top, 1, r.height()), c);
    painter.fillRect(QRect(r.right - 1, r.top, 1, r.height()), c);
}

void draw3dRect(QPainter& painter, const Rect& r, uint32_t topLeft, uint32_t bottomRight) {
    if (r.width() <= 0 || r.height() <= 0) {
        return;
    }
    const QColor a = gdiColour(topLeft);
    const QColor b = gdiColour(bottomRight);
    // The top and left edges stop one pixel short, so the bottom-right colour owns the top-right
    // and bottom-left corners.
    painter.fillRect(QRect(r.left, r.top, r.width() - 1, 1), a);
    painter.fillRect(QRect(r.left, r.top, 1, r.height() - 1), a);
    painter.fillRect(QRect(r.right - 1, r.top, 1, r.height()), b);
    painter.fillRect(QRect(r.left, r.bottom - 1, r.width(), 1), b);
}

QFont makeGdiFont(int height, int weight, const QString& face) {
    static std::once_flag substituted;
    // call_once installs the substitutions a single time, even with concurrent first callers.
    std::call_once(substituted, [] {
        QFont::insertSubstitution(QStringLiteral("굴림"), QStringLiteral("NanumGothic"));
        QFont::insertSubstitution(QStringLiteral("돋움"), QStringLiteral("NanumGothic"));
        QFont::insertSubstitution(QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding"));
        QFont::insertSubstitution(QStringLiteral("돋움체"), QStringLiteral("NanumGothicCoding"));
    });
    QFont font(face);
    font.setStyleHint(QFont::SansSerif);
    // Height 0 becomes 12 pixels and a negative height uses its magnitude, so -16 and 16 both give
    // 16 pixels.
    font.setPixelSize(height == 0 ? 12 : std::abs(height));
    // Weights of 700 and up are bold and anything lower is normal; 600 draws normal.
    font.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
    return font;
}

QFont defaultControlFont() {
    return makeGdiFont(12, 400, QStringLiteral("굴림체"));
}

void drawText(QPainter& painter, const Rect& rect, unsigned flags, const QString& text,
              const QFont& font, uint32_t colorRef) {
    int align = Qt::AlignLeft;
    // Centre wins over right when both are set; vertical centre wins over bottom, and neither
    // gives top.
    if (flags & kTextCentre) {
        align = Qt::AlignHCenter;
    } else if (flags & kTextRight) {
        align = Qt::AlignRight;
    }
    if (flags & kTextVCentre) {
        align |= Qt::AlignVCenter;
    } else if (flags & kTextBottom) {
        align |= Qt::AlignBottom;
    } else {
        align |= Qt::AlignTop;
    }
    align |= (flags & kTextSingleLine) ? Qt::TextSingleLine : 0;
    painter.save();
    painter.setFont(font);
    painter.setPen(gdiColour(colorRef));
    // A transparent background paints only the glyphs over whatever is already in the rectangle.
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(rect.toQRect(), align, text);
    painter.restore();
}

}  // namespace skivo
