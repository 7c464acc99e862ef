// The library's default images as the skin generator writes them into the program folder:
// every file the buttons look for is there, loads, fits the layout the buttons assume and
// keeps its key colour only outside the drawn shape.
#include "controls/dib_object.h"

#include <gtest/gtest.h>

namespace {

struct Expected {
    const char* file;
    int width;
    int height;
    QRgb key;
    bool keyedCorners;
};

const Expected kImages[] = {
    {"head_up_blue.bmp", 6, 24, 0x32FF32, false}, {"body_up.bmp", 61, 24, 0x32FF32, false},
    {"tail_up.bmp", 6, 24, 0x32FF32, false},      {"head_down_blue.bmp", 6, 24, 0x32FF32, false},
    {"body_down.bmp", 61, 24, 0x32FF32, false},   {"tail_down.bmp", 6, 24, 0x32FF32, false},
    {"check_up1.bmp", 13, 13, 0x00FF00, true},    {"check_up2.bmp", 13, 13, 0x00FF00, true},
    {"check_down1.bmp", 13, 13, 0x00FF00, true},  {"check_down2.bmp", 13, 13, 0x00FF00, true},
    {"radio_up1.bmp", 13, 13, 0x00FF00, true},    {"radio_up2.bmp", 13, 13, 0x00FF00, true},
    {"radio_down1.bmp", 13, 13, 0x00FF00, true},  {"radio_down2.bmp", 13, 13, 0x00FF00, true},
};

TEST(DefaultImages, EveryImageLoadsWithItsLayoutAndKeyColour) {
    for (const Expected& e : kImages) {
        SCOPED_TRACE(e.file);
        skivo::CDibObject dib;
        ASSERT_EQ(dib.load(QStringLiteral(ZT_DIST_DIR "/skivo_image/") + e.file), 1);
        EXPECT_EQ(dib.imageWidth(), e.width);
        EXPECT_EQ(dib.imageHeight(), e.height);
        EXPECT_TRUE(dib.logPalette().isEmpty());  // 24-bit
        const QImage& image = dib.image();
        const QRgb corner = image.pixel(0, 0) & 0xFFFFFF;
        const QRgb centre = image.pixel(e.width / 2, e.height / 2) & 0xFFFFFF;
        EXPECT_EQ(corner == e.key, e.keyedCorners);
        EXPECT_NE(centre, e.key);
    }
}

}  // namespace
