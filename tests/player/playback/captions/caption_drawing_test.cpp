/*
 * Checks how captions are placed and painted. layoutCaption splits text into lines and positions
 * them centred at the bottom of a band. CaptionImage paints the laid-out caption, its outline,
 * shadow and status message into a fixed 32-bit buffer filled with the key colour 0x010001.
 * CaptionOverlayWnd follows its parent pane's size and paints the same kind of surface. On screen
 * the key colour lets the pane show through.
 */
#include "player/playback/captions/caption_drawing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <cstdlib>

#include "player/playback/captions/caption_image.h"
#include "player/playback/captions/caption_overlay_wnd.h"

namespace {

using namespace zt::captions;

class CaptionDrawing : public ::testing::Test {
  protected:
    // A QApplication is needed before fonts can be measured or drawn. The substitutions map the
    // caption font names to installed families, so the test and the drawing code measure the same
    // font.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_captions_drawing";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        QFont::insertSubstitution(QStringLiteral("돋움체"), QStringLiteral("NanumGothicCoding"));
        QFont::insertSubstitution(QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding"));
        QFont::insertSubstitution(QStringLiteral("돋움"), QStringLiteral("NanumGothic"));
        QFont::insertSubstitution(QStringLiteral("굴림"), QStringLiteral("NanumGothic"));
    }

    // Pixels of `image` inside `area` whose 24-bit colour is `rgb`.
    static int count(const QImage& image, const QRect& area, uint32_t rgb) {
        int n = 0;
        const QRect r = area.intersected(image.rect());
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                // The alpha byte is masked off, so only the 24-bit colour is compared.
                n += (image.pixel(x, y) & 0xFFFFFF) == rgb ? 1 : 0;
            }
        }
        return n;
    }

    // Pixels inside `area` within `tolerance` of `rgb` in each component (antialiased text).
    static int countNear(const QImage& image, const QRect& area, QColor rgb, int tolerance) {
        int n = 0;
        const QRect r = area.intersected(image.rect());
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += (std::abs(c.red() - rgb.red()) <= tolerance &&
                      std::abs(c.green() - rgb.green()) <= tolerance &&
                      std::abs(c.blue() - rgb.blue()) <= tolerance)
                         ? 1
                         : 0;
            }
        }
        return n;
    }

    CaptionStyle style_;
    static QApplication* app_;
};
QApplication* CaptionDrawing::app_ = nullptr;

// The line height is the height of "높이" and the gap is h × percent / 100. Lines are trimmed, so "
// 하세요 " becomes "하세요". Each box is centred as (640 + 1 − w) / 2. The first line's top sits h + gap
// + 5 px above the band's bottom edge, 490, and the next line one gap lower.
TEST_F(CaptionDrawing, LinesAreCentredAndBottomAligned) {
    const QFontMetrics fm(captionFont(style_, 30));
    const QRect band(0, 290, 640, 200);  // bottom edge (exclusive) at 490
    const CaptionLayout layout = layoutCaption(fm, band, QStringLiteral("안녕\n 하세요 "), 140);
    ASSERT_EQ(layout.lines.size(), 2u);
    const int h = fm.size(Qt::TextSingleLine, QStringLiteral("높이")).height();
    EXPECT_EQ(layout.lineHeight, h);
    EXPECT_EQ(layout.gap, h * 140 / 100);
    EXPECT_EQ(layout.lines[1].text, QStringLiteral("하세요"));
    for (int k = 0; k < 2; ++k) {
        const QRect box = layout.lines[k].box;
        EXPECT_EQ(box.width(), fm.horizontalAdvance(layout.lines[k].text));
        EXPECT_EQ(box.x(), (640 + 1 - box.width()) / 2);
        EXPECT_EQ(box.y(), 490 - (h + layout.gap) - 5 + k * layout.gap);
    }
}

// Whatever line gap the settings file holds, the lines keep their order and pitch without
// overflowing: a gap beyond the band's height is the band's height.
TEST_F(CaptionDrawing, AnyLineGapKeepsTheLinesInOrder) {
    const QFontMetrics fm(captionFont(style_, 30));
    const QRect band(0, 290, 640, 200);
    const int h = fm.size(Qt::TextSingleLine, QStringLiteral("높이")).height();
    const struct {
        int percent;
        int gap;
    } cases[] = {{140, h * 140 / 100}, {2000000000, 200}, {-2000000000, -200}, {0, 0}};
    for (const auto& c : cases) {
        const CaptionLayout layout =
            layoutCaption(fm, band, QStringLiteral("가\n나\n다"), c.percent);
        ASSERT_EQ(layout.lines.size(), 3u) << c.percent;
        EXPECT_EQ(layout.gap, c.gap) << c.percent;
        EXPECT_EQ(layout.lines[2].box.y() - layout.lines[0].box.y(), 2 * c.gap) << c.percent;
        EXPECT_EQ(layout.lines[0].box.y(), 490 - (h + 2 * c.gap) - 5) << c.percent;
    }
}

