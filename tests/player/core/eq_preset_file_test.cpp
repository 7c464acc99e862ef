// The preset file "system/quarl.eq": its binary layout, the built-in presets written for a missing
// file, old files with CP949 names, damaged files, and what the start-up load takes from it.
#include <string>

#include "platform/text.h"
#include "player/core/eq_preset_file.h"
#include "player/core/settings_store.h"
#include "settings_fixture.h"

namespace zt {
namespace {

using testing::ProgramFolderTest;

// A file in the stored layout: count, index, then records of a raw name and bands.
std::string fileBytes(int count, int selected,
                      const std::vector<std::pair<std::string, EqBands>>& records) {
    // Writes an int as four little-endian bytes, e.g. 18 becomes 12 00 00 00 in hex, as the header
    // check below expects.
    auto put = [](std::string& out, int v) {
        for (int shift = 0; shift < 32; shift += 8) {
            out.push_back(char((uint32_t(v) >> shift) & 0xff));
        }
    };
    std::string out;
    put(out, count);
    put(out, selected);
    for (const auto& [name, bands] : records) {
        // Pads with NULs or cuts to kNameBytes. A name exactly that long is left without a
        // terminator.
        std::string field = name;
        field.resize(EqPresetFile::kNameBytes, '\0');
        out += field;
        for (int b : bands) {
            put(out, b);
        }
    }
    return out;
}

constexpr EqBands kBass = {38, 38, 53, 71, 129, 124, 147, 156, 156, 156};

// read gives nothing for a missing file, while load writes the built-in list and returns it.
TEST_F(ProgramFolderTest, MissingPresetFileIsWrittenWithTheBuiltIns) {
    const EqPresetFile file(folder);
    ASSERT_FALSE(file.read());
    const std::optional<EqPresetList> list = file.load();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->presets.size(), 18u);
    EXPECT_EQ(list->selected, 0);
    EXPECT_EQ(list->presets.front(), (EqPreset{"기본", kFlatEqBands}));
    EXPECT_EQ(list->presets[12], (EqPreset{"저음강조", kBass}));
    EXPECT_EQ(list->presets.back().name, "팝");
    // The layout: 8 header bytes and 296 per record, names in UTF-8.
    const std::string bytes = readFile(file.path());
    // 8 + 18 × 296 = 5336 bytes: a 256-byte name and ten four-byte bands per record.
    ASSERT_EQ(bytes.size(), 8u + 18u * 296u);
    // A count of 18 followed by a selection of 0, each four bytes.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x12\0\0\0\0\0\0\0", 8));
    EXPECT_EQ(bytes.substr(8, 7), "기본" + std::string(1, '\0'));
    // The first band starts right after the 256-byte name field.
    EXPECT_EQ(bytes.substr(8 + 256, 4), std::string("\x64\0\0\0", 4));  // band 60 Hz = 100
}

// The built-ins fill indices 0 to 17, so the two added presets are 18 and 19. Selecting 19 yields
// kBass, which shows that duplicate names are kept as separate records.
TEST_F(ProgramFolderTest, PresetFileKeepsTheSelectionAndItsRecordsInOrder) {
    const EqPresetFile file(folder);
    EqPresetList list = EqPresetFile::builtInList();
    list.presets.push_back({"내 설정", {0, 200, 100, 1, 199, 50, 150, 100, 100, 100}});
    list.presets.push_back({"내 설정", kBass});  // a second preset with the same name
    list.selected = 19;
    ASSERT_TRUE(file.write(list));
    EXPECT_EQ(file.read(), list);
    EXPECT_EQ(file.selectedBands(), kBass);
}

TEST_F(ProgramFolderTest, PresetFileReadsOlderAndDamagedFiles) {
    const std::string cp949 = platform::encodeCp949("클래식");
    ASSERT_NE(cp949, "클래식");
    // Band values below 0 and above 200 are expected to be clamped to those limits.
    EqBands wild = kFlatEqBands;
    wild[0] = -5;
    wild[9] = 900;
    EqBands clamped = kFlatEqBands;
    clamped[0] = 0;
    clamped[9] = 200;
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<EqPresetList> expected;
    } cases[] = {
        {"a name of an older file in CP949", fileBytes(1, 0, {{cp949, kBass}}),
         EqPresetList{{{"클래식", kBass}}, 0}},
        {"a name starting with U+FEFF", fileBytes(1, 0, {{"\xEF\xBB\xBF락", kBass}}),
         EqPresetList{{{"\xEF\xBB\xBF락", kBass}}, 0}},
        {"a selection past the end", fileBytes(2, 7, {{"a", kBass}, {"b", kFlatEqBands}}),
         EqPresetList{{{"a", kBass}, {"b", kFlatEqBands}}, 0}},
        {"a negative selection", fileBytes(1, -1, {{"a", kBass}}), EqPresetList{{{"a", kBass}}, 0}},
        {"bands outside the slider", fileBytes(1, 0, {{"a", wild}}),
         EqPresetList{{{"a", clamped}}, 0}},
        {"a count past the records kept", fileBytes(5, 1, {{"a", kBass}, {"b", kBass}}),
         EqPresetList{{{"a", kBass}, {"b", kBass}}, 1}},
        {"a name without terminator", fileBytes(1, 0, {{std::string(256, 'x'), kBass}}),
         EqPresetList{{{std::string(256, 'x'), kBass}}, 0}},
        {"no records", fileBytes(0, 0, {}), std::nullopt},
        {"a negative count", fileBytes(-3, 0, {{"a", kBass}}), std::nullopt},
        {"a cut record", fileBytes(1, 0, {{"a", kBass}}).substr(0, 8 + 295), std::nullopt},
        {"a cut header", std::string("\x01\0\0", 3), std::nullopt},
    };
    // Each case overwrites the same file before it is read.
    for (const Case& c : cases) {
        writeFile(folder / "system" / "quarl.eq", c.bytes);
        EXPECT_EQ(EqPresetFile(folder).read(), c.expected) << c.what;
    }
    // A damaged file is not replaced by the built-ins: only a missing one is.
    EXPECT_FALSE(EqPresetFile(folder).load());
    EXPECT_EQ(EqPresetFile(folder).selectedBands(), kFlatEqBands);
}

