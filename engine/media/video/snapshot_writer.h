// Snapshots of a QCIF picture as BMP files named
// "<folder>/cap_YYYYMMDD_hhmmss_<counter>.bmp" after the local time, the counter counting up
// from 0 with every name given. The file holds the 14-byte file header, the 40-byte info header
// of the picture (176 x 144, 24 bits, bottom-up rows, image size 76 032) and the pixels.
//
// The picture's bytes are red, green, blue; a BMP's are blue, green, red, so each pixel is
// swapped on the way out and the file shows the right colours in any viewer.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>

namespace media::video {

class SnapshotWriter {
  public:
    static constexpr size_t kHeaderBytes = 54;

    explicit SnapshotWriter(std::string folder = {});  // empty: "."

    void setFolder(const std::string& folder);
    const std::string& folder() const { return folder_; }
    int counter() const { return counter_; }

    // The name for `localTime` and the current counter; the counter then counts up.
    std::string takeName(const std::tm& localTime);
    // Writes `picture` (kPictureBytes) under the next name, replacing any old file. The path
    // written, or empty when the file cannot be created (the name is used up all the same).
    std::string write(const uint8_t* picture, const std::tm& localTime);
    std::string writeNow(const uint8_t* picture);

    static std::array<uint8_t, kHeaderBytes> header();

  private:
    std::string folder_;
    int counter_ = 0;
};

}  // namespace media::video
