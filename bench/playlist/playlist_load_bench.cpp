// Loading long lists: 100,000 entries read from a list file (UTF-8 and CP949), and the default
// list loaded into the pane (presence check of every file and the list rows). The target is
// well under a second for the whole pane load.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <QApplication>

#include <filesystem>
#include <fstream>

#include "platform/text.h"
#include "player/playback/playback_operations.h"
#include "player/core/player_settings.h"
#include "player/core/settings_store.h"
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

struct NoPlayback : zt::PlaybackOperations {
    bool openMedia(const QString&) override { return true; }
    void play() override {}
    void pause() override {}
    void stopPlayback(zt::StopReason) override {}
    void seekBy(int) override {}
    void seekTo(int) override {}
    void changeVolume(int) override {}
    void toggleMute() override {}
    void toggleCaptions() override {}
    void shiftCaptions(int) override {}
    void resetCaptionShift() override {}
    void markRepeatStart() override {}
    void markRepeatEnd() override {}
    void toggleRepeat() override {}
    void sizeToNative() override {}
    void toggleStretch() override {}
    void tick() override {}
    bool isLoaded() const override { return false; }
    bool isPlaying() const override { return false; }
    bool isMuted() const override { return false; }
    bool captionsShown() const override { return false; }
    bool repeatOn() const override { return false; }
    bool stretched() const override { return false; }
    int volume() const override { return 0; }
};

struct NoHost : zt::PlaylistPaneHost {
    void showStatusMessage(const QString&, const QString&) override {}
    void setPlaylistShown(bool) override {}
    bool playlistShown() const override { return true; }
    void playPortalChannel(const QString&) override {}
};

void BM_LoadDefaultListIntoPane(benchmark::State& state) {
    NoPlayback playback;
    NoHost host;
    zt::PlayerSettings settings;
    const zt::SettingsStore store(folder());
    zt::PlaylistPane pane(playback, host, settings, store);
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
