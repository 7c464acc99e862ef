// Default images of the skinned controls library (skivo_image/): the three slices of the
// DIB button in both states, the red heads and the icons of the choosers' "확인" and "취소"
// buttons, and the eight check and radio images. They sit on dialogs
// with black text, so they use the light colours of the look with its blue accent.
#include "skin_registry.h"
#include "skin_style.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

using skin::colour;
namespace pal = skin::palette;

constexpr int kSliceHeight = 24;  // the height a DIB button is laid out for
constexpr int kCapWidth = 6;      // head and tail; the tail goes at right - 6
constexpr int kBodyWidth = 61;    // body slices go every 60 pixels and once at right - 61
constexpr int kBoxSide = 13;      // check and radio images; the text starts at 17

// Light vertical gradient of a slice, released or pressed.
void sliceBackground(QPainter& p, const QRectF& area, bool pressed) {
    p.setRenderHint(QPainter::Antialiasing, false);
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0, colour(pressed ? pal::kLightBottom : pal::kLightTop));
    fill.setColorAt(1, colour(pressed ? 0xDDE0E4 : pal::kLightBottom));
    p.fillRect(area, fill);
    // A bright line under the top edge when released, a shadow line when pressed.
    p.fillRect(QRectF(area.left(), 1, area.width(), 1), colour(pressed ? 0xB3B8BF : 0xFFFFFF));
}

// The accent bar of a head slice: light and dark ends, released and pressed.
struct Accent {
    QRgb top;
    QRgb bottom;
    QRgb pressedTop;
    QRgb pressedBottom;
};
constexpr Accent kBlue{0x6AA6FF, pal::kAccent, pal::kAccentDark, 0x1D4F9E};
constexpr Accent kRed{0xFF7A72, 0xE0443A, 0xB8322A, 0x8C231D};

void head(QPainter& p, const QRectF& area, bool pressed, const Accent& a) {
    sliceBackground(p, area, pressed);
    QLinearGradient accent(area.topLeft(), area.bottomLeft());
    accent.setColorAt(0, colour(pressed ? a.pressedTop : a.top));
    accent.setColorAt(1, colour(pressed ? a.pressedBottom : a.bottom));
    p.fillRect(QRectF(1, 2, 3, area.height() - 4), accent);
}

void tail(QPainter& p, const QRectF& area, bool pressed) {
    sliceBackground(p, area, pressed);
    // Shade toward the right edge so the button reads as rounded.
    QLinearGradient shade(area.topLeft(), area.topRight());
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, pressed ? 20 : 40));
    p.fillRect(area, shade);
}

template <const Accent& A, bool Pressed>
void headSlice(QPainter& p, const QRectF& a) {
    head(p, a, Pressed, A);
}
void bodyUp(QPainter& p, const QRectF& a) {
    sliceBackground(p, a, false);
}
void bodyDown(QPainter& p, const QRectF& a) {
    sliceBackground(p, a, true);
}
void tailUp(QPainter& p, const QRectF& a) {
    tail(p, a, false);
}
void tailDown(QPainter& p, const QRectF& a) {
    tail(p, a, true);
}

constexpr int kIconSide = 14;  // the choosers' button icons, drawn opaque

// An icon drawn opaque on a released button: its ground is the part of the body gradient it
// covers, centred in the slice height.
template <skin::Glyph G, QRgb Ink>
void buttonIcon(QPainter& p, const QRectF& area) {
    const qreal top = (kSliceHeight - area.height()) / 2;
    p.save();
    p.translate(0, -top);
    sliceBackground(p, QRectF(0, 0, area.width(), kSliceHeight), false);
    p.restore();
    skin::drawGlyph(p, G, area.adjusted(1, 1, -1, -1), colour(Ink));
}

enum class Mark { Check, Radio };

