/*
 * Decodes one H.263 payload per call through libavcodec and, when the result is a QCIF YUV 4:2:0
 * picture, converts it with the colour tables into picture_, which is returned until the next
 * call. The constructor sets context_ only once the codec, frame and packet are all ready, so ok()
 * and every decode depend on it; each failed decode writes one log line.
 */
#include "engine/media/video/h263_decoder.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

namespace media::video {

H263Decoder::H263Decoder(const std::string& logPath)
    : picture_(kBufferBytes), log_(logPath, std::ios::out | std::ios::trunc) {
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H263);
    if (!codec) {
        return;
    }
    AVCodecContext* c = avcodec_alloc_context3(codec);
    if (!c) {
        return;
    }
    c->thread_count = 1;
    c->flags |= AV_CODEC_FLAG_LOW_DELAY;
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!frame_ || !packet_ || avcodec_open2(c, codec, nullptr) < 0) {
        avcodec_free_context(&c);
        return;
    }
    context_ = c;
}

H263Decoder::~H263Decoder() {
    av_packet_free(&packet_);
    av_frame_free(&frame_);
    avcodec_free_context(&context_);
}

void H263Decoder::log(const char* line) {
    if (log_) {
        log_ << line << '\n' << std::flush;
    }
}

const uint8_t* H263Decoder::decode(const uint8_t* payload, size_t size) {
    // The bound keeps size plus the padding within an int, since the packet's size field is an
    // int.
    if (!context_ || size == 0 || size > size_t(INT32_MAX) - AV_INPUT_BUFFER_PADDING_SIZE) {
        log("decompression failed...");
        return nullptr;
    }
    input_.assign(payload, payload + size);
    // libavcodec may read past the end of the data, so the padding bytes after the payload are
    // zeroed.
    input_.resize(size + AV_INPUT_BUFFER_PADDING_SIZE, 0);
    packet_->data = input_.data();
    packet_->size = int(size);
    const int sent = avcodec_send_packet(context_, packet_);
    av_packet_unref(packet_);
    if (sent < 0 || avcodec_receive_frame(context_, frame_) < 0) {
        log("decompression failed...");
        return nullptr;
    }
    const bool qcif = frame_->width == kWidth && frame_->height == kHeight &&
                      frame_->format == AV_PIX_FMT_YUV420P;
    if (!qcif) {
        // A 352 x 288 frame needs 352 * 288 * 3 = 304128 bytes, more than the 80000 of picture_,
        // so it logs the buffer message. A QCIF frame in another pixel format fits (76032 bytes),
        // so it logs the failure message.
        const bool fits = size_t(frame_->width) * size_t(frame_->height) * 3 <= picture_.size();
        log(fits ? "decompression failed..." : "Output buffer is not sufficient");
        av_frame_unref(frame_);
        return nullptr;
    }
    tables_.toRgb(frame_->data[0], frame_->linesize[0], frame_->data[1], frame_->linesize[1],
                  frame_->data[2], frame_->linesize[2], picture_.data());
    av_frame_unref(frame_);
    return picture_.data();
}

}  // namespace media::video
