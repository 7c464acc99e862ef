// Images of the control bar, its time display and status line, and of the audio-mode bar
// (vdk_image/): the bar's buttons in three states (_n released, _p pressed, _s pointed at),
// the background pieces, the time display's digits and labels, the status line's message
// frame. The sizes are the ones the bars' layout tables are made for.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>

#include "skin_registry.h"
#include "skin_style.h"

namespace {

using skin::colour;
using skin::Glyph;
using skin::State;
namespace pal = skin::palette;

constexpr int kBarPieceHeight = 49;  // the bar is 48 high; pieces reach one pixel below it
constexpr QRgb kBarMatte = pal::kPanel;
constexpr QRgb kTimeGround = 0x1A1C1F;  // the time display's dark window
constexpr QRgb kAudioBody = 0xCAC8C8;   // the audio-mode bar's body, 0xC8C8CA as a GDI colour
constexpr QRgb kAudioStrip = 0xE9E9E9;  // the audio-mode bar's title strip
constexpr QRgb kDigitLit = 0x6AA6FF;
constexpr QRgb kDigitUnlit = 0x21262E;
constexpr QRgb kSmallDigit = 0x4F93FA;  // reads on the dark display and on the light audio bar

// --- buttons -------------------------------------------------------------------------------

// A small video camera: the video-phone and chat command.
void drawCamera(QPainter& p, const QRectF& area, const QColor& c) {
    const qreal side = std::min(area.width(), area.height()) * 0.6;
    const QRectF g(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    const qreal w = g.width();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(g.left(), g.top() + w * 0.22, w * 0.64, w * 0.56), 2, 2);
    p.drawPolygon(QPolygonF({QPointF(g.left() + w * 0.7, g.center().y()),
                             QPointF(g.right(), g.top() + w * 0.2),
                             QPointF(g.right(), g.bottom() - w * 0.2)}));
    p.restore();
}

template <State S>
void cameraButton(QPainter& p, const QRectF& area) {
    skin::roundedButton(p, area, S);
    const qreal shift = S == State::Pressed ? 1 : 0;
    drawCamera(p, area.translated(shift, shift), skin::glyphColour(S));
}

// The sound button is a bare speaker beside the volume slider, on the dark control bar and on
// the light audio-mode bar alike: drawn in the accent blue (red when muted), enlarged so that
// the glyph fills the small image.
QColor speakerColour(Glyph glyph, State state) {
    if (glyph == Glyph::Mute) {
        return colour(0xE0524E);
    }
    switch (state) {
        case State::Pressed:
            return colour(pal::kAccentDark);
        case State::Selected:
            return colour(0x6AA6FF);
        case State::Normal:
        default:
            return colour(pal::kAccent);
    }
}

template <Glyph G, State S>
void speaker(QPainter& p, const QRectF& area) {
    const qreal shift = S == State::Pressed ? 1 : 0;
    skin::drawGlyph(p, G, area.adjusted(-3, -3, 3, 3).translated(shift, shift),
                    speakerColour(G, S));
}

#define ZT_BUTTON_STATES(path, w, h, draw, matteColour)                                           \
    {"vdk_image/" path "_n.bmp", w, h, draw<State::Normal>, skin::kMagentaKey, matteColour},      \
        {"vdk_image/" path "_p.bmp", w, h, draw<State::Pressed>, skin::kMagentaKey, matteColour}, \
    {                                                                                             \
        "vdk_image/" path "_s.bmp", w, h, draw<State::Selected>, skin::kMagentaKey, matteColour   \
    }

template <Glyph G>
struct GlyphButton {
    template <State S>
    static void draw(QPainter& p, const QRectF& a) {
        skin::glyphButton<G, S>(p, a);
    }
};
template <Glyph G>
struct Speaker {
    template <State S>
    static void draw(QPainter& p, const QRectF& a) {
        speaker<G, S>(p, a);
    }
};
struct Camera {
    template <State S>
    static void draw(QPainter& p, const QRectF& a) {
        cameraButton<S>(p, a);
    }
};

#define ZT_GLYPH(path, w, h, glyph, matte) \
    ZT_BUTTON_STATES(path, w, h, GlyphButton<glyph>::template draw, matte)

// --- background pieces ---------------------------------------------------------------------

void barGround(QPainter& p, const QRectF& area) {
    p.setRenderHint(QPainter::Antialiasing, false);
    QLinearGradient fill(0, 0, 0, area.height());
    fill.setColorAt(0, colour(0x3C4045));
    fill.setColorAt(0.5, colour(pal::kPanel));
    fill.setColorAt(1, colour(pal::kWindow));
    p.fillRect(area, fill);
    p.fillRect(QRectF(area.left(), 0, area.width(), 1), colour(pal::kHighlight));
}

// A recessed well behind a group of buttons.
void well(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, colour(0x222427));
    fill.setColorAt(1, colour(0x2C2F33));
    p.setPen(QPen(colour(pal::kBorder), 1));
    p.setBrush(fill);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.setPen(QPen(colour(0x44484E), 1));
    p.drawLine(QPointF(r.left() + 6, r.bottom() + 0.5), QPointF(r.right() - 6, r.bottom() + 0.5));
    p.restore();
}

