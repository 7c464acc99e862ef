// The equalizer presets, "system/quarl.eq" under the program folder. Binary, little-endian:
//   int32 count, int32 selected index, then `count` records of 296 bytes:
//   256 bytes of zero-terminated name, 10 x int32 band positions.
// A band position is the slider position of its band, 0..200: 100 is flat, lower raises the band
// (0 = +12 dB), higher lowers it (200 = -12 dB). Names are written as UTF-8; a name of an older
// file that is not valid UTF-8 is read as CP949.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

inline constexpr size_t kEqBandCount = 10;
inline constexpr int kEqFlatPosition = 100;
inline constexpr int kEqMaxPosition = 200;
using EqBands = std::array<int, kEqBandCount>;  // 60, 170, 310, 600, 1K, 3K, 6K, 12K, 14K, 16K
inline constexpr EqBands kFlatEqBands = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100};

struct EqPreset {
    std::string name;  // UTF-8, at most 255 bytes once written
    EqBands bands = kFlatEqBands;
    bool operator==(const EqPreset&) const = default;
};

struct EqPresetList {
    std::vector<EqPreset> presets;  // never empty once read
    int selected = 0;               // an index into presets
    bool operator==(const EqPresetList&) const = default;
};

class EqPresetFile {
  public:
    static constexpr size_t kNameBytes = 256;
    static constexpr size_t kRecordBytes = kNameBytes + kEqBandCount * 4;  // 296
    static constexpr size_t kHeaderBytes = 8;

    // "system/quarl.eq" under `programFolder`.
    explicit EqPresetFile(const std::filesystem::path& programFolder);

    const std::filesystem::path& path() const { return path_; }

    // The stored list; nullopt when the file is missing or holds no whole record.
    std::optional<EqPresetList> read() const;
    // What opening the equalizer page reads: a missing file is first written with the built-in
    // presets. Nullopt when it still cannot be read.
    std::optional<EqPresetList> load() const;
    // Replaces the file (count, selected index, records in order). False when it cannot be
    // written.
    bool write(const EqPresetList& list) const;
    // Deletes the file and writes the built-in presets again, the first one selected.
    bool restoreBuiltIns() const;
    // The bands of the selected preset; flat when there is no readable file.
    EqBands selectedBands() const;

    // The bytes of a file, and back. Parsing keeps the whole records present (at most `count`),
    // clamps band positions into 0..200 and an out-of-range selection to the first preset.
    static std::optional<EqPresetList> parse(std::string_view bytes);
    static std::string serialize(const EqPresetList& list);

    // The presets the player ships with, "기본" (flat) first.
    static std::span<const EqPreset> builtIns();
    static EqPresetList builtInList();
    // The built-in bands of `name`; nullopt for a name the user made.
    static std::optional<EqBands> builtInBands(std::string_view name);

  private:
    std::filesystem::path path_;
};

}  // namespace zt
