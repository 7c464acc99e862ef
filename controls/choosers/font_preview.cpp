/*
 * Draws a fixed sample string in the font last given to setSampleFont, centred on a white ground
 * inside a grey border. The widget starts with the default control font and carries its control id
 * as a widget property. Each setSampleFont builds a new font from the given face and height, sets
 * the three flags and schedules a repaint.
 */
#include "controls/choosers/font_preview.h"

#include "controls/control_support.h"
#include "controls/gdi_paint.h"

#include <QPainter>

namespace skivo {

namespace {
const QString kSample = QStringLiteral("가나다라 AaBbCcDd");
constexpr uint32_t kGround = 0xFFFFFF;
constexpr uint32_t kBorder = 0x808080;
}  // namespace

CFontPreview::CFontPreview(QWidget* parent) : QWidget(parent), font_(defaultControlFont()) {
    setProperty(kControlIdProperty, kControlId);
}

void CFontPreview::setSampleFont(const QString& face, int height, int weight, bool italic,
                                 bool underline, bool strikeOut) {
    font_ = makeGdiFont(height, weight, face);
    font_.setItalic(italic);
    font_.setUnderline(underline);
    font_.setStrikeOut(strikeOut);
    update();
}

void CFontPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const Rect client = Rect::fromSize(width(), height());
    fillRect(p, client, kGround);
    frameRect(p, client, kBorder);
    drawText(p, client, kTextCentre | kTextVCentre | kTextSingleLine, kSample, font_, 0);
}

}  // namespace skivo