// A caption of 21 lines draws nothing at all, while 20 lines are kept. A band narrower than 40 px
// also draws nothing, as does empty text.
TEST_F(CaptionDrawing, LineCountAndBandLimits) {
    const QFontMetrics fm(captionFont(style_, 10));
    const QRect band(0, 0, 640, 400);
    QStringList lines;
    for (int i = 0; i < 21; ++i) {
        lines << QString::number(i);
    }
    EXPECT_TRUE(layoutCaption(fm, band, lines.join(u'\n'), 100).lines.empty());
    lines.removeLast();
    EXPECT_EQ(layoutCaption(fm, band, lines.join(u'\n'), 100).lines.size(), 20u);
    EXPECT_TRUE(layoutCaption(fm, QRect(0, 0, 39, 100), QStringLiteral("x"), 100).lines.empty());
    EXPECT_EQ(layoutCaption(fm, QRect(0, 0, 40, 100), QStringLiteral("x"), 100).lines.size(), 1u);
    EXPECT_TRUE(layoutCaption(fm, band, QString(), 100).lines.empty());
}

// The width fits the first four words plus 2 px, so the first line must end at the last space that
// fits. Joining the lines with spaces gives the text back, so no word is lost or split. A single
// word wider than the band is kept whole on one line and overflows.
TEST_F(CaptionDrawing, LongLinesWrapAtTheLastFittingSpace) {
    const QFontMetrics fm(captionFont(style_, 20));
    const QString text = QStringLiteral("하나 둘 셋 넷 다섯 여섯 일곱 여덟 아홉 열");
    const int width = fm.horizontalAdvance(QStringLiteral("하나 둘 셋 넷")) + 2;
    const CaptionLayout layout = layoutCaption(fm, QRect(0, 0, width, 300), text, 100);
    ASSERT_GE(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[0].text, QStringLiteral("하나 둘 셋 넷"));
    QStringList joined;
    for (const CaptionLine& line : layout.lines) {
        EXPECT_LE(line.box.width(), width);
        joined << line.text;
    }
    EXPECT_EQ(joined.join(u' '), text);
    // A word wider than the band stays whole.
    const CaptionLayout word =
        layoutCaption(fm, QRect(0, 0, 60, 300), QStringLiteral("가나다라마바사아자차카"), 100);
    ASSERT_EQ(word.lines.size(), 1u);
    EXPECT_GT(word.lines[0].box.width(), 60);
}

// A zero width fails to prepare. Redraws reuse the same pixel buffer, which the element keeps
// reading. The band is the 200 rows starting 210 px above the bottom, so rows 0–269 must stay pure
// key colour. The expected line box is found again with size style_.size + 14 and a gap of 140.
TEST_F(CaptionDrawing, ImageHasKeyColourExceptShadowOutlineAndText) {
    style_.color = "FFFFFF";
    style_.shadowColor = "FF0000";
    style_.outlineColor = "0000FF";
    style_.shadowDepth = 3;
    style_.outlineDepth = 2;
    CaptionImage image;
    ASSERT_FALSE(image.prepare(0, 480));
    ASSERT_TRUE(image.prepare(640, 480));
    image.setStyle(style_);
    image.redraw({QStringLiteral("가나다 ABC"), {}, {}, true, false});
    const QImage img = image.image();
    EXPECT_EQ(image.captionHeight(), 480);
    // The element keeps reading the same memory: redraws paint in place.
    const uint32_t* handedOver = image.pixels();
    image.redraw({QStringLiteral("다른 자막"), {}, {}, true, true});
    EXPECT_EQ(image.pixels(), handedOver);
    image.redraw({QStringLiteral("가나다 ABC"), {}, {}, true, false});
    EXPECT_EQ(image.captionRect(), QRect(0, 0, 640, 480));
    // Above the band nothing but the key colour, on all 32 bits.
    for (int y = 0; y < 480 - 210; ++y) {
        const uint32_t* row = image.pixels() + y * 640;
        for (int x = 0; x < 640; ++x) {
            ASSERT_EQ(row[x], kCaptionKeyColour) << x << "," << y;
        }
    }
    const QFontMetrics fm(captionFont(style_, style_.size + 14));
    const CaptionLayout layout =
        layoutCaption(fm, QRect(0, 270, 640, 200), QStringLiteral("가나다 ABC"), 140);
    ASSERT_EQ(layout.lines.size(), 1u);
    const QRect box = layout.lines[0].box;
    EXPECT_GT(count(img, box, 0xFFFFFF), 30);
    EXPECT_GT(count(img, box.adjusted(-2, -2, 2, 2), 0x0000FF), 30);  // outline around the text
    // The shadow is offset down and right by shadowDepth 3, so widening the box up or left adds no
    // red pixels. The outline, outlineDepth 2, surrounds the text on all sides.
    EXPECT_GT(count(img, box.adjusted(0, 0, 5, 5), 0xFF0000), 30);    // shadow down and right
    EXPECT_EQ(count(img, box.adjusted(-8, -8, 8, 8), 0xFF0000),
              count(img, box.adjusted(0, 0, 8, 8), 0xFF0000));  // ...and only there
    // Nothing of the caption outside its box and the depths around it.
    int outside = 0;
    // Every non-key pixel must lie in the line box widened by 3 px left and up and 6 px right and
    // down.
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool key = (img.pixel(x, y) & 0xFFFFFF) == 0x010001;
            outside += (!key && !box.adjusted(-3, -3, 6, 6).contains(x, y)) ? 1 : 0;
        }
    }
    EXPECT_EQ(outside, 0);
}

