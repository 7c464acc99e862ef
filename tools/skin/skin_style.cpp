/*
 * Draws the skin's shared parts with QPainter: gradient button bodies, a shaded panel and the
 * glyph shapes. roundedButton and lightButton pick a top and bottom colour from the state and pass
 * them to gradientBody, which strokes and fills one rounded rectangle. drawGlyph paints a glyph
 * sized from one square inside the area, so a glyph can be laid over a body drawn first. The
 * painting helpers leave the caller's pen and brush as they found them: gradientBody and drawGlyph
 * save and restore, and panelBackground only calls fillRect.
 */
#include "skin_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace skin {

// Forces the alpha byte to 0xFF, so the 0xRRGGBB palette constants, whose top byte is zero, give
// opaque colours instead of fully transparent ones.
QColor colour(QRgb rgb) {
    return QColor::fromRgb(rgb | 0xFF000000u);
}

namespace {

// Top and bottom colours of a vertical gradient, both as 0xRRGGBB.
struct Gradient {
    QRgb top;
    QRgb bottom;
};

// Maps each state to its palette pair. The default branch sends any value outside the three
// enumerators to the released colours.
Gradient buttonGradient(State state) {
    switch (state) {
        case State::Pressed:
            return {palette::kPressedTop, palette::kPressedBottom};
        case State::Selected:
            return {palette::kSelectedTop, palette::kSelectedBottom};
        case State::Normal:
        default:
            return {palette::kButtonTop, palette::kButtonBottom};
    }
}

// Insets the body by half a pixel on every side, so the 1-pixel pen is centred on pixel centres
// and the outline stays wholly inside the area. For a 10 x 10 area the stroked rectangle runs from
// 0.5 to 9.5.
void gradientBody(QPainter& p, const QRectF& area, Gradient g, QRgb border, qreal radius,
                  bool highlight) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF body = area.adjusted(0.5, 0.5, -0.5, -0.5);
    // The gradient spans the body, not the area, so its two stops land on the first and last
    // outline rows.
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, colour(g.top));
    fill.setColorAt(1, colour(g.bottom));
    p.setPen(QPen(colour(border), 1));
    p.setBrush(fill);
    p.drawRoundedRect(body, radius, radius);
    // Skips the highlight when the body is no wider than twice the radius, because its ends, each
    // inset by the radius, would meet or cross. With radius 4, a body 8 wide or less (an area of 9
    // or less) gets no line.
    if (highlight && body.width() > 2 * radius) {
        QColor line = colour(palette::kHighlight);
        line.setAlphaF(0.8);
        p.setPen(QPen(line, 1));
        // One pixel below the outline's centre line, between the two rounded corners, so the
        // highlight sits just inside the border.
        p.drawLine(QPointF(body.left() + radius, body.top() + 1),
                   QPointF(body.right() - radius, body.top() + 1));
    }
    // Restoring brings back the pen, brush and render hints, so glyphButton draws its glyph with
    // the caller's settings.
    p.restore();
}

// A right-pointing triangle in `r`.
QPolygonF triangleRight(const QRectF& r) {
    // Puts the apex at the middle of the right edge and the base along the whole left edge.
    // QRectF::right() is left plus width, so the tip reaches the far side of r.
    return QPolygonF({r.topLeft(), QPointF(r.right(), r.center().y()), r.bottomLeft()});
}
// Mirror of triangleRight: the base lies on the right edge and the apex at the middle of the left
// edge.
QPolygonF triangleLeft(const QRectF& r) {
    return QPolygonF({r.topRight(), QPointF(r.left(), r.center().y()), r.bottomRight()});
}

