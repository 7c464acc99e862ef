// Layout of the DIB button's slices and replacing its slice images.
#include "controls/dib_button_object.h"
#include "controls/morvagdi.h"
#include "controls_test_support.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

using skivo::CDibButtonObject;

TEST(DibButton, SlicesOfA150PixelButton) {
    // For 150 pixels the head sits at 0 and the tail at 150 − 6 = 144. The last 61-pixel body
    // slice ends flush with the right edge at 150 − 61 = 89, so it overlaps the slice at 60. At 50
    // pixels the same rule gives 50 − 61 = −11.
    const auto at = CDibButtonObject::layout({0, 0, 150, 24});
    EXPECT_EQ(at.body, (std::vector<int>{0, 60, 89}));
    EXPECT_EQ(at.head, 0);
    EXPECT_EQ(at.tail, 144);
    // Narrower than one step: only the last body slice.
    EXPECT_EQ(CDibButtonObject::layout({0, 0, 50, 24}).body, (std::vector<int>{-11}));
}

// A solid 24-bit bitmap file.
QString solidBmp(const QTemporaryDir& dir, const char* name, int w, int h, QRgb rgb) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(rgb);
    const QString path = dir.filePath(QString::fromLatin1(name));
    EXPECT_TRUE(image.save(path, "BMP"));
    return path;
}

TEST(DibButton, SlicesArePaintedAtTheirPlacesAndTheFrameLast) {
    QTemporaryDir dir;
    skivo_test::RecordingParent parent;
    void* handle = CreateDibButtonObject("", MORVA_WS_VISIBLE, 0, 0, 150, 24, &parent, 1);
    // The handle is the widget itself behind a void pointer, so it is cast back through QWidget*
    // and not straight to the button class.
    auto* button = static_cast<CDibButtonObject*>(static_cast<QWidget*>(handle));
    EXPECT_TRUE(button->slice(0).loaded()) << "default images missing";
    // Default slices come from the folder set in the shared environment and draw keyed on
    // 0x32FF32, the colour the default bitmaps keep outside their shapes.
    EXPECT_TRUE(button->slice(0).transparent());
    EXPECT_EQ(button->slice(0).keyColour(), 0x32FF32u);

    const QString head = solidBmp(dir, "h.bmp", 6, 24, qRgb(0, 200, 0));
    const QString body = solidBmp(dir, "b.bmp", 61, 24, qRgb(200, 0, 0));
    const QString tail = solidBmp(dir, "t.bmp", 6, 24, qRgb(0, 0, 200));
    SetDibButtonOneProperty(handle, 12, head.toUtf8().constData(), 0, 0);
    SetDibButtonOneProperty(handle, 12, body.toUtf8().constData(), 7, 0);  // 7 mod 6 = body
    SetDibButtonOneProperty(handle, 12, tail.toUtf8().constData(), 2, 0);
    EXPECT_EQ(button->slice(1).path(), body);
    EXPECT_FALSE(button->slice(1).transparent());  // replaced slices draw opaque
    // A negative slice index is refused and returns 0.
    EXPECT_EQ(SetDibButtonOneProperty(handle, 12, body.toUtf8().constData(), -1, 0), 0);

    // x 3 falls in the head (0–5), x 100 and 143 fall in body slices, and x 146 falls in the tail
    // (144–149). The last body slice also covers 144–149, so finding the tail colour there shows
    // the tail is painted after the body.
    const QImage shot = skivo_test::grab(button);
    EXPECT_EQ(shot.pixel(0, 10), qRgb(0, 0, 0));  // the frame, drawn last
    EXPECT_EQ(shot.pixel(3, 10), qRgb(0, 200, 0));
    EXPECT_EQ(shot.pixel(100, 10), qRgb(200, 0, 0));
    EXPECT_EQ(shot.pixel(143, 10), qRgb(200, 0, 0));
    EXPECT_EQ(shot.pixel(146, 10), qRgb(0, 0, 200));
    delete button;
}

TEST(DibButton, IconMovesTheTextAndAnEmptyPathRemovesIt) {
    QTemporaryDir dir;
    skivo_test::RecordingParent parent;
    void* handle = CreateDibButtonObject("x", MORVA_WS_VISIBLE, 0, 0, 150, 24, &parent, 1);
    auto* button = static_cast<CDibButtonObject*>(static_cast<QWidget*>(handle));
    SetDibButtonOneProperty(handle, 1, nullptr, 5, 2);
    const QString icon = solidBmp(dir, "i.bmp", 16, 12, qRgb(1, 2, 3));
    SetDibButtonOneProperty(handle, 8, icon.toUtf8().constData(), 1, 0xFFFFFF);
    EXPECT_EQ(button->textRect(), (skivo::Rect{16, 0, 150, 24}));  // offsets reset, left = 16
    SetDibButtonOneProperty(handle, 2, nullptr, 4, 0);
    EXPECT_EQ(button->textRect().left, 20);
    SetDibButtonOneProperty(handle, 8, dir.filePath("missing.bmp").toUtf8().constData(), 0, 0);
    EXPECT_EQ(button->textRect().left, 16);  // a failed load keeps the text where it was
    SetDibButtonOneProperty(handle, 8, "", 0, 0);
    EXPECT_EQ(button->icon(), nullptr);
    EXPECT_EQ(button->textRect().left, 0);
    delete button;
}

}  // namespace