void leftBottom(QPainter& p, const QRectF& a) {
    barGround(p, a);
    well(p, QRectF(3, 3, 144, 42));
}
void bottomTile(QPainter& p, const QRectF& a) {
    barGround(p, a);
}
void rightBottom(QPainter& p, const QRectF& a) {
    barGround(p, a);
    well(p, QRectF(11, 3, 126, 42));
}

void volumeBackground(QPainter& p, const QRectF& a) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(colour(pal::kBorder), 1));
    p.setBrush(colour(0x202225));
    p.drawRoundedRect(a.adjusted(0.5, 0.5, -0.5, -0.5), a.height() / 2, a.height() / 2);
}

// --- time display ---------------------------------------------------------------------------

void timeGround(QPainter& p, const QRectF& a) {
    p.fillRect(a, colour(kTimeGround));
}

// Pixel art: rows of '#' (lit) and '.' (clear) from the top-left corner.
template <size_t N>
void pixels(QPainter& p, int x0, int y0, const std::array<const char*, N>& rows, QRgb rgb) {
    p.setRenderHint(QPainter::Antialiasing, false);
    for (size_t y = 0; y < N; ++y) {
        for (int x = 0; rows[y][x]; ++x) {
            if (rows[y][x] == '#') {
                p.fillRect(QRect(x0 + x, y0 + int(y), 1, 1), colour(rgb));
            }
        }
    }
}

constexpr std::array<const char*, 7> kClockIcon = {".#####.", "#..#..#", "#..#..#", "#..##.#",
                                                   "#.....#", "#.....#", ".#####."};
template <QRgb Rgb>
void clockIcon(QPainter& p, const QRectF&) {
    pixels(p, 0, 1, kClockIcon, Rgb);
}

// Letters of a 3 x 5 pixel font for the labels.
std::array<const char*, 5> letter(char c) {
    switch (c) {
        case 'D':
            return {"##.", "#.#", "#.#", "#.#", "##."};
        case 'A':
            return {".#.", "#.#", "###", "#.#", "#.#"};
        case 'T':
            return {"###", ".#.", ".#.", ".#.", ".#."};
        case 'E':
            return {"###", "#..", "##.", "#..", "###"};
        case 'O':
            return {"###", "#.#", "#.#", "#.#", "###"};
        case 'L':
        default:
            return {"#..", "#..", "#..", "#..", "###"};
    }
}

void label(QPainter& p, const char* text) {
    for (int i = 0; text[i]; ++i) {
        pixels(p, 4 * i, 1, letter(text[i]), pal::kGlyphDim);
    }
}
void dateLabel(QPainter& p, const QRectF&) {
    label(p, "DATE");
}
void totalLabel(QPainter& p, const QRectF&) {
    label(p, "TOTAL");
}

// Seven segments a b c d e f g (top, top right, bottom right, bottom, bottom left, top left,
// middle) lit for each digit.
constexpr const char* kSegments[10] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                       "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};

bool lit(int digit, char segment) {
    for (const char* s = kSegments[digit]; *s; ++s) {
        if (*s == segment) {
            return true;
        }
    }
    return false;
}

// A segment's rectangle in a digit cell of width w and height h with stroke t.
QRect segmentRect(char segment, int w, int h, int t) {
    const int mid = (h - t) / 2;
    switch (segment) {
        case 'a':
            return QRect(t / 2, 0, w - t, t);
        case 'b':
            return QRect(w - t, t / 2, t, mid);
        case 'c':
            return QRect(w - t, mid + t / 2, t, h - mid - t);
        case 'd':
            return QRect(t / 2, h - t, w - t, t);
        case 'e':
            return QRect(0, mid + t / 2, t, h - mid - t);
        case 'f':
            return QRect(0, t / 2, t, mid);
        case 'g':
        default:
            return QRect(t / 2, mid, w - t, t);
    }
}

