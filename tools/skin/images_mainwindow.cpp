// Title-bar buttons of the main window (vdk_image/title_*): released (_up), pointed at (_on)
// and pressed (_down), 20 x 20 pixels on the dark title bar.
#include <QPainter>
#include <QPainterPath>

#include "skin_registry.h"
#include "skin_style.h"

namespace {

using skin::Glyph;
using skin::State;

// Every image in this file's table uses kSide as both width and height.
constexpr int kSide = 20;  // the title bar is 26 pixels high

// Title-bar glyphs drawn here by drawExtra rather than by the shared glyph set.
enum class Extra { Home, Help, Config };

// Glyphs the shared style does not have, drawn in the same stroke weight.
void drawExtra(QPainter& p, Extra extra, const QRectF& area, const QColor& colour) {
    // The glyph square is 60% of the shorter side, centred; a 20 x 20 area gives side 12 and a
    // square from (4,4) to (16,16).
    const qreal side = std::min(area.width(), area.height()) * 0.6;
    const QRectF g(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    // The stroke grows with the glyph but never drops below 1.4; at side 12 it is 12 / 8 = 1.5.
    QPen pen(colour, std::max<qreal>(1.4, side / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (extra) {
        case Extra::Home: {
            QPainterPath roof;
            // The eaves sit 45% down and the walls start at 42%, so the roof and walls overlap by
            // a sliver and meet without a gap.
            roof.moveTo(g.left(), g.top() + side * 0.45);
            roof.lineTo(g.center().x(), g.top());
            roof.lineTo(g.right(), g.top() + side * 0.45);
            p.drawPath(roof);
            p.drawRect(
                QRectF(g.left() + side * 0.18, g.top() + side * 0.42, side * 0.64, side * 0.58));
            break;
        }
        case Extra::Help: {
            QFont font;
            // int(12 * 1.2) gives 14 pixels; the text is centred in the whole area, not in the
            // glyph square.
            font.setPixelSize(int(side * 1.2));
            font.setBold(true);
            p.setFont(font);
            p.drawText(area, Qt::AlignCenter, QStringLiteral("?"));
            break;
        }
        case Extra::Config:
            // A hub of radius 0.22 × side and eight spokes 45° apart, from 0.32 to 0.5 × side out;
            // save and restore stop the rotations from adding up.
            p.drawEllipse(g.center(), side * 0.22, side * 0.22);
            for (int i = 0; i < 8; ++i) {
                p.save();
                p.translate(g.center());
                p.rotate(45.0 * i);
                p.drawLine(QPointF(0, side * 0.32), QPointF(0, side * 0.5));
                p.restore();
            }
            break;
    }
}

template <Extra E, State S>
void extraButton(QPainter& p, const QRectF& area) {
    // The button ground goes first; the glyph is then drawn on top, one pixel down and right when
    // pressed.
    skin::roundedButton(p, area, S);
    const qreal shift = S == State::Pressed ? 1 : 0;
    drawExtra(p, E, area.translated(shift, shift), skin::glyphColour(S));
}

// Each use expands to three table entries: released, pointed at and pressed.
#define ZT_GLYPH_BUTTON(stem, glyph)                                                        \
    {"vdk_image/" stem "_up.bmp", kSide, kSide, skin::glyphButton<glyph, skin::kUp>},       \
        {"vdk_image/" stem "_on.bmp", kSide, kSide, skin::glyphButton<glyph, skin::kOn>}, { \
        "vdk_image/" stem "_down.bmp", kSide, kSide, skin::glyphButton<glyph, skin::kDown>  \
    }
#define ZT_EXTRA_BUTTON(stem, extra)                                                  \
    {"vdk_image/" stem "_up.bmp", kSide, kSide, extraButton<extra, skin::kUp>},       \
        {"vdk_image/" stem "_on.bmp", kSide, kSide, extraButton<extra, skin::kOn>}, { \
        "vdk_image/" stem "_down.bmp", kSide, kSide, extraButton<extra, skin::kDown>  \
    }

const skin::SkinImage kImages[] = {
    ZT_GLYPH_BUTTON("title_logo", Glyph::Menu),
    ZT_EXTRA_BUTTON("title_home", Extra::Home),
    ZT_EXTRA_BUTTON("title_help", Extra::Help),
    ZT_EXTRA_BUTTON("title_config", Extra::Config),
    ZT_GLYPH_BUTTON("title_full", Glyph::FullScreen),
    ZT_GLYPH_BUTTON("title_audio", Glyph::Volume),
    ZT_GLYPH_BUTTON("title_min", Glyph::Minimize),
    ZT_GLYPH_BUTTON("title_max", Glyph::Maximize),
    ZT_GLYPH_BUTTON("title_close", Glyph::Close),
};

#undef ZT_GLYPH_BUTTON
#undef ZT_EXTRA_BUTTON

// A namespace-scope object, so kImages is handed to the registry during static initialisation.
const skin::SkinRegistration registration(kImages);

}  // namespace
