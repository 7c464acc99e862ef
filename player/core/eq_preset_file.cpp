/*
 * Reads and writes the equaliser presets as one binary file under the program folder's system
 * directory. The file starts with a header whose first two little-endian 32-bit fields are the
 * count and the selected index. Fixed-size records follow, each a NUL-padded name field and then
 * one 32-bit position per band. parse and serialize are the pure conversions; read and write add
 * the file access. load first writes the built-in list when no file exists, and builtIns,
 * builtInList and builtInBands all come from one constant table.
 */
#include "player/core/eq_preset_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/text.h"

namespace zt {

namespace {

struct BuiltIn {
    // builtInBands compares this byte for byte.
    std::string_view name;  // UTF-8
    EqBands bands;
};

// clang-format off
constexpr BuiltIn kBuiltIns[] = {
    //               60   170  310  600  1K   3K   6K   12K  14K  16K
    {"기본",        {100, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
    {"클래식",      {100, 100, 100, 100, 100, 100, 138, 138, 138, 153}},
    {"소프트락",    { 76,  76,  91, 109, 121, 135, 124, 100,  76,  59}},
    {"소프트",      {118,  94, 112, 126, 121,  97,  74,  56,  47,  41}},
    {"스카",        {109, 129, 121, 106,  85,  65,  53,  60,  50,  50}},
    {"락",          { 53,  76, 126, 144, 124,  85,  58,  45,  45,  45}},
    {"레게",        {100, 100, 115, 144, 100,  68,  68, 100, 100, 100}},
    {"라이브",      {121, 100,  76,  65,  62,  62,  76,  88,  91,  94}},
    {"넓은홀",      { 44,  47,  74,  76, 100, 138, 138, 138, 100, 100}},
    {"소형스피커",  {100,  62,  88, 141, 121, 100,  74,  50,  38,  32}},
    {"고음강조",    {153, 153, 153, 126,  91,  62,  31,  27,  26,  26}},
    {"고음&저음",   { 50,  53, 100, 150, 129, 100,  76,  50,  41,  41}},
    {"저음강조",    { 38,  38,  53,  71, 129, 124, 147, 156, 156, 156}},
    {"댄스",        { 47,  59,  79, 100, 100, 141, 144, 144, 100, 100}},
    {"클럽",        {100, 100,  85,  68,  65,  68,  82, 100, 100, 100}},
    {"파티",        { 65,  47, 100, 100, 100, 100, 100, 100,  68,  68}},
    {"테크노",      { 53,  59,  94, 135, 121, 100,  71,  47,  47,  44}},
    {"팝",          {115,  82,  68,  68,  76, 103, 126, 124, 115, 109}},
};
// clang-format on

int32_t readInt32(const char* at) {
    // Bytes are taken unsigned and assembled low first, so the result does not depend on host byte
    // order or char signedness. For example, 01 00 00 00 gives 1 and FF FF FF FF gives -1.
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                   uint32_t(b[3]) << 24);
}

void appendInt32(std::string& out, int32_t value) {
    const auto v = uint32_t(value);
    // Mirrors readInt32 by writing the low byte first, so 1 becomes 01 00 00 00.
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(char((v >> shift) & 0xff));
    }
}

// The name field up to its terminator (the whole field when it has none).
std::string readName(const char* field) {
    // The search is bounded by kNameBytes, so an unterminated name never runs into the band
    // values.
    const auto* end = static_cast<const char*>(std::memchr(field, 0, EqPresetFile::kNameBytes));
    const std::string_view bytes(field, end ? size_t(end - field) : EqPresetFile::kNameBytes);
    // Valid UTF-8 as it stands (a name is no document: a leading U+FEFF is part of it),
    // otherwise the legacy Korean encoding.
    return platform::isValidUtf8(bytes) ? std::string(bytes) : platform::decodeText(bytes);
}

}  // namespace

EqPresetFile::EqPresetFile(const std::filesystem::path& programFolder)
    : path_(programFolder / "system" / "quarl.eq") {}

std::optional<EqPresetList> EqPresetFile::parse(std::string_view bytes) {
    if (bytes.size() < kHeaderBytes) {
        // Anything shorter than the header is rejected outright.
        return std::nullopt;
    }
    const int32_t count = readInt32(bytes.data());
    const int32_t selected = readInt32(bytes.data() + 4);
    // Only complete records count, so a trailing partial record is ignored.
    const size_t whole = (bytes.size() - kHeaderBytes) / kRecordBytes;
    // The stored count is capped by the records present. A count of 20 with 18 whole records keeps
    // 18, and a zero or negative count keeps none, which returns nullopt.
    const size_t kept = count > 0 ? std::min(size_t(count), whole) : 0;
    if (kept == 0) {
        return std::nullopt;
    }
    EqPresetList list;
    list.presets.reserve(kept);
    for (size_t i = 0; i < kept; ++i) {
        const char* record = bytes.data() + kHeaderBytes + i * kRecordBytes;
        EqPreset preset;
        preset.name = readName(record);
        for (size_t band = 0; band < kEqBandCount; ++band) {
            const int32_t position = readInt32(record + kNameBytes + band * 4);
            // Out-of-range band positions are clamped to 0..kEqMaxPosition, not rejected.
            preset.bands[band] = std::clamp<int32_t>(position, 0, kEqMaxPosition);
        }
        list.presets.push_back(std::move(preset));
    }
    // An out-of-range selection falls back to 0, so presets[selected] always exists in a returned
    // list; selectedBands relies on that.
    list.selected = selected >= 0 && size_t(selected) < kept ? int(selected) : 0;
    return list;
}

std::string EqPresetFile::serialize(const EqPresetList& list) {
    std::string out;
    out.reserve(kHeaderBytes + list.presets.size() * kRecordBytes);
    appendInt32(out, int32_t(list.presets.size()));
    appendInt32(out, list.selected);
    for (const EqPreset& preset : list.presets) {
        // At most 255 bytes, cut on a character boundary, so the terminator always fits.
        const std::string_view name = platform::truncateUtf8(preset.name, kNameBytes - 1);
        out.append(name);
        // The zero padding gives every record the same width parse steps by.
        out.append(kNameBytes - name.size(), '\0');
        for (int position : preset.bands) {
            appendInt32(out, position);
        }
    }
    return out;
}

std::optional<EqPresetList> EqPresetFile::read() const {
    std::ifstream in(path_, std::ios::binary);
    // A missing or unopenable file reads as nullopt, just as malformed bytes do.
    if (!in) {
        return std::nullopt;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return parse(bytes);
}

std::optional<EqPresetList> EqPresetFile::load() const {
    std::error_code ec;
    // With error_code, exists does not throw; an error counts as absent, so the built-ins get
    // written. load then returns what read finds, so a failed write shows up as nullopt.
    if (!std::filesystem::exists(path_, ec)) {
        write(builtInList());
    }
    return read();
}

bool EqPresetFile::write(const EqPresetList& list) const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    const std::string bytes = serialize(list);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // A failed open or write leaves the stream failed through flush, so this returns false.
    return bool(out.flush());
}

bool EqPresetFile::restoreBuiltIns() const {
    std::error_code ec;
    // The removal's error is ignored, since a missing file is fine here and write truncates in any
    // case.
    std::filesystem::remove(path_, ec);
    return write(builtInList());
}

EqBands EqPresetFile::selectedBands() const {
    const std::optional<EqPresetList> list = read();
    // Without a readable list the flat bands are used.
    return list ? list->presets[size_t(list->selected)].bands : kFlatEqBands;
}

std::span<const EqPreset> EqPresetFile::builtIns() {
    // Built once on the first call, so the returned span stays valid.
    static const std::vector<EqPreset> presets = [] {
        std::vector<EqPreset> all;
        for (const BuiltIn& b : kBuiltIns) {
            all.push_back({std::string(b.name), b.bands});
        }
        return all;
    }();
    return presets;
}

EqPresetList EqPresetFile::builtInList() {
    const std::span<const EqPreset> all = builtIns();
    // The selection is the first built-in.
    return {{all.begin(), all.end()}, 0};
}

std::optional<EqBands> EqPresetFile::builtInBands(std::string_view name) {
    for (const BuiltIn& b : kBuiltIns) {
        // An exact UTF-8 byte match; the first match wins, and an unknown name returns nullopt.
        if (b.name == name) {
            return b.bands;
        }
    }
    return std::nullopt;
}

}  // namespace zt