// Switches to outline-only drawing with round caps and joins. Shapes drawn afterwards are stroked,
// not filled, until fillOnly is called.
void strokeLines(QPainter& p, const QColor& c, qreal width) {
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

// The opposite mode: shapes are filled with no outline, so they cover exactly the geometry given.
void fillOnly(QPainter& p, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
}

// Fills a speaker over the left 55 % of g. A box spans 35 % to 65 % of the height across the first
// quarter of the width, then flares to the full height at 55 %. Volume and Mute draw their marks
// mostly to the right of it.
void drawSpeaker(QPainter& p, const QRectF& g, const QColor& c) {
    fillOnly(p, c);
    const qreal w = g.width();
    QPolygonF cone({QPointF(g.left(), g.top() + g.height() * 0.35),
                    QPointF(g.left() + w * 0.25, g.top() + g.height() * 0.35),
                    QPointF(g.left() + w * 0.55, g.top()), QPointF(g.left() + w * 0.55, g.bottom()),
                    QPointF(g.left() + w * 0.25, g.top() + g.height() * 0.65),
                    QPointF(g.left(), g.top() + g.height() * 0.65)});
    p.drawPolygon(cone);
}

}  // namespace

// Only a pressed button loses the top highlight line.
void roundedButton(QPainter& p, const QRectF& area, State state, qreal radius) {
    gradientBody(p, area, buttonGradient(state), palette::kBorder, radius, state != State::Pressed);
}

// Pressing swaps the two light colours, so the gradient runs dark to light. Light buttons never
// get the highlight line.
void lightButton(QPainter& p, const QRectF& area, State state, qreal radius) {
    const Gradient g = state == State::Pressed
                           ? Gradient{palette::kLightBottom, palette::kLightTop}
                           : Gradient{palette::kLightTop, palette::kLightBottom};
    gradientBody(p, area, g, palette::kLightBorder, radius, false);
}

// Shades from the panel colour at the top edge to the window colour at the bottom.
void panelBackground(QPainter& p, const QRectF& area) {
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0, colour(palette::kPanel));
    fill.setColorAt(1, colour(palette::kWindow));
    p.fillRect(area, fill);
}

// White on a selected (pointed-at) body, the accent blue when pressed, and the normal glyph colour
// otherwise, including any value outside the three states.
QColor glyphColour(State state) {
    switch (state) {
        case State::Selected:
            return colour(0xFFFFFF);
        case State::Pressed:
            return colour(palette::kAccent);
        case State::Normal:
        default:
            return colour(palette::kGlyph);
    }
}

