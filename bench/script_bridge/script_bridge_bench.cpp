// Round trip of one callPageScript against a bare runJavaScript round trip (callback and a plain
// local event loop) in the same page: mean and 99th percentile of each over the same number of
// calls, taken in alternating blocks so that load on the machine hits both alike, and their
// ratios. Target: the bridge within 1.2x of the bare round trip.
//
//   QT_QPA_PLATFORM=offscreen zt_bench_script_bridge [calls]   (default 1000)
#include "player/portal/engine/page_script_bridge.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

constexpr const char* kPage =
    "<!DOCTYPE html><html><head><script>"
    "var position = 0;"
    "function GetCurrentPosition() { position += 0.25; return position; }"
    "</script></head><body></body></html>";

// Calls per side in each alternating block. It is also the smallest accepted call count, and
// because whole blocks are run, a request of 1020 calls yields 1050 per side.
constexpr int kBlock = 50;
// Warm-up calls per side, timed but never recorded.
constexpr int kWarmUp = 100;

struct Stats {
    double meanUs = 0;
    double p99Us = 0;
};

// Takes the samples by value and sorts them. The 99th percentile is the sample at index floor(n *
// 0.99), clamped to n - 1, so for 1000 samples it is index 990. main only calls it with at least
// kBlock samples, so the division and the index never see an empty vector.
Stats statsOf(std::vector<double> us) {
    std::sort(us.begin(), us.end());
    Stats s;
    s.meanUs = std::accumulate(us.begin(), us.end(), 0.0) / double(us.size());
    s.p99Us = us[std::min(us.size() - 1, size_t(double(us.size()) * 0.99))];
    return s;
}

// Times one runJavaScript round trip until its callback answers. The answered flag skips exec()
// when the callback has already run, so the loop is not entered after its quit. Returns -1 when
// the answer is not positive, because every real answer from kPage is above 0.
double bareCall(QWebEnginePage& page) {
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    double answer = -1;
    bool answered = false;
    page.runJavaScript(QStringLiteral("GetCurrentPosition()"), [&](const QVariant& value) {
        answer = value.toDouble();
        answered = true;
        loop.quit();
    });
    if (!answered) {
        loop.exec();
    }
    const double us = double(clock.nsecsElapsed()) / 1000.0;
    return answer > 0 ? us : -1;
}

// callPageScript returns its result directly, so the clock covers the whole bridged call. A
// non-positive result counts as unanswered (-1), as in bareCall.
double bridgeCall(zt::PageScriptBridge& bridge) {
    QElapsedTimer clock;
    clock.start();
    const zt::ScriptResult result =
        bridge.callPageScript(QStringLiteral("GetCurrentPosition"), {}, zt::ResultType::Real);
    const double us = double(clock.nsecsElapsed()) / 1000.0;
    return result.real > 0 ? us : -1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // A missing argument gives 1000 calls. A value below kBlock, including a non-numeric one that
    // toInt turns into 0, becomes kBlock.
    const int calls = argc > 1 ? std::max(kBlock, QString::fromLocal8Bit(argv[1]).toInt()) : 1000;

    QWebEnginePage page;
    zt::PageScriptBridge bridge(&page);
    QEventLoop loading;
    QObject::connect(&page, &QWebEnginePage::loadFinished, &loading, &QEventLoop::quit);
    // The loading loop also ends after 30 s, so a page that never finishes loading does not block
    // the run forever.
    QTimer::singleShot(30000, &loading, &QEventLoop::quit);
    page.setHtml(QString::fromLatin1(kPage), QUrl(QStringLiteral("http://bench.test/")));
    loading.exec();

    for (int i = 0; i < kWarmUp; ++i) {
        bareCall(page);
        bridgeCall(bridge);
    }
    std::vector<double> bare;
    std::vector<double> bridged;
    // Each pass adds one bare block and then one bridged block, so both vectors always end the
    // same length.
    while (int(bare.size()) < calls) {
        for (int i = 0; i < kBlock; ++i) {
            bare.push_back(bareCall(page));
        }
        for (int i = 0; i < kBlock; ++i) {
            bridged.push_back(bridgeCall(bridge));
        }
    }
    const auto failed = [](const std::vector<double>& v) {
        return std::count_if(v.begin(), v.end(), [](double us) { return us < 0; });
    };
    // Any unanswered call on either side ends the run with status 1, before any statistics are
    // taken.
    if (failed(bare) || failed(bridged)) {
        std::fprintf(stderr, "unanswered calls: bare %ld, bridge %ld\n", long(failed(bare)),
                     long(failed(bridged)));
        return 1;
    }
    const Stats b = statsOf(bare);
    const Stats z = statsOf(bridged);
    std::printf("calls per side        %d\n", int(bare.size()));
    std::printf("bare runJavaScript    mean %8.1f us   p99 %8.1f us\n", b.meanUs, b.p99Us);
    std::printf("callPageScript        mean %8.1f us   p99 %8.1f us\n", z.meanUs, z.p99Us);
    std::printf("ratio (bridge / bare) mean %8.3f      p99 %8.3f      target <= 1.2\n",
                z.meanUs / b.meanUs, z.p99Us / b.p99Us);
    return 0;
}
