// Images of the controls library's folder and font choosers (skivo_image/): the three tiles of
// the skinned dialog frame, the strip of folder-tree images ("910.bmp") and the strip of
// scalable-face marks ("907.bmp"). Strips are rows of 16 × 16 images.
#include "skin_registry.h"
#include "skin_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

using skin::colour;
namespace pal = skin::palette;

constexpr int kTile = 20;  // frame tiles; the caption band is one tile high
constexpr int kCell = 16;  // one image of a strip
constexpr QRgb kTreeKey = 0xFF00FF;
constexpr QRgb kFaceKey = 0xFFFFFF;

// The dialog ground: a light grey with a faint diagonal weave so the tiling shows.
void bodyTile(QPainter& p, const QRectF& area) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(area, colour(0xE6E8EB));
    p.setPen(colour(0xDEE1E5));
    for (int i = 0; i < kTile; i += 4) {
        p.drawPoint(i, i);
        p.drawPoint((i + 10) % kTile, i);
    }
}

// The caption band: a light gradient with a darker line at its foot (rows 18 and 19 sit
// under the frame's caption line).
void captionTile(QPainter& p, const QRectF& area) {
    p.setRenderHint(QPainter::Antialiasing, false);
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0, colour(0xF7F8FA));
    fill.setColorAt(1, colour(0xC5CBD3));
    p.fillRect(area, fill);
}

// The first cell of the caption band carries a small accent badge.
void captionStartTile(QPainter& p, const QRectF& area) {
    captionTile(p, area);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(colour(pal::kAccentDark), 1));
    p.setBrush(colour(pal::kAccent));
    p.drawRoundedRect(QRectF(4.5, 4.5, 10, 10), 2, 2);
}

// Image kinds of the tree strip, in strip order; each drive kind has a normal and a
// selected image.
enum class TreeImage { Removable, Fixed, Optical, Remote, Memory, Folder, OpenFolder };

void driveBody(QPainter& p, const QRectF& r, bool selected) {
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, colour(selected ? 0xBFD8FF : 0xF2F3F5));
    fill.setColorAt(1, colour(selected ? 0x7FAEF5 : 0xB9BEC6));
    p.setPen(QPen(colour(pal::kLightBorder), 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, 1.5, 1.5);
}

void folderShape(QPainter& p, bool open, bool selected) {
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6.5, 3.5);
    back.lineTo(8, 5);
    back.lineTo(14.5, 5);
    back.lineTo(14.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.setPen(QPen(colour(0xA9822A), 1));
    p.setBrush(colour(selected ? 0xF2C14E : 0xE8B640));
    p.drawPath(back);
    QPainterPath front;
    if (open) {
        front.moveTo(3.5, 7.5);
        front.lineTo(15.5, 7.5);
        front.lineTo(13.5, 13.5);
        front.lineTo(1.5, 13.5);
    } else {
        front.addRect(QRectF(1.5, 6.5, 13, 7));
    }
    p.setBrush(colour(open ? 0xFFE08A : 0xF7CF63));
    p.drawPath(front);
}

