// Lays out and draws one caption: centred, bottom-aligned in a band, with shadow, outline and
// in-text colour runs. Used by both surfaces (the caption image and the overlay window).
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <vector>

#include "player/playback/captions/caption_style.h"

class QFontMetrics;
class QPainter;

namespace zt::captions {

// More lines than this are not drawn at all.
inline constexpr int kMaxCaptionLines = 20;

struct CaptionLine {
    QString text;  // trimmed of spaces
    QRect box;     // where the text is drawn: top-left, advance width, line height
};

struct CaptionLayout {
    std::vector<CaptionLine> lines;  // empty: nothing to draw
    int lineHeight = 0;              // height of "높이" in the font
    int gap = 0;                     // pitch from one line's top to the next
};

// Lines of `text` in `band`: cut at "\n", long lines wrapped at the last space that fits, the
// block bottom-aligned 5 pixels above the band's bottom and each line centred. The band's right
// and bottom edges are exclusive (left + width, top + height).
CaptionLayout layoutCaption(const QFontMetrics& metrics, const QRect& band, const QString& text,
                            int lineGapPercent);

// Draws `text` with the painter's font: shadow, outline, text, then the colour runs of
// `colourTags` (the raw block markup from its first font-colour tag).
void drawCaption(QPainter& painter, const QRect& band, const QString& text,
                 const QString& colourTags, const CaptionStyle& style);

// The caption font of `style` at `pixelHeight` (weight 900 when bold, else 400).
QFont captionFont(const CaptionStyle& style, int pixelHeight);

// RRGGBB of the settings as a colour.
QColor settingsColour(const std::string& rrggbb);

}  // namespace zt::captions