template <int D>
void bigDigit(QPainter& p, const QRectF& a) {
    p.setRenderHint(QPainter::Antialiasing, false);
    for (char s : {'a', 'b', 'c', 'd', 'e', 'f', 'g'}) {
        p.fillRect(segmentRect(s, int(a.width()), int(a.height()), 2),
                   colour(lit(D, s) ? kDigitLit : kDigitUnlit));
    }
}
// The colon is drawn 7 pixels right of the digit before it and 5 left of the next one.
void bigColon(QPainter& p, const QRectF&) {
    p.fillRect(QRect(2, 4, 2, 2), colour(kDigitLit));
    p.fillRect(QRect(2, 9, 2, 2), colour(kDigitLit));
}

template <int D>
void smallDigit(QPainter& p, const QRectF& a) {
    p.setRenderHint(QPainter::Antialiasing, false);
    for (char s : {'a', 'b', 'c', 'd', 'e', 'f', 'g'}) {
        if (lit(D, s)) {
            p.fillRect(segmentRect(s, int(a.width()), int(a.height()), 1), colour(kSmallDigit));
        }
    }
}
void smallColon(QPainter& p, const QRectF&) {
    p.fillRect(QRect(1, 1, 2, 2), colour(kSmallDigit));
    p.fillRect(QRect(1, 4, 2, 2), colour(kSmallDigit));
}

// --- status line ----------------------------------------------------------------------------

void statusGround(QPainter& p, const QRectF& a) {
    p.fillRect(a, colour(pal::kPanel));
}
void statusGroundSub(QPainter& p, const QRectF& a) {
    p.fillRect(a, colour(pal::kWindow));
}

// The light message capsule (black text sits on it), cut into left cap, middle and right cap.
void capsule(QPainter& p, const QRectF& body) {
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient fill(0, 0, 0, 19);
    fill.setColorAt(0, colour(pal::kLightTop));
    fill.setColorAt(1, colour(pal::kLightBottom));
    p.setPen(QPen(colour(pal::kLightBorder), 1));
    p.setBrush(fill);
    p.drawRoundedRect(body, 8, 8);
}
void messageLeft(QPainter& p, const QRectF& a) {
    capsule(p, QRectF(0.5, 0.5, a.width() + 30, a.height() - 1));
}
void messageMiddle(QPainter& p, const QRectF& a) {
    capsule(p, QRectF(-30, 0.5, a.width() + 60, a.height() - 1));
}
void messageRight(QPainter& p, const QRectF& a) {
    capsule(p, QRectF(-30, 0.5, a.width() + 29.5 - 0.5, a.height() - 1));
}

