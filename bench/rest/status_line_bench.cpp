// One tick of the status line's sway as the player's thread pays for it: the step and a paint
// of the whole line, flushed to its window (offscreen platform). Run with
// QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "controls/morvagdi_loader.h"
#include "player/ui/skin_bitmap.h"
#include "player/ui/status_line.h"

namespace {

void BM_StatusLineSwayTick(benchmark::State& state) {
    morvagdi::Library controls;
    if (!controls.load(ZT_DIST_DIR)) {
        state.SkipWithError("no libMorvaGDI.so in " ZT_DIST_DIR);
        return;
    }
    const zt::SkinFolder skin(controls.api(), QStringLiteral(ZT_DIST_DIR));
    zt::StatusLine line(skin, nullptr);
    line.resize(int(state.range(0)), 19);
    line.show();
    line.showStatusMessage(QStringLiteral("TIP"),
                           QStringLiteral("메뉴에서 보고 싶은 영상을 골라 보세요."));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        line.swingStep();
        line.repaint();
    }
}
BENCHMARK(BM_StatusLineSwayTick)->Arg(300)->Arg(900)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
