// The cam window's painting on the offscreen platform: the normal layout's colours and pictures
// in their panes, and either zoomed side drawn where the zoom-fit rule puts it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include "engine/cam/cam_button.h"
#include "engine/cam/cam_window.h"
#include "video_picture.h"

using namespace zt::test;

namespace {

struct Model : cam::CamModel {
    int zoom = 0;
    bool capture = true, remote = true;
    bool buttonOn(int b) const override { return b == 0; }
    int zoomSide() const override { return zoom; }
    bool capturing() const override { return capture; }
    bool remoteShown() const override { return remote; }
    QString localLabel() const override { return QStringLiteral("내화면"); }
    QString remoteLabel() const override { return QStringLiteral("peer"); }
};

// A picture of one colour, so that any pixel of it says which picture was drawn.
std::vector<uint8_t> solid(Rgb c) {
    std::vector<uint8_t> p(kPictureBytes);
    for (size_t i = 0; i < p.size(); i += 3) {
        p[i] = c.r, p[i + 1] = c.g, p[i + 2] = c.b;
    }
    return p;
}

class CamWindowPaint : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_video_cam_window";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    void SetUp() override {
        // 400 x 341 is the window size whose zoom fit is 366 x 299 at (18, 6), the rectangle the
        // zoom test samples.
        window.resize(400, 341);
        window.build(ZT_DIST_DIR, ZT_DIST_DIR);
        window.setLocalPicture(solid({250, 0, 0}).data());
        window.setRemotePicture(solid({0, 0, 250}).data());
    }
    QImage paint() {
        // Refreshing first makes the window read the model's fields as the test last set them, so
        // the grab shows the current zoom, capture and remote state.
        window.refresh();
        return window.grab().toImage();
    }
    Model model;
    int clicks = 0;
    // Members initialise in declaration order, so model and clicks exist before the window takes
    // them; the callback counts a click from any button index.
    cam::CamWindow window{nullptr, model, [this](int) { ++clicks; }};
};

TEST_F(CamWindowPaint, NormalLayoutShowsBothPicturesInTheirPanes) {
    const QImage shot = paint();
    EXPECT_EQ(shot.pixelColor(300, 100), QColor(165, 165, 165)) << "the area outside the skin";
    // The panes start at (5, 4) and (5, 185); adding (80, 60) samples well inside the 176 x 144
    // pane, away from its edges.
    EXPECT_EQ(shot.pixelColor(5 + 80, 4 + 60), QColor(250, 0, 0)) << "local pane";
    EXPECT_EQ(shot.pixelColor(5 + 80, 185 + 60), QColor(0, 0, 250)) << "remote pane";
    EXPECT_EQ(window.button(0)->size(), QSize(24, 20)) << "the skin's button image";
    EXPECT_EQ(window.button(0)->toolTip(), "영상화면 ON/OFF");
    EXPECT_EQ(window.button(7)->toolTip(), "화면캡춰");

    // Both switches go off before one repaint, so each pane's colour must be gone from the same
    // grab.
    model.capture = false;
    model.remote = false;
    const QImage off = paint();
    EXPECT_NE(off.pixelColor(5 + 80, 4 + 60), QColor(250, 0, 0))
        << "no picture while not capturing";
    EXPECT_NE(off.pixelColor(5 + 80, 185 + 60), QColor(0, 0, 250)) << "no remote picture when off";
}

TEST_F(CamWindowPaint, EitherZoomedSideFillsTheFittedRectangle) {
    struct Case {
        int side;
        QColor picture;
        QColor surround;
    };
    // Side 1 shows the red local picture and side 2 the blue remote one; the surround colour at x
    // = 3 also differs per side.
    const Case cases[] = {{1, QColor(250, 0, 0), QColor(30, 77, 84)},
                          {2, QColor(0, 0, 250), QColor(30, 30, 30)}};
    for (const Case& c : cases) {
        model.zoom = c.side;
        const QImage shot = paint();
        // 400 x 341: the picture is 366 x 299 at (18, 6); black beside it inside the frame.
        EXPECT_EQ(shot.pixelColor(18, 6), c.picture) << c.side;
        // The rectangle's last pixel is (18 + 366 - 1, 6 + 299 - 1), so both corners of the fit
        // are checked.
        EXPECT_EQ(shot.pixelColor(18 + 365, 6 + 298), c.picture) << c.side;
        // x = 12 lies between the frame's inner edge at 7 and the picture's left edge at 18.
        EXPECT_EQ(shot.pixelColor(12, 100), QColor(Qt::black)) << c.side;
        EXPECT_EQ(shot.pixelColor(3, 100), c.surround) << c.side;
        for (int i = 0; i < 8; ++i) {
            // Buttons 0 to 3 belong to side 1 and 4 to 7 to side 2: for i = 5, 5 / 4 + 1 = 2, so
            // it shows only when side 2 is zoomed.
            EXPECT_EQ(window.button(i)->isVisibleTo(&window), (i / 4) + 1 == c.side) << i;
        }
    }
}

void mouse(QWidget* w, QEvent::Type type, QPoint at) {
    // A release reports no buttons still held, while a press reports the left button held.
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST_F(CamWindowPaint, AButtonClicksOnlyWhenReleasedInsideAfterAPress) {
    cam::CamButton* b = window.button(3);
    struct Case {
        const char* what;
        bool press;
        QPoint release;
        int clicks;
    };
    const Case cases[] = {
        {"press and release inside", true, {5, 5}, 1},
        {"released outside", true, {50, 5}, 0},
        {"release without a press", false, {5, 5}, 0},
    };
    for (const Case& c : cases) {
        // Clicks are reset per case, so each case's expected count stands alone.
        clicks = 0;
        if (c.press) {
            mouse(b, QEvent::MouseButtonPress, {5, 5});
            EXPECT_EQ(b->visual(), cam::CamButton::kPressed) << c.what;
        }
        // The release goes at c.release; at (50, 5) it lands outside the button, and with no press
        // before it nothing counts.
        mouse(b, QEvent::MouseButtonRelease, c.release);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(b->visual(), cam::CamButton::kNormal) << c.what;
    }
    // Entering shows the hover look, and leaving must restore the normal one.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(b, &enter);
    EXPECT_EQ(b->visual(), cam::CamButton::kHover);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(b, &leave);
    EXPECT_EQ(b->visual(), cam::CamButton::kNormal);
}

}  // namespace
