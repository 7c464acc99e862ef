/*
 * Codes one YUV picture per call as an intra H.263 picture through libavcodec and copies the
 * packet into buffer_, which is returned as a span until the next call. The constructor sets the
 * fixed QCIF size, a fixed quantiser and intra-only coding. It sets context_ only once the
 * context, frame and frame buffers are ready, and encode returns empty without it.
 */
#include "engine/media/video/h263_encoder.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

namespace media::video {

H263Encoder::H263Encoder() : buffer_(kMaxPictureBytes) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_H263);
    if (!codec) {
        return;
    }
    AVCodecContext* c = avcodec_alloc_context3(codec);
    if (!c) {
        return;
    }
    c->width = kWidth;
    c->height = kHeight;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    // At the H.263 clock (29.97 Hz) the encoder's temporal reference is the picture's number.
    c->time_base = AVRational{1001, 30000};
    c->framerate = AVRational{30000, 1001};
    c->gop_size = 1;  // intra only
    c->max_b_frames = 0;
    c->thread_count = 1;
    c->flags |= AV_CODEC_FLAG_QSCALE;
    // QSCALE makes the encoder take global_quality (the quantiser scaled to lambda) as a fixed
    // quality, and qmin = qmax pins it to kQuantiser.
    c->global_quality = FF_QP2LAMBDA * kQuantiser;
    c->qmin = c->qmax = kQuantiser;
    if (avcodec_open2(c, codec, nullptr) < 0) {
        avcodec_free_context(&c);
        return;
    }
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!frame_ || !packet_) {
        avcodec_free_context(&c);
        return;
    }
    frame_->format = AV_PIX_FMT_YUV420P;
    frame_->width = kWidth;
    frame_->height = kHeight;
    if (av_frame_get_buffer(frame_, 0) < 0) {
        avcodec_free_context(&c);
        return;
    }
    context_ = c;
}

H263Encoder::~H263Encoder() {
    av_packet_free(&packet_);
    av_frame_free(&frame_);
    avcodec_free_context(&context_);
}

namespace {

void copyPlane(const uint8_t* from, int width, int height, uint8_t* to, int stride) {
    for (int row = 0; row < height; ++row) {
        std::memcpy(to + size_t(row) * stride, from + size_t(row) * width, size_t(width));
    }
}

}  // namespace

std::span<const uint8_t> H263Encoder::encode(const YuvPicture& picture) {
    // make_writable gives the frame fresh buffers if libavcodec still references the old ones, so
    // the copy below never writes into them.
    if (!context_ || av_frame_make_writable(frame_) < 0) {
        return {};
    }
    // The rows are copied one by one because the frame's linesize can be wider than the picture's
    // packed rows.
    copyPlane(picture.y.data(), kWidth, kHeight, frame_->data[0], frame_->linesize[0]);
    copyPlane(picture.cb.data(), kChromaWidth, kChromaHeight, frame_->data[1], frame_->linesize[1]);
    copyPlane(picture.cr.data(), kChromaWidth, kChromaHeight, frame_->data[2], frame_->linesize[2]);
    frame_->pts = encoded_;
    frame_->pict_type = AV_PICTURE_TYPE_I;
    frame_->quality = FF_QP2LAMBDA * kQuantiser;
    if (avcodec_send_frame(context_, frame_) < 0 || avcodec_receive_packet(context_, packet_) < 0) {
        return {};
    }
    // The count goes up once a packet has come out, even one that is then dropped below as too
    // large.
    ++encoded_;
    const size_t size = size_t(packet_->size);
    // buffer_ holds 103755 bytes: 8379 bits per macroblock times 99 macroblocks, rounded up to
    // whole bytes, plus 64.
    if (size > buffer_.size()) {  // outside the syntax's bound: dropped whole, never cut
        av_packet_unref(packet_);
        return {};
    }
    std::copy_n(packet_->data, size, buffer_.begin());
    av_packet_unref(packet_);
    return {buffer_.data(), size};
}

}  // namespace media::video
