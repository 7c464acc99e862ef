// Baseline H.263 through libavcodec: QCIF, no optional modes, no GOB headers, every picture
// intra at the fixed quantiser 8 (no rate control). The picture header's temporal reference is
// the count of pictures encoded so far, modulo 256.
//
// A coded picture is never cut: the output buffer holds the largest intra QCIF picture the
// syntax allows (every coefficient of every block escape-coded).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/media/video/colour_tables.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace media::video {

class H263Encoder {
  public:
    // Bits of one intra macroblock at most: MCBPC (9) and CBPY (6), then six blocks each with an
    // 8-bit DC and 63 escape-coded coefficients (7 + 1 + 6 + 8 bits). 99 macroblocks, a picture
    // header and its stuffing.
    static constexpr size_t kMaxMacroblockBits = 9 + 6 + 6 * (8 + 63 * 22);
    static constexpr size_t kMaxPictureBytes = (99 * kMaxMacroblockBits + 7) / 8 + 64;
    static constexpr int kQuantiser = 8;

    H263Encoder();
    ~H263Encoder();
    H263Encoder(const H263Encoder&) = delete;
    H263Encoder& operator=(const H263Encoder&) = delete;

    bool ok() const { return context_ != nullptr; }
    // The coded picture, valid until the next call; empty when the coder fails.
    std::span<const uint8_t> encode(const YuvPicture& picture);
    int picturesEncoded() const { return encoded_; }

  private:
    AVCodecContext* context_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    std::vector<uint8_t> buffer_;  // kMaxPictureBytes
    int encoded_ = 0;              // pictures encoded so far; the next temporal reference
};

}  // namespace media::video