#define ZT_DIGITS(set, w, h, matte)                                                          \
    {"vdk_image/m_time_" #set "0.bmp", w, h, set##Digit<0>, skin::kMagentaKey, matte},       \
        {"vdk_image/m_time_" #set "1.bmp", w, h, set##Digit<1>, skin::kMagentaKey, matte},   \
        {"vdk_image/m_time_" #set "2.bmp", w, h, set##Digit<2>, skin::kMagentaKey, matte},   \
        {"vdk_image/m_time_" #set "3.bmp", w, h, set##Digit<3>, skin::kMagentaKey, matte},   \
        {"vdk_image/m_time_" #set "4.bmp", w, h, set##Digit<4>, skin::kMagentaKey, matte},   \
        {"vdk_image/m_time_" #set "5.bmp", w, h, set##Digit<5>, skin::kMagentaKey, matte},   \
        {"vdk_image/m_time_" #set "6.bmp", w, h, set##Digit<6>, skin::kMagentaKey, matte},   \
        {"vdk_image/m_time_" #set "7.bmp", w, h, set##Digit<7>, skin::kMagentaKey, matte},   \
        {"vdk_image/m_time_" #set "8.bmp", w, h, set##Digit<8>, skin::kMagentaKey, matte}, { \
        "vdk_image/m_time_" #set "9.bmp", w, h, set##Digit<9>, skin::kMagentaKey, matte      \
    }

const skin::SkinImage kImages[] = {
    // Control bar buttons 0..8 (b_) and the small forms of 6..8 (bs_).
    ZT_GLYPH("b_prev", 26, 26, Glyph::Rewind, kBarMatte),
    ZT_GLYPH("b_next", 26, 26, Glyph::Forward, kBarMatte),
    ZT_GLYPH("b_stop", 26, 26, Glyph::Stop, kBarMatte),
    ZT_GLYPH("b_play", 34, 34, Glyph::Play, kBarMatte),
    ZT_GLYPH("b_pause", 34, 34, Glyph::Pause, kBarMatte),
    ZT_BUTTON_STATES("b_snd", 15, 14, Speaker<Glyph::Volume>::template draw, kBarMatte),
    {"vdk_image/b_snd_m.bmp", 15, 14, speaker<Glyph::Mute, State::Normal>, skin::kMagentaKey,
     kBarMatte},
    ZT_GLYPH("b_list", 38, 32, Glyph::Playlist, kBarMatte),
    ZT_GLYPH("b_file", 38, 32, Glyph::Open, kBarMatte),
    ZT_BUTTON_STATES("b_phone", 38, 32, Camera::template draw, kBarMatte),
    ZT_GLYPH("bs_list", 24, 15, Glyph::Playlist, kBarMatte),
    ZT_GLYPH("bs_file", 24, 15, Glyph::Open, kBarMatte),
    ZT_BUTTON_STATES("bs_phone", 24, 15, Camera::template draw, kBarMatte),

    // Bar background and the volume slider's bed.
    {"vdk_image/m_leftbottom.bmp", 150, kBarPieceHeight, leftBottom},
    {"vdk_image/m_bottom.bmp", 8, kBarPieceHeight, bottomTile},
    {"vdk_image/m_rightbottom.bmp", 140, kBarPieceHeight, rightBottom},
    {"vdk_image/m_slide_volume.bmp", 60, 18, volumeBackground, skin::kMagentaKey, kBarMatte},

    // Time display: ground, title, labels, big digits 9 pixels apart (a colon takes 5), small
    // ones 5 apart.
    {"vdk_image/m_time_bk.bmp", 8, 8, timeGround},
    {"vdk_image/m_time_title.bmp", 7, 9, clockIcon<pal::kAccent>, skin::kMagentaKey, kTimeGround},
    {"vdk_image/m_time_date.bmp", 24, 7, dateLabel, skin::kMagentaKey, kTimeGround},
    {"vdk_image/m_time_total.bmp", 24, 7, totalLabel, skin::kMagentaKey, kTimeGround},
    ZT_DIGITS(big, 7, 14, kTimeGround),
    {"vdk_image/m_time_big10.bmp", 5, 14, bigColon, skin::kMagentaKey, kTimeGround},
    ZT_DIGITS(small, 4, 7, kTimeGround),
    {"vdk_image/m_time_small10.bmp", 4, 7, smallColon, skin::kMagentaKey, kTimeGround},

    // Status line: ground and the message capsule.
    {"vdk_image/m_status_bk.bmp", 8, 19, statusGround},
    {"vdk_image/m_status_bk_sub.bmp", 4, 19, statusGroundSub},
    {"vdk_image/m_msg_l.bmp", 9, 19, messageLeft, skin::kMagentaKey, pal::kPanel},
    {"vdk_image/m_msg.bmp", 8, 19, messageMiddle, skin::kMagentaKey, pal::kPanel},
    {"vdk_image/m_msg_r.bmp", 9, 19, messageRight, skin::kMagentaKey, pal::kPanel},

    // Audio-mode bar: its drawn buttons sit on the light body, its title icon on the strip.
    ZT_GLYPH("t_play", 32, 32, Glyph::Play, kAudioBody),
    ZT_GLYPH("t_pause", 32, 32, Glyph::Pause, kAudioBody),
    ZT_GLYPH("t_stop", 26, 26, Glyph::Stop, kAudioBody),
    {"vdk_image/m_time_stitle.bmp", 7, 9, clockIcon<pal::kAccentDark>, skin::kMagentaKey,
     kAudioStrip},
};

#undef ZT_GLYPH
#undef ZT_BUTTON_STATES
#undef ZT_DIGITS

const skin::SkinRegistration registration(kImages);

}  // namespace
