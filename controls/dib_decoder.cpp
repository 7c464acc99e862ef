#include "controls/dib_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace skivo {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint16_t kBitmapType = 0x4D42;  // "BM"

// Compression codes of the info header.
enum : uint32_t {
    kBiRgb = 0,
    kBiRle8 = 1,
    kBiRle4 = 2,
    kBiBitFields = 3,
    kBiAlphaBitFields = 6,
};

// Little-endian reads that never leave the span: out-of-range reads yield nullopt.
class ByteReader {
  public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool has(size_t offset, size_t count) const {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    uint8_t u8(size_t offset) const { return bytes_[offset]; }
    uint16_t u16(size_t offset) const { return uint16_t(bytes_[offset] | bytes_[offset + 1] << 8); }
    uint32_t u32(size_t offset) const {
        return uint32_t(bytes_[offset]) | uint32_t(bytes_[offset + 1]) << 8 |
               uint32_t(bytes_[offset + 2]) << 16 | uint32_t(bytes_[offset + 3]) << 24;
    }
    int32_t i32(size_t offset) const { return int32_t(u32(offset)); }
    size_t size() const { return bytes_.size(); }
    const uint8_t* data() const { return bytes_.data(); }

  private:
    std::span<const uint8_t> bytes_;
};

struct Header {
    uint32_t size = 0;  // bytes of the info or core header
    int64_t width = 0;
    int64_t height = 0;  // negative: rows stored top-down
    uint16_t planes = 1;
    uint16_t bitsPerPixel = 0;
    uint32_t compression = kBiRgb;
    uint32_t coloursUsed = 0;
    bool core = false;
    bool os2v2 = false;  // the 16..64-byte header of the other windowing system
    std::array<uint32_t, 3> masks{};
};

// One colour channel of a bit-field pixel: where it lies and how wide it is.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;  // mask >> shift

    explicit Channel(uint32_t m) : mask(m) {
        if (m == 0) {
            return;
        }
        shift = std::countr_zero(m);
        max = m >> shift;
    }
    uint8_t value(uint32_t pixel) const {
        if (max == 0) {
            return 0;
        }
        const uint64_t v = (pixel & mask) >> shift;
        return uint8_t((v * 255 + max / 2) / max);
    }
};

std::optional<Header> readHeader(const ByteReader& in) {
    Header h;
    h.size = in.u32(kFileHeaderSize);
    const size_t at = kFileHeaderSize + 4;
    if (h.size < 12 || h.size > 1024 || !in.has(kFileHeaderSize, h.size)) {
        return std::nullopt;
    }
    if (h.size == 12) {
        h.core = true;
        h.width = in.u16(at);
        h.height = in.u16(at + 2);
        h.planes = in.u16(at + 4);
        h.bitsPerPixel = in.u16(at + 6);
        return h;
    }
    // Known sizes: 16..64 (the other system's second version, 40, 52 and 56 among them),
    // 108, and 124 or more for later versions that only add fields at the end.
    const bool known = (h.size >= 16 && h.size <= 64) || h.size == 108 || h.size >= 124;
    if (!known) {
        return std::nullopt;
    }
    h.width = in.i32(at);
    h.height = in.i32(at + 4);
    h.planes = in.u16(at + 8);
    h.bitsPerPixel = in.u16(at + 10);
    h.os2v2 = h.size != 40 && h.size != 52 && h.size != 56 && h.size < 108;
    if (h.size >= 20) {
        h.compression = in.u32(at + 12);
    }
    if (h.size >= 36) {
        h.coloursUsed = in.u32(at + 28);
    }
    if (h.size >= 52 && !h.os2v2) {
        h.masks = {in.u32(at + 36), in.u32(at + 40), in.u32(at + 44)};
    }
    return h;
}

