// Small drawing helpers that keep the pixel rules of the original drawing calls: GDI colours
// (0x00BBGGRR), polylines that leave out their last point, frames whose right and bottom
// edges lie one pixel inside (right, bottom), and the text layout flags of the controls.
#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <initializer_list>

class QPainter;

namespace skivo {

// A rectangle as the controls store it: right and bottom are exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    QRect toQRect() const { return QRect(left, top, right - left, bottom - top); }
    Rect moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    static Rect fromSize(int width, int height) { return {0, 0, width, height}; }
    bool operator==(const Rect&) const = default;
};

inline QColor gdiColour(uint32_t colorRef) {
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}
inline uint32_t toColorRef(const QColor& c) {
    return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
}

// Pixels of the lines through `points` in order, without the last point.
void polyline(QPainter& painter, uint32_t colorRef, std::initializer_list<QPoint> points);
void setPixel(QPainter& painter, int x, int y, uint32_t colorRef);
// A one-pixel frame on the edge pixels of `rect`.
void frameRect(QPainter& painter, const Rect& rect, uint32_t colorRef);
// Top and left edges in `topLeft`, bottom and right edges in `bottomRight`.
void draw3dRect(QPainter& painter, const Rect& rect, uint32_t topLeft, uint32_t bottomRight);
void fillRect(QPainter& painter, const Rect& rect, uint32_t colorRef);

// The controls' font: height in pixels (cell height; a negative height counts the character
// height), weight 400 or 700, sans-serif family. Face names of the Korean system fonts are
// substituted with installed fonts once per process.
QFont makeGdiFont(int height, int weight, const QString& face);
QFont defaultControlFont();  // height 12, weight 400, "굴림체"

// Text layout of the controls.
enum TextFlag : unsigned {
    kTextLeft = 0,
    kTextCentre = 1,
    kTextRight = 2,
    kTextVCentre = 4,
    kTextBottom = 8,
    kTextSingleLine = 16,
};
void drawText(QPainter& painter, const Rect& rect, unsigned flags, const QString& text,
              const QFont& font, uint32_t colorRef);

}  // namespace skivo