template <TreeImage Kind, bool Selected>
void treeImage(QPainter& p, const QRectF&) {
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor led = colour(Selected ? 0x2563C4 : 0x3CB043);
    switch (Kind) {
        case TreeImage::Removable:
            driveBody(p, QRectF(4.5, 1.5, 7, 13), Selected);
            p.fillRect(QRectF(6, 3, 4, 3), colour(pal::kLightBorder));
            p.fillRect(QRectF(7, 11, 2, 2), led);
            break;
        case TreeImage::Fixed:
            driveBody(p, QRectF(1.5, 5.5, 13, 6), Selected);
            p.fillRect(QRectF(11, 8, 2, 1), led);
            break;
        case TreeImage::Optical:
            p.setPen(QPen(colour(pal::kLightBorder), 1));
            p.setBrush(colour(Selected ? 0xBFD8FF : 0xE4E7EA));
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            p.setBrush(colour(0xFFFFFF));
            p.drawEllipse(QRectF(6, 6, 4, 4));
            break;
        case TreeImage::Remote:
            driveBody(p, QRectF(1.5, 2.5, 13, 6), Selected);
            p.setPen(QPen(colour(pal::kLightBorder), 1));
            p.drawLine(QPointF(8, 8.5), QPointF(8, 12.5));
            p.drawLine(QPointF(2.5, 12.5), QPointF(13.5, 12.5));
            p.fillRect(QRectF(11, 5, 2, 1), led);
            break;
        case TreeImage::Memory:
            driveBody(p, QRectF(1.5, 4.5, 13, 7), Selected);
            for (int x = 3; x < 14; x += 3) {
                p.fillRect(QRectF(x, 12, 1, 2), colour(0xA9822A));
                p.fillRect(QRectF(x, 6, 2, 3), colour(0x30343A));
            }
            break;
        case TreeImage::Folder:
        case TreeImage::OpenFolder:
            folderShape(p, Kind == TreeImage::OpenFolder, Selected);
            break;
    }
}

using Draw = skin::DrawFunction;

// The tree strip: removable, fixed, optical, remote, memory (normal and selected each), then
// the closed and the open folder.
constexpr Draw kTreeImages[] = {
    treeImage<TreeImage::Removable, false>, treeImage<TreeImage::Removable, true>,
    treeImage<TreeImage::Fixed, false>,     treeImage<TreeImage::Fixed, true>,
    treeImage<TreeImage::Optical, false>,   treeImage<TreeImage::Optical, true>,
    treeImage<TreeImage::Remote, false>,    treeImage<TreeImage::Remote, true>,
    treeImage<TreeImage::Memory, false>,    treeImage<TreeImage::Memory, true>,
    treeImage<TreeImage::Folder, false>,    treeImage<TreeImage::OpenFolder, false>,
};

// The mark of a scalable face: an outlined letter with its outline's control points, grey on
// an unselected row and blue on the selected one.
template <bool Selected>
void faceMark(QPainter& p, const QRectF&) {
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor ink = colour(Selected ? pal::kAccentDark : 0x6E747C);
    p.setPen(QPen(ink, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(2.5, 13.5), QPointF(8, 2.5), QPointF(13.5, 13.5)}));
    p.drawLine(QPointF(5, 9.5), QPointF(11, 9.5));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (QPointF point : {QPointF(2.5, 13.5), QPointF(8, 2.5), QPointF(13.5, 13.5)}) {
        p.drawRect(QRectF(point - QPointF(1, 1), QSizeF(2, 2)));
    }
}

constexpr Draw kFaceMarks[] = {faceMark<false>, faceMark<true>};

// Draws the images of `Table` side by side, one 16-pixel cell each.
template <const auto& Table>
void strip(QPainter& p, const QRectF&) {
    int x = 0;
    for (Draw draw : Table) {
        p.save();
        p.translate(x, 0);
        p.setClipRect(QRectF(0, 0, kCell, kCell));
        draw(p, QRectF(0, 0, kCell, kCell));
        p.restore();
        x += kCell;
    }
}

constexpr int stripWidth(std::size_t images) {
    return int(images) * kCell;
}

const skin::SkinImage kImages[] = {
    {"skivo_image/pattern.bmp", kTile, kTile, bodyTile},
    {"skivo_image/caption_start_pattern.bmp", kTile, kTile, captionStartTile},
    {"skivo_image/caption_normal_pattern.bmp", kTile, kTile, captionTile},
    {"skivo_image/910.bmp", stripWidth(std::size(kTreeImages)), kCell, strip<kTreeImages>, kTreeKey,
     0xFFFFFF},
    {"skivo_image/907.bmp", stripWidth(std::size(kFaceMarks)), kCell, strip<kFaceMarks>, kFaceKey,
     0xEEEEEE},
};

const skin::SkinRegistration registration(kImages);

}  // namespace