bool supportedFormat(const Header& h) {
    if (h.planes != 1 || h.width <= 0 || h.height == 0) {
        return false;
    }
    if (h.width > kMaxDibSide || h.height > kMaxDibSide || h.height < -kMaxDibSide) {
        return false;
    }
    const int64_t pixels = h.width * (h.height < 0 ? -h.height : h.height);
    if (pixels > kMaxDibPixels) {
        return false;
    }
    switch (h.bitsPerPixel) {
        case 1:
        case 2:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            return false;
    }
    if (h.os2v2 && h.compression != kBiRgb && h.compression != kBiRle8 &&
        h.compression != kBiRle4) {
        return false;  // 3 and 4 mean Huffman and RLE24 there: not drawn
    }
    switch (h.compression) {
        case kBiRgb:
            return true;
        case kBiRle8:
            return h.bitsPerPixel == 8 && h.height > 0;
        case kBiRle4:
            return h.bitsPerPixel == 4 && h.height > 0;
        case kBiBitFields:
        case kBiAlphaBitFields:
            return h.bitsPerPixel == 16 || h.bitsPerPixel == 32;
        default:
            return false;
    }
}

// Rows of a decoded image in file order are bottom-up unless the height is negative.
int imageRow(const Header& h, int64_t fileRow, int rows) {
    return h.height < 0 ? int(fileRow) : rows - 1 - int(fileRow);
}

QRgb paletteColour(const QList<QRgb>& table, uint32_t index) {
    // An index past the table (a lying file) draws black rather than reading beyond it.
    return index < uint32_t(table.size()) ? table[index] : qRgb(0, 0, 0);
}

void decodeIndexed(const Header& h, const uint8_t* pixels, size_t stride, const QList<QRgb>& table,
                   QImage& image) {
    const int bpp = h.bitsPerPixel;
    const uint32_t valueMask = (1u << bpp) - 1;
    for (int row = 0; row < image.height(); ++row) {
        const uint8_t* src = pixels + size_t(row) * stride;
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(imageRow(h, row, image.height())));
        for (int x = 0; x < image.width(); ++x) {
            const size_t bit = size_t(x) * bpp;
            const int shift = 8 - bpp - int(bit % 8);
            dst[x] = paletteColour(table, (src[bit / 8] >> shift) & valueMask);
        }
    }
}

void decodeDirect(const Header& h, const uint8_t* pixels, size_t stride, QImage& image) {
    const int bytes = h.bitsPerPixel / 8;
    std::array<uint32_t, 3> masks = h.masks;
    const bool fields = h.compression == kBiBitFields || h.compression == kBiAlphaBitFields;
    if (!fields || (masks[0] | masks[1] | masks[2]) == 0) {
        masks = h.bitsPerPixel == 16 ? std::array<uint32_t, 3>{0x7C00, 0x03E0, 0x001F}
                                     : std::array<uint32_t, 3>{0xFF0000, 0x00FF00, 0x0000FF};
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
    for (int row = 0; row < image.height(); ++row) {
        const uint8_t* src = pixels + size_t(row) * stride;
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(imageRow(h, row, image.height())));
        for (int x = 0; x < image.width(); ++x, src += bytes) {
            if (bytes == 3) {
                dst[x] = qRgb(src[2], src[1], src[0]);
                continue;
            }
            uint32_t v = src[0] | uint32_t(src[1]) << 8;
            if (bytes == 4) {
                v |= uint32_t(src[2]) << 16 | uint32_t(src[3]) << 24;
            }
            dst[x] = qRgb(red.value(v), green.value(v), blue.value(v));
        }
    }
}

// Run-length coded 4- or 8-bit pixels. Pixels the runs never reach keep colour 0; runs that
// leave the image are clipped; data that ends early ends the picture.
void decodeRle(const Header& h, std::span<const uint8_t> data, const QList<QRgb>& table,
               QImage& image) {
    const bool four = h.compression == kBiRle4;
    const int width = image.width();
    const int rows = image.height();
    std::vector<uint8_t> indexes(size_t(width) * rows, 0);
    int x = 0;
    int y = 0;  // file row, bottom first
    // x stops at the width: pixels past the row end are dropped, and the counter cannot
    // overflow however long the data runs without an end of line.
    auto put = [&](uint8_t index) {
        if (x < width) {
            indexes[size_t(y) * width + x] = index;
            ++x;
        }
    };
    size_t pos = 0;
    while (pos + 1 < data.size() && y < rows) {
        const uint8_t count = data[pos];
        const uint8_t value = data[pos + 1];
        pos += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i) {
                put(four ? uint8_t((i % 2 == 0) ? value >> 4 : value & 0x0F) : value);
            }
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of bitmap
            break;
        } else if (value == 2) {  // delta
            if (pos + 1 >= data.size()) {
                break;
            }
            x = std::min(x + data[pos], width);
            y += data[pos + 1];
            pos += 2;
        } else {  // absolute run of `value` pixels, padded to a 16-bit boundary
            const size_t bytes = four ? (size_t(value) + 1) / 2 : value;
            if (bytes > data.size() - pos) {
                break;
            }
            for (int i = 0; i < value; ++i) {
                const uint8_t b = data[pos + (four ? size_t(i) / 2 : size_t(i))];
                put(four ? uint8_t((i % 2 == 0) ? b >> 4 : b & 0x0F) : b);
            }
            pos += (bytes + 1) & ~size_t(1);
        }
    }
    for (int row = 0; row < rows; ++row) {
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(rows - 1 - row));
        for (int col = 0; col < width; ++col) {
            dst[col] = paletteColour(table, indexes[size_t(row) * width + col]);
        }
    }
}

}  // namespace