TEST_F(ProgramFolderTest, LongPresetNamesAreCutOnACharacterBoundary) {
    const EqPresetFile file(folder);
    std::string name = "a";
    // The loop stops at 301 bytes, 'a' followed by 100 three-byte characters.
    while (name.size() < 300) {
        name += "가";  // three bytes each: 1 + 3n never lands on 255
    }
    ASSERT_TRUE(file.write({{{name, kBass}}, 0}));
    const std::string stored = file.read()->presets[0].name;
    // At most 255 name bytes fit with a terminator, and 255 falls inside a character, so the cut
    // backs off to 1 + 3 × 84 = 253.
    EXPECT_EQ(stored.size(), 253u);
    EXPECT_EQ(stored, name.substr(0, 253));
}

// restoreBuiltIns overwrites the user's list. builtInBands looks only among the built-ins, so
// "mine" has none.
TEST_F(ProgramFolderTest, RestoringTheBuiltInsReplacesTheFile) {
    const EqPresetFile file(folder);
    ASSERT_TRUE(file.write({{{"mine", kBass}}, 0}));
    ASSERT_TRUE(file.restoreBuiltIns());
    EXPECT_EQ(file.read(), EqPresetFile::builtInList());
    EXPECT_EQ(EqPresetFile::builtInBands("저음강조"), kBass);
    EXPECT_EQ(EqPresetFile::builtInBands("mine"), std::nullopt);
}

// Selection 1 gives kBass. I1 = -300 rises to -256 and I3 = 129 drops to 128, while the other
// picture values are kept.
TEST_F(ProgramFolderTest, StartUpLoadTakesTheSelectedBandsAndPictureValues) {
    ASSERT_TRUE(EqPresetFile(folder).write({{{"기본", kFlatEqBands}, {"bass", kBass}}, 1}));
    writeFile(systemIni(), "[VIDEO]\nI1=-300\nI2=200\nI3=129\nI4=250\nI5=-90\nI6=7\n");
    PlayerSettings s;
    loadPlayerSettings(store(), s);
    EXPECT_EQ(s.equalizerBands, kBass);
    // Hand-edited values are kept inside their sliders' ranges.
    EXPECT_EQ(s.picture, (std::array<int, 6>{-256, 200, 128, 250, -90, 7}));
    // Without the keys, the defaults; without the preset file, flat bands.
    std::filesystem::remove(systemIni());
    std::filesystem::remove(folder / "system" / "quarl.eq");
    PlayerSettings fresh;
    loadPlayerSettings(store(), fresh);
    EXPECT_EQ(fresh.picture, (std::array<int, 6>{0, 128, 64, 100, 0, 0}));
    EXPECT_EQ(fresh.equalizerBands, kFlatEqBands);
    // Start-up loading falls back to flat bands without writing the missing preset file.
    EXPECT_FALSE(std::filesystem::exists(folder / "system" / "quarl.eq"));
}

}  // namespace
}  // namespace zt
