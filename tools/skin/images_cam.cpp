// The video phone's cam window (vdk_image/cam_bk*): the two pane backgrounds of the normal
// layout (a 176 x 144 picture well at (5, 4), the label strip and button row under it), the
// frame of a zoomed picture in the local (teal) and remote (grey) colours, and the four buttons
// of each pane: normal, pressed, pointed at and on (_n, _p, _s, _n2), 24 x 20 pixels.
#include <QLinearGradient>
#include <QPainter>

#include "skin_registry.h"
#include "skin_style.h"

namespace {

using skin::colour;
using skin::Glyph;
using skin::State;
namespace pal = skin::palette;

constexpr int kPaneWidth = 186;   // 5 + 176 + 5
constexpr int kPaneHeight = 177;  // the remote background starts 4 pixels below its height
constexpr int kButtonW = 24;
constexpr int kButtonH = 20;
constexpr int kCorner = 16;   // top corners of the zoom frame
constexpr int kBottomH = 35;  // bottom strip of the zoom frame: the inner picture ends here

constexpr QRgb kLocalTone = 0x1E4D54;   // the zoomed local picture's surround (30, 77, 84)
constexpr QRgb kRemoteTone = 0x1E1E1E;  // the zoomed remote picture's surround (30, 30, 30)

template <QRgb Tone>
void paneBackground(QPainter& p, const QRectF& area) {
    p.setRenderHint(QPainter::Antialiasing, false);
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0, colour(Tone).lighter(150));
    fill.setColorAt(1, colour(Tone));
    p.fillRect(area, fill);
    p.setPen(colour(pal::kBorder));
    p.drawRect(area.adjusted(0, 0, -1, -1));
    // The picture well, one pixel larger than the picture.
    p.setPen(colour(pal::kHighlight));
    p.drawRect(QRectF(4, 3, 177, 145));
    // The label strip under the picture.
    p.fillRect(QRectF(5, 152, 176, 21), colour(Tone).darker(130));
}

// Corners and bottom pieces of the zoom frame.
enum class Piece { LeftTop, RightTop, Left, Middle, Right };

template <QRgb Tone, Piece P>
void framePiece(QPainter& p, const QRectF& area) {
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor tone = colour(Tone);
    p.fillRect(area, tone);
    p.setPen(QPen(tone.lighter(170), 2));
    switch (P) {
        case Piece::LeftTop:
            p.drawArc(QRectF(1, 1, 2 * kCorner, 2 * kCorner), 90 * 16, 90 * 16);
            break;
        case Piece::RightTop:
            p.drawArc(QRectF(-kCorner - 1, 1, 2 * kCorner, 2 * kCorner), 0, 90 * 16);
            break;
        case Piece::Left:
        case Piece::Middle:
        case Piece::Right: {
            QLinearGradient shade(area.topLeft(), area.bottomLeft());
            shade.setColorAt(0, tone.lighter(140));
            shade.setColorAt(1, tone.darker(140));
            p.fillRect(area.adjusted(0, 3, 0, 0), shade);
            p.fillRect(QRectF(area.left(), 2, area.width(), 1), tone.lighter(200));
            break;
        }
    }
}

enum class Look { Normal, Pressed, Hover, On };

// A pane button: the shared rounded button, its glyph in the accent colour when on.
// Drawn on the pane's own colour so that no key colour shows around the rounded corners.
template <QRgb Tone, Glyph G, Look L>
void camButton(QPainter& p, const QRectF& area) {
    p.fillRect(area, colour(Tone).darker(130));
    static constexpr State kState[] = {State::Normal, State::Pressed, State::Selected,
                                       State::Normal};
    const State s = kState[int(L)];
    skin::roundedButton(p, area.adjusted(0.5, 0.5, -0.5, -0.5), s, 3);
    const qreal shift = L == Look::Pressed ? 1 : 0;
    const QColor glyph = L == Look::On ? colour(0x6AB8FF) : skin::glyphColour(s);
    skin::drawGlyph(p, G, area.translated(shift, shift), glyph);
    if (L == Look::On) {
        p.fillRect(QRectF(area.left() + 6, area.bottom() - 3, area.width() - 12, 2),
                   colour(pal::kAccent));
    }
}

#define CAM_BUTTON(side, tone, n, glyph)                               \
    {"vdk_image/cam_bk" #side "_" #n "_n.bmp", kButtonW, kButtonH,     \
     camButton<tone, Glyph::glyph, Look::Normal>},                     \
        {"vdk_image/cam_bk" #side "_" #n "_p.bmp", kButtonW, kButtonH, \
         camButton<tone, Glyph::glyph, Look::Pressed>},                \
        {"vdk_image/cam_bk" #side "_" #n "_s.bmp", kButtonW, kButtonH, \
         camButton<tone, Glyph::glyph, Look::Hover>},                  \
    {                                                                  \
        "vdk_image/cam_bk" #side "_" #n "_n2.bmp", kButtonW, kButtonH, \
            camButton<tone, Glyph::glyph, Look::On>                    \
    }

#define CAM_FRAME(side, tone)                                                                      \
    {"vdk_image/cam_bk" #side "_lefttop.bmp", kCorner, kCorner, framePiece<tone, Piece::LeftTop>}, \
        {"vdk_image/cam_bk" #side "_righttop.bmp", kCorner, kCorner,                               \
         framePiece<tone, Piece::RightTop>},                                                       \
        {"vdk_image/cam_bk" #side "_left.bmp", kCorner, kBottomH, framePiece<tone, Piece::Left>},  \
        {"vdk_image/cam_bk" #side "_middle.bmp", 8, kBottomH, framePiece<tone, Piece::Middle>}, {  \
        "vdk_image/cam_bk" #side "_right.bmp", kCorner, kBottomH, framePiece<tone, Piece::Right>   \
    }

const skin::SkinImage kImages[] = {
    {"vdk_image/cam_bk0.bmp", kPaneWidth, kPaneHeight, paneBackground<kLocalTone>},
    {"vdk_image/cam_bk1.bmp", kPaneWidth, kPaneHeight, paneBackground<kRemoteTone>},
    CAM_FRAME(0, kLocalTone),
    CAM_FRAME(1, kRemoteTone),
    CAM_BUTTON(0, kLocalTone, 0, FullScreen),
    CAM_BUTTON(0, kLocalTone, 1, Volume),
    CAM_BUTTON(0, kLocalTone, 2, Plus),
    CAM_BUTTON(0, kLocalTone, 3, Capture),
    CAM_BUTTON(1, kRemoteTone, 0, FullScreen),
    CAM_BUTTON(1, kRemoteTone, 1, Volume),
    CAM_BUTTON(1, kRemoteTone, 2, Plus),
    CAM_BUTTON(1, kRemoteTone, 3, Capture),
};

const skin::SkinRegistration registration(kImages);

}  // namespace