std::optional<DecodedDib> decodeDibFile(std::span<const uint8_t> file) {
    const ByteReader in(file);
    if (!in.has(0, kFileHeaderSize + 4) || in.u16(0) != kBitmapType) {
        return std::nullopt;
    }
    const auto header = readHeader(in);
    if (!header || !supportedFormat(*header)) {
        return std::nullopt;
    }
    const Header& h = *header;

    // Bit-field masks of a 40-byte header follow it (three, or four with alpha).
    size_t tableStart = kFileHeaderSize + h.size;
    Header fields = h;
    if (!h.os2v2 && h.size < 52 &&
        (h.compression == kBiBitFields || h.compression == kBiAlphaBitFields)) {
        const size_t maskBytes = h.compression == kBiAlphaBitFields ? 16 : 12;
        if (!in.has(tableStart, maskBytes)) {
            return std::nullopt;
        }
        fields.masks = {in.u32(tableStart), in.u32(tableStart + 4), in.u32(tableStart + 8)};
        tableStart += maskBytes;
    }

    // The colour table: colours-used entries, or the full table of an indexed format.
    const size_t entrySize = h.core ? 3 : 4;
    uint64_t entries = h.coloursUsed;
    if (entries == 0 && h.bitsPerPixel <= 8) {
        entries = 1u << h.bitsPerPixel;
    }
    if (entries > 65536) {
        return std::nullopt;
    }
    // The pixel offset of the file header wins when it lies after the headers; a table that
    // runs into the pixels is cut there (older writers store short tables).
    const uint32_t offBits = in.u32(10);
    size_t pixelStart = tableStart + entries * entrySize;
    if (offBits >= tableStart) {
        if (offBits > in.size()) {
            return std::nullopt;
        }
        pixelStart = offBits;
        entries = std::min<uint64_t>(entries, (pixelStart - tableStart) / entrySize);
    }
    if (!in.has(tableStart, entries * entrySize) || pixelStart > in.size()) {
        return std::nullopt;
    }

    DecodedDib out;
    out.width = int32_t(h.width);
    out.height = int32_t(h.height < 0 ? -h.height : h.height);
    out.bitsPerPixel = h.bitsPerPixel;
    out.coreHeader = h.core;
    out.colourTable.reserve(qsizetype(entries));
    for (uint64_t i = 0; i < entries; ++i) {
        const size_t at = tableStart + i * entrySize;
        out.colourTable.append(qRgb(in.u8(at + 2), in.u8(at + 1), in.u8(at)));
    }
    out.image = QImage(out.width, out.height, QImage::Format_RGB32);
    if (out.image.isNull()) {
        return std::nullopt;
    }

    const std::span<const uint8_t> data = file.subspan(pixelStart);
    if (h.compression == kBiRle4 || h.compression == kBiRle8) {
        decodeRle(h, data, out.colourTable, out.image);
        return out;
    }
    const uint64_t stride = ((uint64_t(h.width) * h.bitsPerPixel + 31) / 32) * 4;
    if (stride * uint64_t(out.height) > data.size()) {
        return std::nullopt;  // truncated pixels
    }
    if (h.bitsPerPixel <= 8) {
        decodeIndexed(h, data.data(), stride, out.colourTable, out.image);
    } else {
        decodeDirect(fields, data.data(), stride, out.image);
    }
    return out;
}

}  // namespace skivo
