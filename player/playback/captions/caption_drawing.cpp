#include "player/playback/captions/caption_drawing.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <algorithm>

#include "player/playback/captions/caption_colours.h"

namespace zt::captions {

namespace {

// Bands whose right edge is not beyond this draw nothing.
constexpr int kMinBandRight = 39;
// Pixels between the block's last line and the band's bottom.
constexpr int kBottomMargin = 5;
// Settings beyond this many pixels of shadow or outline are drawn at this depth.
constexpr int kMaxDepth = 20;

constexpr QPoint kDirections[] = {{-1, 0},  {0, -1}, {1, 0},  {0, 1},
                                  {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

QColor rgbColour(uint32_t rgb) {
    return QColor(int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF));
}

QString trimSpaces(const QString& s) {
    qsizetype begin = 0, end = s.size();
    while (begin < end && s[begin] == u' ') {
        ++begin;
    }
    while (end > begin && s[end - 1] == u' ') {
        --end;
    }
    return s.mid(begin, end - begin);
}

// Wraps one line at the last space that lets the part before it fit; a part without such a space
// stays whole (and is clipped by the band).
void wrapLine(const QFontMetrics& fm, QString line, int width, QStringList& out) {
    while (fm.horizontalAdvance(line) > width && out.size() <= kMaxCaptionLines) {
        qsizetype cut = -1;
        for (qsizetype i = line.lastIndexOf(u' '); i > 0; i = line.lastIndexOf(u' ', i - 1)) {
            if (fm.horizontalAdvance(line.left(i)) <= width) {
                cut = i;
                break;
            }
        }
        if (cut < 0) {
            break;
        }
        out << line.left(cut);
        line = line.mid(cut + 1);
    }
    out << line;
}

void drawColourRuns(QPainter& p, const QFontMetrics& fm, const CaptionLine& line, QPoint origin,
                    const std::vector<ColourSegment>& segments) {
    qsizetype searchFrom = 0;
    for (const ColourSegment& segment : segments) {
        const QString run = QString::fromStdString(segment.text);
        p.setPen(rgbColour(segment.rgb));
        // Each run is placed where it stands in the line, after the previous run.
        if (const qsizetype at = line.text.indexOf(run, searchFrom); at >= 0) {
            p.drawText(origin + QPoint(fm.horizontalAdvance(line.text.left(at)), 0), run);
            searchFrom = at + run.size();
        } else if (run.contains(line.text)) {
            p.drawText(origin, line.text);
            return;
        }
    }
}

}  // namespace

CaptionLayout layoutCaption(const QFontMetrics& fm, const QRect& band, const QString& text,
                            int lineGapPercent) {
    CaptionLayout layout;
    if (band.x() + band.width() <= kMinBandRight || text.isEmpty()) {
        return layout;
    }
    QStringList lines;
    for (const QString& part : QString(text).remove(u'\r').split(u'\n')) {
        wrapLine(fm, part, band.width(), lines);
        if (lines.size() > kMaxCaptionLines) {
            return layout;
        }
    }
    layout.lineHeight = fm.size(Qt::TextSingleLine, QStringLiteral("높이")).height();
    // A gap beyond the band's height puts the other lines out of the picture whatever it is; kept
    // within it, the block's arithmetic cannot overflow for any L_GAP a settings file holds.
    layout.gap = int(std::clamp<qint64>(qint64(layout.lineHeight) * lineGapPercent / 100,
                                        -qint64(band.height()), qint64(band.height())));
    const int blockHeight = layout.lineHeight + layout.gap * int(lines.size() - 1);
    const int top = band.y() + band.height() - blockHeight - kBottomMargin;
    for (int k = 0; k < lines.size(); ++k) {
        CaptionLine line{trimSpaces(lines[k]), {}};
        const int width = fm.horizontalAdvance(line.text);
        line.box = QRect(band.x() + (band.width() + 1 - width) / 2, top + k * layout.gap, width,
                         layout.lineHeight);
        layout.lines.push_back(std::move(line));
    }
    return layout;
}

void drawCaption(QPainter& p, const QRect& band, const QString& text, const QString& colourTags,
                 const CaptionStyle& style) {
    const QFontMetrics fm = p.fontMetrics();
    const CaptionLayout layout = layoutCaption(fm, band, text, style.lineGapPercent);
    if (layout.lines.empty()) {
        return;
    }
    const std::vector<ColourSegment> segments = colourSegments(colourTags.toStdString());
    const int shadow = std::clamp(style.shadowDepth, 0, kMaxDepth);
    const int outline = std::clamp(style.outlineDepth, 0, kMaxDepth);
    p.save();
    p.setBackgroundMode(Qt::TransparentMode);
    p.setClipRect(band);
    for (const CaptionLine& line : layout.lines) {
        if (line.text.isEmpty()) {
            continue;
        }
        const QPoint origin = line.box.topLeft() + QPoint(0, fm.ascent());
        p.setPen(settingsColour(style.shadowColor));
        for (int j = 1; j <= outline; ++j) {
            for (const QPoint d : kDirections) {
                p.drawText(origin + QPoint(shadow, shadow) + d * j, line.text);
            }
        }
        p.drawText(origin + QPoint(shadow, shadow), line.text);
        p.setPen(settingsColour(style.outlineColor));
        for (int j = 1; j <= outline; ++j) {
            for (const QPoint d : kDirections) {
                p.drawText(origin + d * j, line.text);
            }
        }
        p.setPen(settingsColour(style.color));
        p.drawText(origin, line.text);
        drawColourRuns(p, fm, line, origin, segments);
    }
    p.restore();
}

QFont captionFont(const CaptionStyle& style, int pixelHeight) {
    QFont font(QString::fromStdString(style.font));
    font.setPixelSize(std::max(1, pixelHeight));
    font.setWeight(style.bold ? QFont::Black : QFont::Normal);
    return font;
}

QColor settingsColour(const std::string& rrggbb) {
    return rgbColour(colourFromHex(rrggbb));
}

}  // namespace zt::captions
