// The H.263 decoder of received pictures (libavcodec), writing the QCIF picture through the
// colour tables into the decoded-picture buffer. Setting it up creates its log file
// ("decoder.log" in the current folder unless told otherwise); a picture that cannot be decoded
// or does not fit the buffer writes a line there and gives no picture.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/media/video/colour_tables.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace media::video {

class H263Decoder {
  public:
    static constexpr size_t kBufferBytes = 80000;

    explicit H263Decoder(const std::string& logPath = "decoder.log");
    ~H263Decoder();
    H263Decoder(const H263Decoder&) = delete;
    H263Decoder& operator=(const H263Decoder&) = delete;

    bool ok() const { return context_ != nullptr; }
    // The decoded QCIF picture (kPictureBytes, valid until the next call), or null.
    const uint8_t* decode(const uint8_t* payload, size_t size);

  private:
    void log(const char* line);

    ColourTables tables_;
    AVCodecContext* context_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    std::vector<uint8_t> input_;    // the payload with libavcodec's zeroed padding after it
    std::vector<uint8_t> picture_;  // kBufferBytes
    std::ofstream log_;
};

}  // namespace media::video
