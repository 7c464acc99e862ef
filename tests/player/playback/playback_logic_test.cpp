// The pure rules of local playback: routing, volume units, picture layout and texts.
#include <gtest/gtest.h>

#include "player/playback/media_routing.h"
#include "player/playback/picture_layout.h"
#include "player/playback/sound_stream.h"
#include "player/playback/volume_curve.h"

namespace zt {
namespace {

struct RouteCase {
    const char* path;
    bool filterMode;
    PlayerKind kind;
    bool overlay;
    bool stream;
    bool audio;
};

TEST(PlaybackRouting, PathsGoToTheirPlayers) {
    const RouteCase cases[] = {
        {"/m/demo.avi", true, PlayerKind::Graph, false, false, false},
        {"/m/demo.avi", false, PlayerKind::OverlayGraph, true, false, false},
        // Extensions compare lower-cased: ".RAM" forces overlay even in filter mode.
        {"/m/movie.RAM", true, PlayerKind::OverlayGraph, true, false, false},
        {"/m/clip.rm", true, PlayerKind::OverlayGraph, true, false, false},
        // Sound files always take the graph player, without overlay.
        {"/m/song.MP3", false, PlayerKind::Graph, false, false, true},
        {"/m/song.wav", true, PlayerKind::Graph, false, false, true},
        {"/m/song.OGG", false, PlayerKind::OggStream, false, false, true},
        // A stream ending in .mp3 is a stream, not a sound file: never the Ogg player.
        {"http://host/x.mp3", true, PlayerKind::Graph, false, true, false},
        {"http://host/x.mp3", false, PlayerKind::OverlayGraph, true, true, false},
        {"http://host/x.ogg", true, PlayerKind::Graph, false, true, false},
        {"mms://host/live", true, PlayerKind::Graph, false, true, false},
        {"mmst://host/live", false, PlayerKind::OverlayGraph, true, true, false},
        // A dot in a folder name is no extension.
        {"/m/v1.0/noext", true, PlayerKind::Graph, false, false, false},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.path);
        const Route route = routeFor(QString::fromUtf8(c.path), c.filterMode);
        EXPECT_EQ(route.kind, c.kind);
        EXPECT_EQ(route.overlayMode, c.overlay);
        EXPECT_EQ(route.stream, c.stream);
        EXPECT_EQ(route.audio, c.audio);
    }
}

TEST(PlaybackRouting, KnownMediaExtensionsChooseTheCannotPlayMessage) {
    for (const char* ext : {".avi", ".mpg", ".mpeg", ".wav", ".mpa", ".mp2", ".mp3", ".snd", ".asf",
                            ".wma", ".wmv", ".mid", ".midi"}) {
        EXPECT_TRUE(isKnownMediaExtension(ext)) << ext;
    }
    for (const char* ext : {".mkv", ".ogg", ".xyz", ""}) {
        EXPECT_FALSE(isKnownMediaExtension(ext)) << ext;
    }
}

TEST(PlaybackTexts, TimesAndNames) {
    EXPECT_EQ(timeText(0), "00:00:00");
    EXPECT_EQ(timeText(3723), "01:02:03");
    EXPECT_EQ(timeText(-5), "00:00:00");
    EXPECT_EQ(displayName("/home/u/demo.avi"), "demo.avi");
    EXPECT_EQ(displayName("http://host/live/x.mp3"), "x.mp3");
    EXPECT_EQ(displayName("/media/folder/"), "folder");
}

TEST(PlaybackVolume, CurveOfTheGraphPlayers) {
    EXPECT_DOUBLE_EQ(volumeToCentibels(-10000), -10000.0);
    EXPECT_NEAR(volumeToCentibels(-5000), -301.03, 0.01);
    EXPECT_DOUBLE_EQ(volumeToCentibels(0), 0.0);
    // Out of range values clamp.
    EXPECT_DOUBLE_EQ(volumeToCentibels(500), 0.0);
    EXPECT_DOUBLE_EQ(volumeToCentibels(-20000), -10000.0);
    // The linear factor is the amplitude of the dB value: -6.02 dB is about a half.
    EXPECT_NEAR(centibelsToLinear(-602.06), 0.5, 1e-4);
    EXPECT_NEAR(centibelsToLinear(-10000), 1e-5, 1e-12);
    for (int v : {-10000, -9500, -5000, -4321, -500, 0}) {
        const double linear = centibelsToLinear(volumeToCentibels(v));
        EXPECT_EQ(centibelsToVolume(linearToCentibels(linear)), v) << v;
    }
    EXPECT_EQ(centibelsToVolume(linearToCentibels(0.0)), -10000);
}

TEST(PlaybackVolume, StreamScaleIsStableWhenReadBackAndApplied) {
    EXPECT_EQ(volumeToStreamLevel(0), 255);
    EXPECT_EQ(volumeToStreamLevel(-10000), 0);
    EXPECT_EQ(streamLevelToVolume(255), 0);
    EXPECT_EQ(streamLevelToVolume(0), -10000);
    for (int v = -10000; v <= 0; v += 500) {
        const int once = streamLevelToVolume(volumeToStreamLevel(v));
        EXPECT_NEAR(once, v, 10000 / 255 / 2 + 1);
        EXPECT_EQ(streamLevelToVolume(volumeToStreamLevel(once)), once) << v;
    }
}

struct LayoutCase {
    QRect area;
    int nativeW, nativeH;
    bool stretch, fullScreen;
    QRect expected;
};

TEST(PlaybackLayout, AspectRules) {
    const LayoutCase cases[] = {
        {QRect(0, 0, 640, 480), 320, 240, false, false, QRect(0, 0, 640, 480)},
        // Wider area: full height, centred horizontally.
        {QRect(0, 0, 800, 400), 320, 240, false, false, QRect(133, 0, 533, 400)},
        // Taller area: full width, centred vertically.
        {QRect(0, 0, 320, 400), 320, 240, false, false, QRect(0, 80, 320, 240)},
        {QRect(0, 0, 800, 400), 320, 240, true, false, QRect(0, 0, 800, 400)},
        // Full screen within a tenth of the proportions fills the screen...
        {QRect(0, 0, 1283, 1000), 640, 480, false, true, QRect(0, 0, 1283, 1000)},
        // ...but a wide screen keeps the proportions.
        {QRect(0, 0, 1923, 1082), 640, 480, false, true, QRect(240, 0, 1442, 1082)},
        {QRect(), 320, 240, false, false, QRect()},
    };
    for (const LayoutCase& c : cases) {
        EXPECT_EQ(layoutPicture(c.area, c.nativeW, c.nativeH, c.stretch, c.fullScreen), c.expected)
            << c.area.width() << "x" << c.area.height();
    }
}

TEST(PlaybackTags, PercentEscapesBecomeBytes) {
    EXPECT_EQ(unescapePercent("a%41b"), "aAb");
    EXPECT_EQ(unescapePercent("%EC%95%88"), QByteArray("\xEC\x95\x88"));
    EXPECT_EQ(unescapePercent("100%"), "100%");
    EXPECT_EQ(unescapePercent("%4"), "%4");
    EXPECT_EQ(unescapePercent("%zz1"), "%zz1");
}

}  // namespace
}  // namespace zt
