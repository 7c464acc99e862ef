// Plays one media file in a window with the video pane until its end, for CPU and memory
// measurements. With --seek it also measures how long a +-10 s seek takes until the pane has the
// picture of the new position, and then quits.
//
//   play_file FILE [--size WxH] [--overlay] [--seek] [--adjust | --adjust-neutral]
//             [--picture I1,I2,I3,I4,I5,I6]
//
// The picture goes through the caption element (filter mode) unless --overlay asks for the
// overlay-mode graph, the player's default. --adjust plays with the equalizer (preset "저음강조")
// and the picture adjustments switched on and set; --adjust-neutral switches them on at their
// neutral values; --picture sets the six picture values of --adjust instead.
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "player/playback/graph_player.h"
#include "player/playback/video_pane.h"

namespace {

// Runs the event loop until done() or timeoutMs; returns the elapsed ms, -1 on time-out.
// Sleeps in the event loop between checks. done() is looked at after every event; pollMs > 0
// also wakes the loop that often (seek latencies want 5 ms steps). The play-to-end run needs no
// poll: its end arrives as an event, so the harness adds no wake-ups of its own to the figures.
qint64 runUntil(const std::function<bool()>& done, int timeoutMs, int pollMs = 5) {
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    wake.start(pollMs > 0 ? pollMs : timeoutMs + 1);
    while (!done()) {
        if (clock.elapsed() > timeoutMs) {
            return -1;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return clock.elapsed();
}

// Seeks by +-10 s a few times; prints each latency to the first picture of the new position.
int measureSeeks(zt::VideoPane& pane) {
    auto* player = dynamic_cast<zt::GraphPlayer*>(pane.player());
    if (!player) {
        return 1;
    }
    runUntil([] { return false; }, 3000);  // settle into playback
    std::vector<qint64> latencies;
    const int steps[] = {10, 10, -10, 10, -10, -10, 10, -10};
    for (int step : steps) {
        const qint64 target = player->getPositionMs() + step * 1000;
        const qint64 shownBefore = pane.framesShown();
        player->seekToMs(target);
        const qint64 ms = runUntil(
            [&] {
                return pane.framesShown() > shownBefore &&
                       std::llabs(player->lastFramePts() / 1000000 - target) < 5000;
            },
            5000);
        QCoreApplication::processEvents();  // the paint of that picture
        std::printf("seek %+d s: %lld ms\n", step, ms);
        latencies.push_back(ms < 0 ? 5000 : ms);
        runUntil([] { return false; }, 700);
    }
    std::sort(latencies.begin(), latencies.end());
    std::printf("seek latency: median %lld ms, max %lld ms\n", latencies[latencies.size() / 2],
                latencies.back());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr,
                     "usage: play_file FILE [--size WxH] [--overlay] [--seek] [--adjust]\n");
        return 2;
    }
    QSize size(1280, 720);
    const qsizetype sizeAt = args.indexOf(QStringLiteral("--size"));
    if (sizeAt > 0 && sizeAt + 1 < args.size()) {
        const QStringList wh = args[sizeAt + 1].split('x');
        size = QSize(wh.value(0).toInt(), wh.value(1).toInt());
    }
    zt::VideoPane pane;
    pane.setFilterMode(!args.contains(QStringLiteral("--overlay")));
    if (args.contains(QStringLiteral("--adjust")) ||
        args.contains(QStringLiteral("--adjust-neutral"))) {
        zt::MediaAdjustments on{true, zt::kFlatBands, true, zt::kNeutralPicture};
        if (args.contains(QStringLiteral("--adjust"))) {
            on.bands = {38, 38, 53, 71, 129, 124, 147, 156, 156, 156};
            on.picture = {20, 140, 80, 120, 10, 30};
            const qsizetype at = args.indexOf(QStringLiteral("--picture"));
            const QStringList values = at > 0 ? args.value(at + 1).split(',') : QStringList();
            for (qsizetype i = 0; i < values.size() && i < qsizetype(on.picture.size()); ++i) {
                on.picture[size_t(i)] = values[i].toInt();
            }
        }
        pane.setAdjustments(on);
    }
    pane.resize(size);
    pane.show();
    bool ended = false;
    pane.onMediaEnded = [&] { ended = true; };
    pane.onMediaError = [&](const QString& reason) {
        std::fprintf(stderr, "error: %s\n", qPrintable(reason));
        ended = true;
    };
    if (!pane.open(args[1])) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(args[1]));
        return 1;
    }
    if (args.contains(QStringLiteral("--seek"))) {
        return measureSeeks(pane);
    }
    const int limitMs = std::max(60000, pane.durationSec() * 3000);
    if (runUntil([&] { return ended; }, limitMs, 0) < 0) {
        std::fprintf(stderr, "did not end within %d ms\n", limitMs);
        return 1;
    }
    std::printf("frames shown: %lld\n", pane.framesShown());
    return 0;
}
