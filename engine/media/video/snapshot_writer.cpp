/*
 * Builds BMP files from a QCIF picture. takeName makes the path from the local time and a counter,
 * and header lays out the 54 header bytes little-endian. write swaps each pixel to blue, green,
 * red, then writes the header followed by the pixels.
 */
#include "engine/media/video/snapshot_writer.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/media/video/qcif.h"

namespace media::video {

namespace {

// BMP fields are little-endian: put32(at, 76086) writes 36 29 01 00.
void put16(uint8_t* at, uint16_t value) {
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

void put32(uint8_t* at, uint32_t value) {
    put16(at, uint16_t(value));
    put16(at + 2, uint16_t(value >> 16));
}

}  // namespace

SnapshotWriter::SnapshotWriter(std::string folder) {
    setFolder(folder);
}

void SnapshotWriter::setFolder(const std::string& folder) {
    folder_ = folder.empty() ? std::string(".") : folder;
}

std::string SnapshotWriter::takeName(const std::tm& t) {
    char name[96];
    std::snprintf(name, sizeof name, "/cap_%04d%02d%02d_%02d%02d%02d_%d.bmp", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, counter_++);
    return folder_ + name;
}

std::array<uint8_t, SnapshotWriter::kHeaderBytes> SnapshotWriter::header() {
    std::array<uint8_t, kHeaderBytes> h{};
    h[0] = 'B';
    h[1] = 'M';
    put32(&h[2], uint32_t(kPictureBytes + kHeaderBytes));
    // The pixels start right after both headers, at offset 54. The compression field at info + 16
    // stays 0 from the zeroed array, which means uncompressed.
    put32(&h[10], kHeaderBytes);
    uint8_t* info = &h[14];
    put32(info, 40);
    put32(info + 4, kWidth);
    put32(info + 8, kHeight);  // positive: rows bottom-up, as the picture holds them
    put16(info + 12, 1);
    put16(info + 14, 24);
    put32(info + 20, uint32_t(kPictureBytes));
    return h;
}

std::string SnapshotWriter::write(const uint8_t* picture, const std::tm& localTime) {
    const std::string path = takeName(localTime);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                         &std::fclose);
    if (!file) {
        return {};
    }
    // No row padding is needed, because a row is 176 * 3 = 528 bytes, already a multiple of 4.
    std::vector<uint8_t> bytes(kPictureBytes);
    for (size_t i = 0; i < kPictureBytes; i += 3) {
        bytes[i] = picture[i + 2];
        bytes[i + 1] = picture[i + 1];
        bytes[i + 2] = picture[i];
    }
    const auto h = header();
    // The path is returned only when both writes were complete; unique_ptr closes the file on
    // every return.
    const bool whole = std::fwrite(h.data(), 1, h.size(), file.get()) == h.size() &&
                       std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    return whole ? path : std::string();
}

std::string SnapshotWriter::writeNow(const uint8_t* picture) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return write(picture, local);
}

}  // namespace media::video
