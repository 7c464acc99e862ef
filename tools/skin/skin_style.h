// The shared look of every skin bitmap: one dark-grey palette, rounded gradient buttons in
// three states and the glyphs of the player's commands. Images of every area are built from
// these so that the skin stays coherent.
#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace skin {

// Colours of the look (0xRRGGBB).
namespace palette {
constexpr QRgb kWindow = 0x2B2D30;     // window and panel background
constexpr QRgb kPanel = 0x34373B;      // raised panels, bars
constexpr QRgb kBorder = 0x18191B;     // outer lines
constexpr QRgb kButtonTop = 0x53585F;  // button gradient, released
constexpr QRgb kButtonBottom = 0x3A3D42;
constexpr QRgb kPressedTop = 0x2A2C30;  // button gradient, pressed
constexpr QRgb kPressedBottom = 0x393C41;
constexpr QRgb kSelectedTop = 0x5F6770;  // button gradient, selected or pointed at
constexpr QRgb kSelectedBottom = 0x43484F;
constexpr QRgb kHighlight = 0x70767E;  // the top inner line of a released button
constexpr QRgb kGlyph = 0xE3E5E8;      // glyphs and texts on dark ground
constexpr QRgb kGlyphDim = 0xA7ACB2;
constexpr QRgb kAccent = 0x3D8BFD;  // the blue of active and selected things
constexpr QRgb kAccentDark = 0x2563C4;
constexpr QRgb kLightTop = 0xEEF0F3;  // light controls on dialogs (black text on them)
constexpr QRgb kLightBottom = 0xC9CDD3;
constexpr QRgb kLightBorder = 0x5A5F66;
}  // namespace palette

// Button states and their file-name endings: _n/_p/_s for push buttons, _up/_on/_down for
// title-bar and close buttons (released, pointed at, pressed).
enum class State { Normal, Pressed, Selected };
constexpr State kUp = State::Normal;
constexpr State kOn = State::Selected;
constexpr State kDown = State::Pressed;

enum class Glyph {
    Play,
    Pause,
    Stop,
    Previous,
    Next,
    Rewind,
    Forward,
    Open,
    Eject,
    Volume,
    Mute,
    Minimize,
    Maximize,
    Restore,
    Close,
    Repeat,
    Shuffle,
    Playlist,
    Equalizer,
    Capture,
    FullScreen,
    Check,
    Plus,
    Minus,
    Menu,
};

QColor colour(QRgb rgb);

// A rounded button body with a vertical gradient, a dark outline and, when released, a light
// inner top line. `radius` in pixels.
void roundedButton(QPainter& painter, const QRectF& area, State state, qreal radius = 4);
// The same in the light dialog colours.
void lightButton(QPainter& painter, const QRectF& area, State state, qreal radius = 3);
// A flat background of the window colour with a faint top-to-bottom shade.
void panelBackground(QPainter& painter, const QRectF& area);

// A glyph centred in `area`, filling about 60 % of its smaller side.
void drawGlyph(QPainter& painter, Glyph glyph, const QRectF& area, const QColor& colour);
QColor glyphColour(State state);

// Table-ready draw functions: a glyph on a rounded button, or a glyph alone.
template <Glyph G, State S>
void glyphButton(QPainter& painter, const QRectF& area) {
    roundedButton(painter, area, S);
    const qreal shift = S == State::Pressed ? 1 : 0;
    drawGlyph(painter, G, area.translated(shift, shift), glyphColour(S));
}

template <Glyph G, State S>
void bareGlyph(QPainter& painter, const QRectF& area) {
    drawGlyph(painter, G, area, glyphColour(S));
}

}  // namespace skin
