// The camera on GStreamer test sources: pictures converted to QCIF with byte 0 red and rows
// bottom-up, one frame in eleven sent, and devices that are missing or give nothing usable.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/media/video/camera_source.h"
#include "engine/media/video/video_sender.h"
#include "video_picture.h"

using media::video::CameraSource;
using media::video::VideoSender;
using namespace zt::test;
using namespace std::chrono_literals;

namespace {

// The last frame and the count, taken on the streaming thread.
struct Frames {
    std::mutex mutex;
    std::vector<uint8_t> last;
    int count = 0;
    void take(const uint8_t* rgb) {
        std::lock_guard lock(mutex);
        last.assign(rgb, rgb + kPictureBytes);
        ++count;
    }
    int seen() {
        std::lock_guard lock(mutex);
        return count;
    }
};

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

Rgb at(const std::vector<uint8_t>& picture, size_t memoryRow, int x) {
    const uint8_t* p = picture.data() + memoryRow * kRowBytes + size_t(x) * 3;
    return {p[0], p[1], p[2]};
}

// A camera of another size and format: the SMPTE bars at 320 x 240 in YUY2. Its top-left is
// white, its bottom-left a dark blue, its top-right 75% blue. Scaled to 176 x 132 with its
// shape kept, it has 6 black rows above and below.
TEST(CameraSource, ConvertsAnyCameraToTheUprightQcifPicture) {
    Frames frames;
    CameraSource camera([&](const uint8_t* rgb) { frames.take(rgb); });
    ASSERT_EQ(camera.connect("videotestsrc pattern=smpte is-live=true ! "
                             "video/x-raw,format=YUY2,width=320,height=240,framerate=30/1"),
              CameraSource::Connect::Camera);
    EXPECT_FALSE(camera.capturing());
    ASSERT_TRUE(camera.start());
    ASSERT_TRUE(waitFor([&] { return frames.seen() >= 3; }, 10s));
    camera.stop();
    const int stopped = frames.seen();
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(frames.seen(), stopped) << "no frame after stop";

    const Rgb topLeft = at(frames.last, kHeight - 12, 4);
    const Rgb bottomLeft = at(frames.last, 11, 4);
    const Rgb topRight = at(frames.last, kHeight - 12, kWidth - 4);
    EXPECT_EQ(at(frames.last, 0, 4).g, 0) << "border";
    EXPECT_GT(std::min({topLeft.r, topLeft.g, topLeft.b}), 180);
    EXPECT_LT(bottomLeft.r + bottomLeft.g, 100)
        << "dark blue at the bottom, so rows are not flipped";
    EXPECT_GT(bottomLeft.b, bottomLeft.r);
    EXPECT_GT(topRight.b, 150) << "blue in byte 2";
    EXPECT_LT(topRight.r, 40) << "red in byte 0";
}

// A 30 frames per second camera through the sender: one picture on the wire per eleven frames.
TEST(CameraSource, ThirtyFramesASecondSendAboutTwoPointSevenPictures) {
    std::atomic<int> sent{0};
    std::atomic<int> seen{0};
    VideoSender sender([&](const uint8_t*, size_t) { ++sent; });
    CameraSource camera([&](const uint8_t* rgb) {
        ++seen;
        sender.onFrame(rgb);
    });
    ASSERT_EQ(camera.connect("videotestsrc is-live=true ! video/x-raw,framerate=30/1"),
              CameraSource::Connect::Camera);
    ASSERT_TRUE(camera.start());
    const auto begin = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitFor([&] { return seen >= 66; }, 20s));
    camera.stop();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    EXPECT_EQ(sent, seen / 11);
    EXPECT_NEAR(seconds, 66 / 30.0, 1.0) << "the camera runs at its own 30 per second";
}

TEST(CameraSource, MissingOrUnusableDevicesGiveNoCamera) {
    struct Case {
        const char* description;
        CameraSource::Connect result;
    };
    const Case cases[] = {
        {"v4l2src device=/dev/zintaro-no-such-camera", CameraSource::Connect::NoDevice},
        {"no-such-element-anywhere", CameraSource::Connect::NoDevice},
        // A device that offers only sound, and one whose pictures are not raw video: nothing
        // to make a picture from.
        {"audiotestsrc", CameraSource::Connect::SettingsRejected},
        {"videotestsrc ! jpegenc", CameraSource::Connect::SettingsRejected},
    };
    for (const Case& c : cases) {
        CameraSource camera([](const uint8_t*) {});
        EXPECT_EQ(camera.connect(c.description), c.result) << c.description;
        EXPECT_FALSE(camera.present()) << c.description;
        EXPECT_FALSE(camera.start()) << c.description;
    }
}

}  // namespace
