// Loading long lists: 100,000 entries read from a list file (UTF-8 and CP949), and the default
// list loaded into the pane (presence check of every file and the list rows). The target is
// well under a second for the whole pane load.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <QApplication>

#include <filesystem>
#include <fstream>

#include "platform/text.h"
#include "player/playback/null_playback.h"
#include "player/playback/playlist/list_file.h"
#include "player/playback/playlist/playlist_pane.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEntries = 100000;

const fs::path& folder() {
    static const fs::path path =
        fs::temp_directory_path() / ("zt-bench-playlist-" + std::to_string(::getpid()));
    return path;
}

// A list of `kEntries` lines naming a few real files over and over (so that the presence check
// finds them), with Korean names.
std::string listText() {
    std::string text;
    for (int i = 0; i < kEntries; ++i) {
        const std::string file =
            (folder() / "media" / ("곡 " + std::to_string(i % 100) + ".mp3")).string();
        text += "곡 " + std::to_string(i) + ".mp3," + file + "\n";
    }
    return text;
}

void writeFixture() {
    fs::create_directories(folder() / "media");
    fs::create_directories(folder() / "system");
    for (int i = 0; i < 100; ++i) {
        std::ofstream(folder() / "media" / ("곡 " + std::to_string(i) + ".mp3")) << "x";
    }
    const std::string text = listText();
    std::ofstream(folder() / "system" / "zintarolist.els", std::ios::binary) << text;
    std::ofstream(folder() / "cp949.els", std::ios::binary) << platform::encodeCp949(text);
}

void BM_ReadUtf8List(benchmark::State& state) {
    for (auto _ : state) {
        auto result = zt::readListFile(folder() / "system" / "zintarolist.els");
        benchmark::DoNotOptimize(result.entries.data());
        if (result.entries.size() != size_t(kEntries)) {
            state.SkipWithError("wrong entry count");
        }
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_ReadUtf8List)->Unit(benchmark::kMillisecond);

void BM_ReadCp949List(benchmark::State& state) {
    for (auto _ : state) {
        auto result = zt::readListFile(folder() / "cp949.els");
        benchmark::DoNotOptimize(result.entries.data());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_ReadCp949List)->Unit(benchmark::kMillisecond);

struct NoHost : zt::PlaylistPaneHost {
    void showStatusMessage(const QString&, const QString&) override {}
    void setPlaylistShown(bool) override {}
    bool playlistShown() const override { return true; }
    void playPortalChannel(const QString&, int) override {}
};

void BM_LoadDefaultListIntoPane(benchmark::State& state) {
    zt::NullPlaybackOperations playback;
    NoHost host;
    int listRepeat = 0;
    const int showTips = 0;
    zt::PlaylistPane pane(
        playback, host,
        {.programFolder = folder(), .listRepeat = listRepeat, .showTips = showTips});
    pane.resize(391, 400);
    pane.show();
    for (auto _ : state) {
        pane.loadDefaultList();
        if (pane.model().size() != size_t(kEntries)) {
            state.SkipWithError("wrong entry count");
        }
        QApplication::processEvents();  // the list lays out and paints its rows
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_LoadDefaultListIntoPane)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    writeFixture();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(folder());
    return 0;
}
