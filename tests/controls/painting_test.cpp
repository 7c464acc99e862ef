// Pixel rules of the painted kinds where the picture is the behaviour: the logics button's
// line bevel, the bitmap button's frame and corner marks, and where a check button puts its
// image.
#include "controls/check_button_object.h"
#include "controls/morvagdi.h"
#include "controls_test_support.h"

#include <gtest/gtest.h>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

namespace {

using skivo_test::grab;
using skivo_test::RecordingParent;

struct Pixel {
    int x;
    int y;
    QRgb rgb;
};

void expectPixels(const QImage& shot, std::initializer_list<Pixel> pixels) {
    for (const Pixel& p : pixels) {
        EXPECT_EQ(shot.pixel(p.x, p.y) & 0xFFFFFF, p.rgb & 0xFFFFFF) << "at " << p.x << "," << p.y;
    }
}

// A 60 x 24 logics button: l = 0, t = 0, r = 60, b = 24.
TEST(Painting, LogicsBevelFollowsTheLineTable) {
    RecordingParent parent;
    parent.show();
    auto* button = static_cast<QWidget*>(
        CreateLogicsButtonObject("", MORVA_WS_VISIBLE, 0, 0, 60, 24, &parent, 1));
    expectPixels(grab(button), {
                                   {2, 12, 0xFFFFFF},   // white from (l+2, b-4) up
                                   {30, 2, 0xFFFFFF},   // ... and along t+2
                                   {30, 22, 0x777777},  // dark along b-2
                                   {58, 12, 0x777777},  // ... and up r-2
                                   {30, 21, 0xAAAAAA},  // mid along b-3
                                   {57, 1, 0xBBBBBB},   // single pixels
                                   {57, 2, 0xDDDDDD},
                                   {3, 3, 0xFFFFFF},
                                   {30, 12, 0xDDDDDD},  // the background
                               });
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(30, 12));
    expectPixels(grab(button), {
                                   {57, 12, 0xFFFFFF},  // white down r-3
                                   {30, 21, 0xFFFFFF},  // ... and along b-3
                                   {30, 1, 0x777777},   // dark along t+1
                                   {1, 12, 0x777777},   // ... and down l+1
                                   {30, 2, 0xAAAAAA},
                                   {57, 22, 0xBBBBBB},
                                   {56, 20, 0xFFFFFF},
                               });
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(30, 12));
    delete button;
}

TEST(Painting, BitmapButtonFrameAndCornerMarks) {
    RecordingParent parent;
    parent.show();
    parent.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    void* handle = CreateBitmapButtonObject("", MORVA_WS_VISIBLE, 0, 0, 60, 30, &parent, 1);
    SetBitmapButtonOneProperty(handle, 13, nullptr, 0, 0);  // opaque
    auto* button = static_cast<QWidget*>(handle);
    expectPixels(grab(button), {
                                   {30, 0, 0x000000},  // frame, normal colour
                                   {59, 15, 0x000000},
                                   {6, 3, 0xFFFFFF},  // outer triangle, normal mark colour
                                   {3, 6, 0xFFFFFF},
                                   {6, 4, 0x808080},    // inner triangle, released colour
                                   {50, 26, 0xFFFFFF},  // outer L at b-4
                                   {50, 25, 0x808080},  // inner L at b-5
                                   {30, 1, 0xFFFFFF},   // 3-D inset, white on top
                                   {30, 28, 0x808080},  // ... grey below
                                   {30, 15, 0xC0C0C0},  // background
                               });
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(30, 12));
    expectPixels(grab(button), {
                                   {30, 0, 0xFF00FF},  // framed (focused) frame colour
                                   {6, 3, 0x00FF00},   // framed mark colour
                                   {6, 4, 0x00FFFF},   // pressed inner colour 0xFFFF00 (BGR)
                                   {30, 1, 0x808080},  // 3-D inset reversed
                               });
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(30, 12));
    delete button;
}

// Where the check image goes for each alignment and transparency.
TEST(Painting, CheckImagePlacement) {
    QTemporaryDir dir;
    QImage solid(13, 13, QImage::Format_RGB32);
    solid.fill(qRgb(250, 0, 0));
    const QString path = dir.filePath("red.bmp");
    ASSERT_TRUE(solid.save(path, "BMP"));
    RecordingParent parent;
    parent.show();
    struct Case {
        const char* name;
        uint32_t style;
        bool transparent;
        int x;
        int y;
    };
    const Case cases[] = {
        {"centred, transparent", MORVA_BS_AUTOCHECKBOX, true, 0, 4},
        {"centred, opaque: x = gap", MORVA_BS_AUTOCHECKBOX, false, 5, 4},
        {"bottom", MORVA_BS_AUTOCHECKBOX | MORVA_BS_BOTTOM, true, 0, 8},
        {"top keeps y 0", MORVA_BS_AUTOCHECKBOX | MORVA_BS_TOP, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        void* handle =
            CreateCheckButtonObject("", MORVA_WS_VISIBLE | c.style, 0, 0, 100, 21, &parent, 1);
        SetCheckButtonOneProperty(handle, 8, path.toUtf8().constData(), 0, 0);
        SetCheckButtonOneProperty(handle, 5, nullptr, c.transparent ? 1 : 0, 0);
        const QImage shot = grab(static_cast<QWidget*>(handle));
        EXPECT_EQ(shot.pixel(c.x, c.y), qRgb(250, 0, 0));
        EXPECT_EQ(shot.pixel(c.x + 12, c.y + 12), qRgb(250, 0, 0));
        EXPECT_NE(shot.pixel(c.x + 13, c.y + 6), qRgb(250, 0, 0));
        if (c.y > 0) {
            EXPECT_NE(shot.pixel(c.x, c.y - 1), qRgb(250, 0, 0));
        }
        if (!c.transparent) {
            EXPECT_EQ(shot.pixel(1, 1), qRgb(0xC0, 0xC0, 0xC0));
        }
        delete static_cast<QWidget*>(handle);
    }
}

}  // namespace