// Text outside any font tag takes the style colour, white. "초록" takes #00ff00, and the unknown
// name "bluegreen" gives yellow to the rest of the line. Column edges come from the advances of
// the text before each run, with 1 px left free at each edge.
TEST_F(CaptionDrawing, ColourRunsPaintTheirPartOfTheLine) {
    style_.color = "FFFFFF";
    CaptionImage image;
    ASSERT_TRUE(image.prepare(640, 480));
    image.setStyle(style_);
    const QString text = QStringLiteral("흰색 초록 흰색 파랑");
    image.redraw(
        {text,
         QStringLiteral("<font color=#00ff00>초록</font> 흰색 <font color=\"bluegreen\">파랑"),
         {},
         true,
         false});
    const QFontMetrics fm(captionFont(style_, style_.size + 14));
    const QRect box = layoutCaption(fm, QRect(0, 270, 640, 200), text, 140).lines[0].box;
    const int greenStart = box.x() + fm.horizontalAdvance(QStringLiteral("흰색 "));
    const int greenEnd = box.x() + fm.horizontalAdvance(QStringLiteral("흰색 초록"));
    const int yellowStart = box.x() + fm.horizontalAdvance(QStringLiteral("흰색 초록 흰색 "));
    const QImage img = image.image();
    const auto column = [&](int from, int to) {
        return QRect(from, box.y(), to - from, box.height());
    };
    EXPECT_EQ(count(img, column(box.x(), greenStart - 1), 0x00FF00), 0);
    EXPECT_GT(count(img, column(greenStart, greenEnd), 0x00FF00), 20);
    EXPECT_EQ(count(img, column(greenEnd + 1, yellowStart - 1), 0xFFFF00), 0);
    EXPECT_GT(count(img, column(greenEnd + 1, yellowStart - 1), 0xFFFFFF), 20);  // "흰색" stays
    EXPECT_GT(count(img, column(yellowStart, box.right() + 1), 0xFFFF00), 20);   // unknown: yellow
}

// The fourth field off hides the caption, but the status message is still drawn in the top 30
// rows. It is matched within 40 per channel because the text is antialiased. All 320 × 210 pixels
// below are key colour.
TEST_F(CaptionDrawing, MessageAndSwitch) {
    CaptionImage image;
    ASSERT_TRUE(image.prepare(320, 240));
    image.setStyle(style_);
    image.redraw({QStringLiteral("자막"), {}, QStringLiteral("자막상태 : 숨김"), false, false});
    const QImage img = image.image();
    EXPECT_GT(countNear(img, QRect(0, 0, 320, 30), QColor(236, 158, 56), 40), 10);
    EXPECT_EQ(count(img, QRect(0, 30, 320, 210), 0x010001), 320 * 210);  // switched off
}

// The overlay tracks the pane's geometry through a resize, and its surface follows at 640 × 480.
// The caption font size is 640 × 16 / 480 + 6 = 27. The pane's grab shows its green where the
// surface holds the key colour. Switching captions off clears every white pixel.
TEST_F(CaptionDrawing, OverlayWindowIsTransparentBesideTheCaption) {
    QWidget pane;
    pane.resize(480, 360);
    pane.setAutoFillBackground(true);
    QPalette palette = pane.palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    pane.setPalette(palette);
    CaptionOverlayWnd overlay(&pane);
    pane.show();
    EXPECT_EQ(overlay.geometry(), pane.rect());
    overlay.setStyle(style_);
    overlay.setCaption(QStringLiteral("오버레이 자막"), {});
    pane.resize(640, 480);
    EXPECT_EQ(overlay.geometry(), QRect(0, 0, 640, 480));
    const QImage surface = overlay.surface();
    ASSERT_EQ(surface.size(), QSize(640, 480));
    // Font height 640 * 16 / 480 + 6; band 210 px above the bottom, 200 high.
    const QFontMetrics fm(captionFont(style_, 640 * 16 / 480 + 6));
    const QRect box =
        layoutCaption(fm, QRect(0, 270, 640, 200), QStringLiteral("오버레이 자막"), 140)
            .lines[0]
            .box;
    EXPECT_GT(count(surface, box, 0xFFFFFF), 30);
    EXPECT_EQ(count(surface, QRect(0, 0, 640, 260), 0x010001), 640 * 260);
    // On screen the key colour shows the pane beneath.
    const QImage shown = pane.grab().toImage();
    EXPECT_EQ(shown.pixel(10, 10) & 0xFFFFFF, 0x008000u);
    EXPECT_GT(count(shown, box, 0xFFFFFF), 30);
    overlay.setCaptionsOn(false);
    EXPECT_EQ(count(overlay.surface(), QRect(0, 0, 640, 480), 0xFFFFFF), 0);
}

}  // namespace
