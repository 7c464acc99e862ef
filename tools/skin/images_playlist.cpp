// The play list pane's button row: seven buttons of 50 x 22 pixels in the three push-button
// states (_n released, _p pressed, _s pointed at), glyphs on the shared rounded button.
#include "skin_registry.h"
#include "skin_style.h"

#include <QPainter>
#include <QPainterPath>

namespace {

using skin::Glyph;
using skin::State;

constexpr int kWidth = 50;   // pixels; seven fit into the pane's 391 pixels with gaps
constexpr int kHeight = 22;  // pixels

// The square the glyph of a button is drawn in (the shared glyph size for this height).
QRectF glyphBox(const QRectF& area, State state) {
    const qreal side = area.height() * 0.6;
    const qreal shift = state == State::Pressed ? 1 : 0;
    return QRectF(area.center().x() - side / 2 + shift, area.center().y() - side / 2 + shift, side,
                  side);
}

// "Save list": an arrow down into a tray.
template <State S>
void saveButton(QPainter& p, const QRectF& area) {
    skin::roundedButton(p, area, S);
    const QRectF g = glyphBox(area, S);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(skin::glyphColour(S), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const qreal cx = g.center().x();
    p.drawLine(QPointF(cx, g.top()), QPointF(cx, g.top() + g.height() * 0.6));
    p.drawPolyline(QPolygonF({QPointF(cx - g.width() * 0.25, g.top() + g.height() * 0.38),
                              QPointF(cx, g.top() + g.height() * 0.62),
                              QPointF(cx + g.width() * 0.25, g.top() + g.height() * 0.38)}));
    p.drawPolyline(QPolygonF({QPointF(g.left(), g.top() + g.height() * 0.7),
                              QPointF(g.left(), g.bottom()), QPointF(g.right(), g.bottom()),
                              QPointF(g.right(), g.top() + g.height() * 0.7)}));
}

// "Sort": three bars growing downwards.
template <State S>
void sortButton(QPainter& p, const QRectF& area) {
    skin::roundedButton(p, area, S);
    const QRectF g = glyphBox(area, S);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(skin::glyphColour(S));
    for (int i = 0; i < 3; ++i) {
        const qreal width = g.width() * (0.4 + 0.3 * i);
        p.drawRoundedRect(
            QRectF(g.left(), g.top() + g.height() * (0.05 + 0.36 * i), width, g.height() * 0.2), 1,
            1);
    }
}

#define ZT_GLYPH_BUTTON(name, glyph)                                                               \
    {"vdk_image/" name "_n.bmp", kWidth, kHeight, skin::glyphButton<glyph, State::Normal>},        \
        {"vdk_image/" name "_p.bmp", kWidth, kHeight, skin::glyphButton<glyph, State::Pressed>}, { \
        "vdk_image/" name "_s.bmp", kWidth, kHeight, skin::glyphButton<glyph, State::Selected>     \
    }
#define ZT_DRAWN_BUTTON(name, draw)                                            \
    {"vdk_image/" name "_n.bmp", kWidth, kHeight, draw<State::Normal>},        \
        {"vdk_image/" name "_p.bmp", kWidth, kHeight, draw<State::Pressed>}, { \
        "vdk_image/" name "_s.bmp", kWidth, kHeight, draw<State::Selected>     \
    }

const skin::SkinImage kImages[] = {
    ZT_GLYPH_BUTTON("p_add", Glyph::Plus),        ZT_GLYPH_BUTTON("p_del", Glyph::Minus),
    ZT_DRAWN_BUTTON("p_save", saveButton),        ZT_DRAWN_BUTTON("p_sort", sortButton),
    ZT_GLYPH_BUTTON("p_list", Glyph::Playlist),   ZT_GLYPH_BUTTON("p_repeat", Glyph::Repeat),
    ZT_GLYPH_BUTTON("p_shuffle", Glyph::Shuffle),
};

#undef ZT_GLYPH_BUTTON
#undef ZT_DRAWN_BUTTON

const skin::SkinRegistration registration(kImages);

}  // namespace
