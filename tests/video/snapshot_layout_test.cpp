// Snapshot files (names, counter, the header and pixels a viewer reads) and the cam window's
// layout rules (the zoom fit, the two layouts).
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "engine/cam/cam_layout.h"
#include "engine/media/video/snapshot_writer.h"
#include "video_picture.h"

using media::video::SnapshotWriter;
using namespace zt::test;

namespace {

std::tm at(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(SnapshotWriter, NamesCarryTheLocalTimeAndACounterFromZero) {
    struct Case {
        const char* folder;
        std::tm time;
        const char* name;
    };
    SnapshotWriter writer;
    const Case cases[] = {
        {"", at(2024, 3, 5, 14, 7, 9), "./cap_20240305_140709_0.bmp"},
        {"", at(2024, 3, 5, 14, 7, 9), "./cap_20240305_140709_1.bmp"},
        {"/tmp/shots", at(1999, 12, 31, 23, 59, 58), "/tmp/shots/cap_19991231_235958_2.bmp"},
    };
    for (const Case& c : cases) {
        writer.setFolder(c.folder);
        EXPECT_EQ(writer.takeName(c.time), c.name);
    }
}

// The file opens in an ordinary image reader as the upright picture in its own colours, and
// holds the full picture even where no camera ever described the format.
TEST(SnapshotWriter, WritesABitmapThatViewersShowUprightInItsColours) {
    QTemporaryDir dir;
    SnapshotWriter writer(dir.path().toStdString());
    const auto bands = bandsPicture();
    const std::string path = writer.write(bands.data(), at(2024, 3, 5, 14, 7, 9));
    ASSERT_EQ(path, dir.filePath("cap_20240305_140709_0.bmp").toStdString());

    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), 54 + 76032);
    const auto header = SnapshotWriter::header();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(header.data()), 54), bytes.left(54));
    EXPECT_EQ(bytes.mid(34, 4), QByteArray("\x00\x29\x01\x00", 4)) << "image size 76 032";

    QImage image(QString::fromStdString(path));
    ASSERT_EQ(image.size(), QSize(176, 144));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(230, 30, 30)) << "top band red";
    EXPECT_EQ(image.pixelColor(0, 143), QColor(240, 240, 240)) << "bottom band white";
    EXPECT_EQ(image.pixelColor(0, 80), QColor(20, 40, 220)) << "third band blue";
}

TEST(SnapshotWriter, AFolderThatCannotHoldTheFileWritesNothingButUsesTheName) {
    SnapshotWriter writer("/nonexistent/folder");
    const auto bands = bandsPicture();
    EXPECT_EQ(writer.write(bands.data(), at(2024, 3, 5, 14, 7, 9)), "");
    EXPECT_EQ(writer.counter(), 1);
}

struct FitCase {
    int width, height;
    cam::Rect picture;
};

class ZoomFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ZoomFit, FitsThePictureIntoTheFrame) {
    const FitCase& c = GetParam();
    const cam::Rect r = cam::zoomFit(c.width, c.height);
    EXPECT_EQ(r, c.picture) << r.x << "," << r.y << " " << r.w << "x" << r.h;
    // Inside the black inner rectangle (7, 6) .. (width - 7, height - 35).
    EXPECT_GE(r.x, 7);
    EXPECT_LE(r.right(), c.width - 7);
    EXPECT_LE(r.bottom(), c.height - 35);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, ZoomFit,
    ::testing::Values(FitCase{400, 341, {18, 6, 366, 299}},  // height-bound
                      FitCase{300, 341, {7, 39, 286, 234}},  // width-bound
                      // a/176 and b/144 agree in whole numbers (2) but not in reals: a picture
                      // bound by the height would be 366 wide in a 360-wide frame.
                      FitCase{372, 341, {7, 9, 358, 293}}));

TEST(CamLayout, NormalLayoutPutsFourButtonsUnderEachPane) {
    const cam::CamLayout l = cam::layOut({0, 0, 186, 360}, cam::kNoZoom, 24, 20);
    EXPECT_EQ(l.localPane, (cam::Rect{5, 4, 176, 144}));
    EXPECT_EQ(l.remotePane, (cam::Rect{5, 185, 176, 144}));
    EXPECT_EQ(l.buttons[0], (cam::Rect{76, 146, 24, 20}));
    EXPECT_EQ(l.buttons[3], (cam::Rect{148, 146, 24, 20}));
    EXPECT_EQ(l.buttons[4], (cam::Rect{76, 327, 24, 20}));
    EXPECT_EQ(l.buttons[7], (cam::Rect{148, 327, 24, 20}));
}

TEST(CamLayout, ZoomedLayoutShowsOnlyTheZoomedSidesButtons) {
    for (int side : {cam::kLocalZoom, cam::kRemoteZoom}) {
        const cam::CamLayout l = cam::layOut({0, 0, 400, 341}, side, 24, 20);
        const int shown = side == cam::kLocalZoom ? 0 : 4;
        const int hidden = 4 - shown;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(l.buttons[shown + i], (cam::Rect{290 + i * 24, 309, 24, 20})) << side;
            EXPECT_EQ(l.buttons[hidden + i].w, 0) << side;
        }
    }
}

}  // namespace