// States every shape as fractions of the side w of a square g. The square is 60 % of the area's
// smaller side and centred in the area. For a 10 x 10 close button, g is 6 x 6 at (2, 2) and w is
// 6.
void drawGlyph(QPainter& p, Glyph glyph, const QRectF& area, const QColor& c) {
    const qreal side = std::min(area.width(), area.height()) * 0.6;
    const QRectF g(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    const qreal w = g.width();
    // Stroke width is one eighth of the glyph side but never below 1.5 pixels: a side of 6 gives
    // 1.5, a side of 24 gives 3.
    const qreal stroke = std::max(1.5, side / 8);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Each case first calls fillOnly or strokeLines, because the painter may arrive with any pen
    // and brush. A value outside the enumerators draws nothing.
    switch (glyph) {
        case Glyph::Play:
            fillOnly(p, c);
            // The triangle is pulled in 15 % from the left and only 5 % from the right, which
            // shifts its body toward the middle of g.
            p.drawPolygon(triangleRight(g.adjusted(w * 0.15, 0, -w * 0.05, 0)));
            break;
        case Glyph::Pause:
            fillOnly(p, c);
            // Two bars, each 28 % wide, at 12 % to 40 % and 60 % to 88 %. This leaves equal 12 %
            // margins and a 20 % gap.
            p.drawRoundedRect(QRectF(g.left() + w * 0.12, g.top(), w * 0.28, w), 1, 1);
            p.drawRoundedRect(QRectF(g.left() + w * 0.6, g.top(), w * 0.28, w), 1, 1);
            break;
        case Glyph::Stop:
            fillOnly(p, c);
            p.drawRoundedRect(g.adjusted(w * 0.08, w * 0.08, -w * 0.08, -w * 0.08), 1.5, 1.5);
            break;
        case Glyph::Previous:
            fillOnly(p, c);
            // A bar on the left 16 % and a left-pointing triangle over the remaining 84 %, so the
            // triangle's tip touches the bar.
            p.drawRect(QRectF(g.left(), g.top(), w * 0.16, w));
            p.drawPolygon(triangleLeft(QRectF(g.left() + w * 0.16, g.top(), w * 0.84, w)));
            break;
        case Glyph::Next:
            fillOnly(p, c);
            // Mirror of Previous: the triangle fills the left 84 % and the bar the last 16 %.
            p.drawPolygon(triangleRight(QRectF(g.left(), g.top(), w * 0.84, w)));
            p.drawRect(QRectF(g.right() - w * 0.16, g.top(), w * 0.16, w));
            break;
        case Glyph::Rewind:
            fillOnly(p, c);
            // Two triangles, each half of g wide and 80 % of its height, the second starting at
            // the centre, so they meet tip to base.
            p.drawPolygon(triangleLeft(QRectF(g.left(), g.top() + w * 0.1, w / 2, w * 0.8)));
            p.drawPolygon(triangleLeft(QRectF(g.center().x(), g.top() + w * 0.1, w / 2, w * 0.8)));
            break;
        case Glyph::Forward:
            fillOnly(p, c);
            p.drawPolygon(triangleRight(QRectF(g.left(), g.top() + w * 0.1, w / 2, w * 0.8)));
            p.drawPolygon(triangleRight(QRectF(g.center().x(), g.top() + w * 0.1, w / 2, w * 0.8)));
            break;
        case Glyph::Eject:
            fillOnly(p, c);
            // A triangle over the top 60 % and a bar over the bottom 22 %, which leaves an 18 %
            // gap between them.
            p.drawPolygon(
                QPolygonF({QPointF(g.center().x(), g.top()), QPointF(g.right(), g.top() + w * 0.6),
                           QPointF(g.left(), g.top() + w * 0.6)}));
            p.drawRect(QRectF(g.left(), g.bottom() - w * 0.22, w, w * 0.22));
            break;
        case Glyph::Open: {
            fillOnly(p, c);
            // One closed outline: a tab across the left 40 % at 15 % down, a slope to 28 % down,
            // then the body down to 10 % above the bottom.
            QPainterPath folder;
            folder.moveTo(g.left(), g.top() + w * 0.15);
            folder.lineTo(g.left() + w * 0.4, g.top() + w * 0.15);
            folder.lineTo(g.left() + w * 0.5, g.top() + w * 0.28);
            folder.lineTo(g.right(), g.top() + w * 0.28);
            folder.lineTo(g.right(), g.bottom() - w * 0.1);
            folder.lineTo(g.left(), g.bottom() - w * 0.1);
            folder.closeSubpath();
            p.drawPath(folder);
            break;
        }
        case Glyph::Volume:
            drawSpeaker(p, g, c);
            strokeLines(p, c, stroke * 0.8);
            // Qt arc angles are in sixteenths of a degree. Each arc starts at -50 degrees and
            // spans 100, so it opens to the right, centred on the horizontal. The inner and outer
            // arcs form two waves.
            p.drawArc(QRectF(g.left() + w * 0.35, g.top() + w * 0.25, w * 0.4, w * 0.5), -50 * 16,
                      100 * 16);
            p.drawArc(QRectF(g.left() + w * 0.3, g.top() + w * 0.05, w * 0.7, w * 0.9), -50 * 16,
                      100 * 16);
            break;
        case Glyph::Mute:
            drawSpeaker(p, g, c);
            strokeLines(p, c, stroke * 0.8);
            // A cross in the right third of g, from x = 68 % to the right edge and from y = 32 %
            // to 68 %.
            p.drawLine(QPointF(g.left() + w * 0.68, g.top() + w * 0.32),
                       QPointF(g.right(), g.bottom() - w * 0.32));
            p.drawLine(QPointF(g.left() + w * 0.68, g.bottom() - w * 0.32),
                       QPointF(g.right(), g.top() + w * 0.32));
            break;
        case Glyph::Minimize:
            strokeLines(p, c, stroke);
            // A single line at 80 % of the height, inset 10 % on each side.
            p.drawLine(QPointF(g.left() + w * 0.1, g.bottom() - w * 0.2),
                       QPointF(g.right() - w * 0.1, g.bottom() - w * 0.2));
            break;
        case Glyph::Maximize:
            strokeLines(p, c, stroke * 0.8);
            p.drawRect(g.adjusted(w * 0.1, w * 0.1, -w * 0.1, -w * 0.1));
            break;
        case Glyph::Restore:
            strokeLines(p, c, stroke * 0.7);
            // The front window is a 60 % square at the lower left. The polyline draws only the
            // visible part of the rear window: it starts on the front window's top edge at (30 %,
            // 30 %) and ends on its right edge at (65 %, 65 %), so the two never overlap.
            p.drawRect(QRectF(g.left() + w * 0.05, g.top() + w * 0.3, w * 0.6, w * 0.6));
            p.drawPolyline(QPolygonF({QPointF(g.left() + w * 0.3, g.top() + w * 0.3),
                                      QPointF(g.left() + w * 0.3, g.top() + w * 0.05),
                                      QPointF(g.right() - w * 0.05, g.top() + w * 0.05),
                                      QPointF(g.right() - w * 0.05, g.top() + w * 0.65),
                                      QPointF(g.left() + w * 0.65, g.top() + w * 0.65)}));
            break;
        case Glyph::Close:
            strokeLines(p, c, stroke);
            // Two diagonals inset 12 % from each corner. In the 6-pixel glyph of a 10 x 10 button
            // they run from (2.72, 2.72) to (7.28, 7.28).
            p.drawLine(g.topLeft() + QPointF(w * 0.12, w * 0.12),
                       g.bottomRight() - QPointF(w * 0.12, w * 0.12));
            p.drawLine(g.topRight() + QPointF(-w * 0.12, w * 0.12),
                       g.bottomLeft() + QPointF(w * 0.12, -w * 0.12));
            break;
        case Glyph::Repeat: {
            strokeLines(p, c, stroke * 0.8);
            // A rounded loop 90 % wide and 60 % high.
            const QRectF loop = g.adjusted(w * 0.05, w * 0.2, -w * 0.05, -w * 0.2);
            p.drawRoundedRect(loop, w * 0.2, w * 0.2);
            // Switching to fill after the loop is stroked makes only the arrowhead solid. It
            // straddles the loop's top edge just right of centre and points right.
            fillOnly(p, c);
            p.drawPolygon(
                QPolygonF({QPointF(loop.center().x() + w * 0.05, loop.top() - w * 0.15),
                           QPointF(loop.center().x() + w * 0.25, loop.top()),
                           QPointF(loop.center().x() + w * 0.05, loop.top() + w * 0.15)}));
            break;
        }
        case Glyph::Shuffle:
            strokeLines(p, c, stroke * 0.8);
            // The crossing lines stop 15 % short of the right edge. Arrowheads 25 % long, at the
            // same heights, complete them.
            p.drawLine(QPointF(g.left(), g.top() + w * 0.25),
                       QPointF(g.right() - w * 0.15, g.bottom() - w * 0.25));
            p.drawLine(QPointF(g.left(), g.bottom() - w * 0.25),
                       QPointF(g.right() - w * 0.15, g.top() + w * 0.25));
            fillOnly(p, c);
            p.drawPolygon(QPolygonF({QPointF(g.right(), g.top() + w * 0.25),
                                     QPointF(g.right() - w * 0.25, g.top() + w * 0.08),
                                     QPointF(g.right() - w * 0.25, g.top() + w * 0.42)}));
            p.drawPolygon(QPolygonF({QPointF(g.right(), g.bottom() - w * 0.25),
                                     QPointF(g.right() - w * 0.25, g.bottom() - w * 0.08),
                                     QPointF(g.right() - w * 0.25, g.bottom() - w * 0.42)}));
            break;
        case Glyph::Playlist:
            fillOnly(p, c);
            // Three rows spaced 30 % apart, starting at 12 %: a dot 16 % wide and a bar from 28 %
            // to the right edge. The bar is nudged 2 % down so that its centre lines up with the
            // dot's.
            for (int i = 0; i < 3; ++i) {
                const qreal y = g.top() + w * (0.12 + 0.3 * i);
                p.drawEllipse(QRectF(g.left(), y, w * 0.16, w * 0.16));
                p.drawRoundedRect(QRectF(g.left() + w * 0.28, y + w * 0.02, w * 0.72, w * 0.12), 1,
                                  1);
            }
            break;
        case Glyph::Equalizer:
            fillOnly(p, c);
            // Four bars 17 % wide on a 25 % pitch, standing on the bottom of g, with heights taken
            // in order from the table. The last bar ends at 96 %.
            for (int i = 0; i < 4; ++i) {
                const qreal heights[] = {0.55, 0.9, 0.4, 0.7};
                const qreal h = w * heights[i];
                p.drawRoundedRect(
                    QRectF(g.left() + w * (0.04 + 0.25 * i), g.bottom() - h, w * 0.17, h), 1, 1);
            }
            break;
        case Glyph::Capture:
            strokeLines(p, c, stroke * 0.7);
            // Stroked camera body and lens.
            p.drawRoundedRect(QRectF(g.left(), g.top() + w * 0.2, w, w * 0.65), 2, 2);
            p.drawEllipse(
                QRectF(g.center().x() - w * 0.18, g.top() + w * 0.35, w * 0.36, w * 0.36));
            fillOnly(p, c);
            // A filled viewfinder bump from 8 % to 22 % down, overlapping the body's top edge at
            // 20 %.
            p.drawRect(QRectF(g.left() + w * 0.3, g.top() + w * 0.08, w * 0.4, w * 0.14));
            break;
        case Glyph::FullScreen:
            strokeLines(p, c, stroke * 0.8);
            // The signs sx and sy walk the four corners of g. Each corner gets an L whose arms run
            // 35 % inward along both edges.
            for (int sx : {-1, 1}) {
                for (int sy : {-1, 1}) {
                    const QPointF corner(g.center().x() + sx * w / 2, g.center().y() + sy * w / 2);
                    p.drawPolyline(QPolygonF({corner - QPointF(sx * w * 0.35, 0), corner,
                                              corner - QPointF(0, sy * w * 0.35)}));
                }
            }
            break;
        case Glyph::Check:
            strokeLines(p, c, stroke);
            // A two-segment tick whose low point sits 38 % across and 15 % above the bottom.
            p.drawPolyline(QPolygonF({QPointF(g.left() + w * 0.08, g.top() + w * 0.52),
                                      QPointF(g.left() + w * 0.38, g.bottom() - w * 0.15),
                                      QPointF(g.right() - w * 0.05, g.top() + w * 0.15)}));
            break;
        case Glyph::Plus:
            strokeLines(p, c, stroke);
            // Both strokes span the whole of g through its centre.
            p.drawLine(QPointF(g.center().x(), g.top()), QPointF(g.center().x(), g.bottom()));
            p.drawLine(QPointF(g.left(), g.center().y()), QPointF(g.right(), g.center().y()));
            break;
        case Glyph::Minus:
            strokeLines(p, c, stroke);
            p.drawLine(QPointF(g.left(), g.center().y()), QPointF(g.right(), g.center().y()));
            break;
        case Glyph::Menu:
            strokeLines(p, c, stroke);
            for (int i = 0; i < 3; ++i) {
                // Lines at 20 %, 50 % and 80 % of the height.
                const qreal y = g.top() + w * (0.2 + 0.3 * i);
                p.drawLine(QPointF(g.left(), y), QPointF(g.right(), y));
            }
            break;
    }
    // Undoes the pen, brush and antialiasing changes made by the case, so the caller's next
    // drawing starts from its own state.
    p.restore();
}

}  // namespace skin