// One check or radio image: clear or set, released or pressed.
template <Mark M, bool Set, bool Pressed>
void markImage(QPainter& p, const QRectF& area) {
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF box = area.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    if (Set) {
        fill.setColorAt(0, colour(Pressed ? pal::kAccentDark : 0x5A9DFF));
        fill.setColorAt(1, colour(Pressed ? 0x1D4F9E : pal::kAccent));
    } else {
        fill.setColorAt(0, colour(Pressed ? 0xC4C8CE : 0xFFFFFF));
        fill.setColorAt(1, colour(Pressed ? 0xD8DBDF : 0xE4E7EA));
    }
    p.setBrush(fill);
    p.setPen(QPen(colour(Set ? 0x1D4F9E : pal::kLightBorder), 1));
    if (M == Mark::Check) {
        p.drawRoundedRect(box, 2.5, 2.5);
    } else {
        p.drawEllipse(box);
    }
    if (!Set) {
        return;
    }
    if (M == Mark::Check) {
        skin::drawGlyph(p, skin::Glyph::Check, area.adjusted(-1, -1, 1, 1), colour(0xFFFFFF));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(colour(0xFFFFFF));
        p.drawEllipse(area.center(), 2.6, 2.6);
    }
}

constexpr QRgb kBoxMatte = pal::kLightBorder;

const skin::SkinImage kImages[] = {
    {"skivo_image/head_up_blue.bmp", kCapWidth, kSliceHeight, headSlice<kBlue, false>,
     skin::kSliceKey},
    {"skivo_image/body_up.bmp", kBodyWidth, kSliceHeight, bodyUp, skin::kSliceKey},
    {"skivo_image/tail_up.bmp", kCapWidth, kSliceHeight, tailUp, skin::kSliceKey},
    {"skivo_image/head_down_blue.bmp", kCapWidth, kSliceHeight, headSlice<kBlue, true>,
     skin::kSliceKey},
    {"skivo_image/body_down.bmp", kBodyWidth, kSliceHeight, bodyDown, skin::kSliceKey},
    {"skivo_image/tail_down.bmp", kCapWidth, kSliceHeight, tailDown, skin::kSliceKey},
    {"skivo_image/head_up_red.bmp", kCapWidth, kSliceHeight, headSlice<kRed, false>,
     skin::kSliceKey},
    {"skivo_image/head_down_red.bmp", kCapWidth, kSliceHeight, headSlice<kRed, true>,
     skin::kSliceKey},
    {"skivo_image/ok_image.bmp", kIconSide, kIconSide, buttonIcon<skin::Glyph::Check, 0x2563C4>,
     skin::kSliceKey, pal::kLightTop},
    {"skivo_image/cancel_image.bmp", kIconSide, kIconSide, buttonIcon<skin::Glyph::Close, 0xD0362C>,
     skin::kSliceKey, pal::kLightTop},
    {"skivo_image/check_up2.bmp", kBoxSide, kBoxSide, markImage<Mark::Check, false, false>,
     skin::kCheckImageKey, kBoxMatte},
    {"skivo_image/check_up1.bmp", kBoxSide, kBoxSide, markImage<Mark::Check, true, false>,
     skin::kCheckImageKey, kBoxMatte},
    {"skivo_image/check_down2.bmp", kBoxSide, kBoxSide, markImage<Mark::Check, false, true>,
     skin::kCheckImageKey, kBoxMatte},
    {"skivo_image/check_down1.bmp", kBoxSide, kBoxSide, markImage<Mark::Check, true, true>,
     skin::kCheckImageKey, kBoxMatte},
    {"skivo_image/radio_up2.bmp", kBoxSide, kBoxSide, markImage<Mark::Radio, false, false>,
     skin::kCheckImageKey, kBoxMatte},
    {"skivo_image/radio_up1.bmp", kBoxSide, kBoxSide, markImage<Mark::Radio, true, false>,
     skin::kCheckImageKey, kBoxMatte},
    {"skivo_image/radio_down2.bmp", kBoxSide, kBoxSide, markImage<Mark::Radio, false, true>,
     skin::kCheckImageKey, kBoxMatte},
    {"skivo_image/radio_down1.bmp", kBoxSide, kBoxSide, markImage<Mark::Radio, true, true>,
     skin::kCheckImageKey, kBoxMatte},
};

const skin::SkinRegistration registration(kImages);

}  // namespace
