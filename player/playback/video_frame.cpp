#include "player/playback/video_frame.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

namespace zt {

namespace {

int swsMatrix(GstVideoColorMatrix matrix) {
    switch (matrix) {
        case GST_VIDEO_COLOR_MATRIX_BT709:
            return SWS_CS_ITU709;
        case GST_VIDEO_COLOR_MATRIX_BT2020:
            return SWS_CS_BT2020;
        case GST_VIDEO_COLOR_MATRIX_SMPTE240M:
            return SWS_CS_SMPTE240M;
        case GST_VIDEO_COLOR_MATRIX_FCC:
            return SWS_CS_FCC;
        default:  // BT.601 and unknown
            return SWS_CS_ITU601;
    }
}

// One converter per thread (the pane's and each streaming thread's), rebuilt only when the
// picture's format, size, matrix or range or the adjustment changes.
class Converter {
  public:
    Converter() = default;
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() { sws_freeContext(context_); }

    SwsContext* get(AVPixelFormat format, QSize from, QSize to, int matrix, bool fullRange,
                    const ColourAdjust& adjust) {
        const Key key{format, from, to, matrix, fullRange, adjust};
        if (context_ && key == key_) {
            return context_;
        }
        // A new context each time: changing the details of one that has converted pictures
        // leaves its last rows drawn with the old tables (libswscale 5.1), and a context rebuilt
        // for a new size starts from default details anyway.
        sws_freeContext(context_);
        key_ = key;
        context_ = sws_getContext(from.width(), from.height(), format, to.width(), to.height(),
                                  AV_PIX_FMT_BGRA, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
        if (context_) {
            setDetails(context_, matrix, fullRange, adjust);
        }
        return context_;
    }

  private:
    struct Key {
        AVPixelFormat format = AV_PIX_FMT_NONE;
        QSize from;
        QSize to;
        int matrix = -1;
        bool fullRange = false;
        ColourAdjust adjust;
        bool operator==(const Key&) const = default;
    };

    SwsContext* context_ = nullptr;
    Key key_;

    // The matrix and range of the source and the adjustment, in the converter's 16.16 terms: its
    // brightness is luma levels x 256 added before the contrast gain, its saturation a chroma
    // gain on top of the contrast's.
    static void setDetails(SwsContext* context, int matrix, bool fullRange,
                           const ColourAdjust& adjust) {
        const bool adjusting = !adjust.isNeutral() && adjust.fitsScaler();
        const double contrast = adjusting ? adjust.contrast : 1.0;
        const int brightness = adjusting ? int(std::lround(adjust.lumaOffset(fullRange) * 256)) : 0;
        const int saturation =
            adjusting ? int(std::lround(adjust.saturation / contrast * 65536)) : 1 << 16;
        sws_setColorspaceDetails(context, sws_getCoefficients(matrix), fullRange ? 1 : 0,
                                 sws_getCoefficients(SWS_CS_DEFAULT), 1, brightness,
                                 int(std::lround(contrast * 65536)), saturation);
    }
};

thread_local Converter converter;

// The planes of one picture mapped through PlaneTables, for what the scaler cannot do itself.
// One per thread, as the converter; the tables are rebuilt when the adjustment changes.
class MappedPlanes {
  public:
    // Maps the picture's planes in `planes`/`strides` (the scaler's layout for `format`) and
    // points them at the mapped copies; planes the tables leave alone stay where they are.
    void map(const GstVideoFrame& frame, AVPixelFormat format, const ColourAdjust& adjust,
             const uint8_t* planes[4], int strides[4]) {
        if (!tables_ || !(tables_->adjust() == adjust)) {
            tables_.emplace(adjust);
        }
        const int width = GST_VIDEO_FRAME_WIDTH(&frame);
        const int height = GST_VIDEO_FRAME_HEIGHT(&frame);
        if (tables_->changesLuma()) {
            luma_.resize(size_t(width) * size_t(height));
            tables_->mapLuma(planes[0], strides[0], luma_.data(), width, width, height);
            planes[0] = luma_.data();
            strides[0] = width;
        }
        if (!tables_->changesChroma()) {
            return;
        }
        const int chromaWidth = GST_VIDEO_FRAME_COMP_WIDTH(&frame, 1);
        const int chromaHeight = GST_VIDEO_FRAME_COMP_HEIGHT(&frame, 1);
        if (format == AV_PIX_FMT_NV12 || format == AV_PIX_FMT_NV21) {
            const int stride = 2 * chromaWidth;
            chroma_.resize(size_t(stride) * size_t(chromaHeight));
            tables_->mapInterleavedChroma(planes[1], strides[1], format == AV_PIX_FMT_NV21,
                                          chroma_.data(), stride, chromaWidth, chromaHeight);
            planes[1] = chroma_.data();
            strides[1] = stride;
            return;
        }
        const size_t planeSize = size_t(chromaWidth) * size_t(chromaHeight);
        chroma_.resize(2 * planeSize);
        tables_->mapChroma(planes[1], strides[1], planes[2], strides[2], chroma_.data(),
                           chroma_.data() + planeSize, chromaWidth, chromaWidth, chromaHeight);
        planes[1] = chroma_.data();
        planes[2] = chroma_.data() + planeSize;
        strides[1] = strides[2] = chromaWidth;
    }

  private:
    std::optional<PlaneTables> tables_;
    std::vector<uint8_t> luma_;
    std::vector<uint8_t> chroma_;
};

thread_local MappedPlanes mappedPlanes;

// Scaling to an even width (and every scaled picture is written even, see evenSizes), libswscale
// 5.1 draws the last two rows with its plain C output, whose tables go wrong once contrast or
// brightness are set (colours far off). Those two rows repeat the row above them instead: on a
// scaled picture the difference is a sliver at its bottom edge.
void repeatAboveLastRows(uchar* dst, qsizetype dstStride, QSize target) {
    constexpr int kBadRows = 2;
    if (target.width() % 2 != 0 || target.height() <= kBadRows) {
        return;
    }
    const uchar* above = dst + (target.height() - kBadRows - 1) * dstStride;
    for (int row = target.height() - kBadRows; row < target.height(); ++row) {
        std::memcpy(dst + row * dstStride, above, size_t(target.width()) * 4);
    }
}

// The scaler writes any picture of an odd width or height through its full-chroma output, three
// to five times the cost of an even one (a 640x360 picture into 607x341: 1.4 ms, into 606x340:
// 0.35 ms). It is given the even picture inside `target`; the column and row left over repeat
// their neighbours. A picture at its own size keeps its own size: its odd edge is cut the same.
struct EvenSizes {
    QSize from;     // what the scaler reads
    QSize written;  // what it writes, at the top left of the target
};

EvenSizes evenSizes(QSize from, QSize target) {
    const QSize even(target.width() & ~1, target.height() & ~1);
    if (even == target || even.isEmpty()) {
        return {from, target};
    }
    return {from == target ? even : from, even};
}

// libswscale's vector code writes whole blocks of pixels: at a picture's own size up to 14 past
// the end of each row (none for widths that are multiples of 16), scaled up to 6 (none for
// multiples of 8). Beside a picture in a window's buffer those are the window's own pixels, and
// after the last row of a buffer made to measure they are past its end. Where the caller's buffer
// goes on after every row, what lies there is kept aside and put back; otherwise the picture is
// written into a buffer of the thread's own, with room for them, and copied out row by row.
constexpr int kPastRowBytes = 16 * 4;

bool writesPastRows(QSize from, QSize written) {
    const int block = from == written ? 16 : 8;
    return written.width() % block != 0;
}

class Scratch {
  public:
    uchar* rows(QSize size) {
        stride_ = size.width() * 4 + kPastRowBytes;
        bytes_.resize(size_t(stride_) * size_t(size.height()));
        return bytes_.data();
    }
    int stride() const { return stride_; }

    // What lies after each of `rows` rows of `dst`, kept until put back.
    void keepAfterRows(const uchar* dst, qsizetype dstStride, QSize written) {
        kept_.resize(size_t(kPastRowBytes) * size_t(written.height()));
        for (int y = 0; y < written.height(); ++y) {
            std::memcpy(kept_.data() + size_t(y) * kPastRowBytes,
                        dst + y * dstStride + written.width() * 4, kPastRowBytes);
        }
    }
    void putBackAfterRows(uchar* dst, qsizetype dstStride, QSize written) const {
        for (int y = 0; y < written.height(); ++y) {
            std::memcpy(dst + y * dstStride + written.width() * 4,
                        kept_.data() + size_t(y) * kPastRowBytes, kPastRowBytes);
        }
    }

  private:
    std::vector<uchar> bytes_;
    std::vector<uchar> kept_;
    int stride_ = 0;
};

thread_local Scratch scratch;

void repeatLastColumnAndRow(uchar* dst, qsizetype dstStride, QSize written, QSize target) {
    if (target.width() > written.width()) {
        for (int y = 0; y < written.height(); ++y) {
            auto* row = reinterpret_cast<quint32*>(dst + y * dstStride);
            row[written.width()] = row[written.width() - 1];
        }
    }
    if (target.height() > written.height()) {
        std::memcpy(dst + written.height() * dstStride, dst + (written.height() - 1) * dstStride,
                    size_t(target.width()) * 4);
    }
}

}  // namespace

GstRef<GstCaps> rawVideoCaps(const char* formats) {
    const std::string description = std::string("video/x-raw, format=(string)") + formats;
    return GstRef<GstCaps>(gst_caps_from_string(description.c_str()));
}

bool convertFrameToRgb32(const GstVideoFrame& frame, uchar* dst, qsizetype dstStride, QSize target,
                         const ColourAdjust& adjust, qsizetype spareAfterRows) {
    const QSize size(GST_VIDEO_FRAME_WIDTH(&frame), GST_VIDEO_FRAME_HEIGHT(&frame));
    if (target.isEmpty()) {
        target = size;
    }
    AVPixelFormat format = AV_PIX_FMT_NONE;
    const uint8_t* planes[4] = {};
    int strides[4] = {};
    auto component = [&](int index, int component) {
        planes[index] = static_cast<const uint8_t*>(GST_VIDEO_FRAME_COMP_DATA(&frame, component));
        strides[index] = GST_VIDEO_FRAME_COMP_STRIDE(&frame, component);
    };
    switch (GST_VIDEO_FRAME_FORMAT(&frame)) {
        case GST_VIDEO_FORMAT_I420:
        case GST_VIDEO_FORMAT_YV12:  // the same planes in another order
            format = AV_PIX_FMT_YUV420P;
            break;
        case GST_VIDEO_FORMAT_Y42B:
            format = AV_PIX_FMT_YUV422P;
            break;
        case GST_VIDEO_FORMAT_Y444:
            format = AV_PIX_FMT_YUV444P;
            break;
        case GST_VIDEO_FORMAT_NV12:
            format = AV_PIX_FMT_NV12;
            break;
        case GST_VIDEO_FORMAT_NV21:
            format = AV_PIX_FMT_NV21;
            break;
        case GST_VIDEO_FORMAT_BGRx:
            format = AV_PIX_FMT_BGR0;
            break;
        default:
            return false;
    }
    if (format == AV_PIX_FMT_NV12 || format == AV_PIX_FMT_NV21 || format == AV_PIX_FMT_BGR0) {
        for (guint i = 0; i < GST_VIDEO_FRAME_N_PLANES(&frame); ++i) {
            planes[i] = static_cast<const uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, i));
            strides[i] = GST_VIDEO_FRAME_PLANE_STRIDE(&frame, i);
        }
    } else {
        component(0, GST_VIDEO_COMP_Y);
        component(1, GST_VIDEO_COMP_U);
        component(2, GST_VIDEO_COMP_V);
    }
    if (format == AV_PIX_FMT_BGR0 && target == size) {
        // Already the window's pixels: rows are copied, the padding byte made opaque.
        for (int y = 0; y < size.height(); ++y) {
            const auto* from =
                reinterpret_cast<const quint32*>(planes[0] + qsizetype(y) * strides[0]);
            auto* to = reinterpret_cast<quint32*>(dst + y * dstStride);
            for (int x = 0; x < size.width(); ++x) {
                to[x] = from[x] | 0xff000000u;
            }
        }
        return true;
    }
    const GstVideoColorimetry& colour = frame.info.colorimetry;
    // BGRx pictures were adjusted upstream (the converter would adjust them when scaling).
    const bool adjusting = format != AV_PIX_FMT_BGR0 && !adjust.isNeutral();
    // What the scaler's colour tables cannot do, the planes' own tables do before it.
    const bool scalerAdjusts = adjusting && adjust.fitsScaler();
    if (adjusting && !scalerAdjusts) {
        mappedPlanes.map(frame, format, adjust, planes, strides);
    }
    const EvenSizes sizes = evenSizes(size, target);
    SwsContext* context = converter.get(format, sizes.from, sizes.written, swsMatrix(colour.matrix),
                                        colour.range == GST_VIDEO_COLOR_RANGE_0_255,
                                        scalerAdjusts ? adjust : ColourAdjust());
    if (!context) {
        return false;
    }
    const bool pastRows = writesPastRows(sizes.from, sizes.written);
    // The room after the written rows: the caller's spare bytes and the column left over.
    const qsizetype room = spareAfterRows + (target.width() - sizes.written.width()) * 4;
    const bool viaScratch = pastRows && room < kPastRowBytes;
    if (pastRows && !viaScratch) {
        scratch.keepAfterRows(dst, dstStride, sizes.written);
    }
    uint8_t* out[4] = {viaScratch ? scratch.rows(sizes.written) : dst, nullptr, nullptr, nullptr};
    const int outStrides[4] = {viaScratch ? scratch.stride() : int(dstStride), 0, 0, 0};
    const int rows = sws_scale(context, planes, strides, 0, sizes.from.height(), out, outStrides);
    if (pastRows && !viaScratch) {
        scratch.putBackAfterRows(dst, dstStride, sizes.written);
    }
    if (rows != sizes.written.height()) {
        return false;
    }
    if (viaScratch) {
        for (int y = 0; y < sizes.written.height(); ++y) {
            std::memcpy(dst + y * dstStride, out[0] + qsizetype(y) * outStrides[0],
                        size_t(sizes.written.width()) * 4);
        }
    }
    if (scalerAdjusts && sizes.written != sizes.from) {
        repeatAboveLastRows(dst, dstStride, sizes.written);
    }
    repeatLastColumnAndRow(dst, dstStride, sizes.written, target);
    return true;
}

struct VideoFrame::Mapped {
    GstRef<GstSample> sample;  // keeps the buffer that `frame` maps
    GstVideoFrame frame{};
    ColourAdjust adjust;  // applied by every conversion of this picture
    QImage image;         // the converted picture, once asked for (never for BGRx frames)
    Mapped(GstRef<GstSample> s, const GstVideoFrame& f, const ColourAdjust& a)
        : sample(std::move(s)), frame(f), adjust(a) {}
    Mapped(const Mapped&) = delete;
    Mapped& operator=(const Mapped&) = delete;
    ~Mapped() { gst_video_frame_unmap(&frame); }  // before the sample goes
};

VideoFrame VideoFrame::fromSample(GstRef<GstSample> sample, const ColourAdjust& adjust) {
    VideoFrame result;
    if (!sample) {
        return result;
    }
    GstVideoInfo info;
    GstVideoFrame frame;
    GstBuffer* buffer = gst_sample_get_buffer(sample.get());
    GstCaps* caps = gst_sample_get_caps(sample.get());
    if (!buffer || !caps || !gst_video_info_from_caps(&info, caps) ||
        !gst_video_frame_map(&frame, &info, buffer, GST_MAP_READ)) {
        return result;
    }
    result.d_ = std::make_shared<Mapped>(std::move(sample), frame, adjust);
    return result;
}

QSize VideoFrame::size() const {
    return d_ ? QSize(GST_VIDEO_FRAME_WIDTH(&d_->frame), GST_VIDEO_FRAME_HEIGHT(&d_->frame))
              : QSize();
}

qint64 VideoFrame::pts() const {
    if (!d_) {
        return -1;
    }
    const GstBuffer* buffer = d_->frame.buffer;
    return GST_BUFFER_PTS_IS_VALID(buffer) ? qint64(GST_BUFFER_PTS(buffer)) : -1;
}

GstVideoFormat VideoFrame::format() const {
    return d_ ? GST_VIDEO_FRAME_FORMAT(&d_->frame) : GST_VIDEO_FORMAT_UNKNOWN;
}

bool VideoFrame::convertInto(uchar* dst, qsizetype dstStride, QSize target,
                             qsizetype spareAfterRows) const {
    if (!d_ || target.isEmpty()) {
        return false;
    }
    return convertFrameToRgb32(d_->frame, dst, dstStride, target, d_->adjust, spareAfterRows);
}

namespace {

void releaseMapped(void* data) {
    delete static_cast<std::shared_ptr<void>*>(data);
}

}  // namespace

QImage VideoFrame::toImage() const {
    if (!d_) {
        return {};
    }
    const GstVideoFrame& frame = d_->frame;
    if (GST_VIDEO_FRAME_FORMAT(&frame) == GST_VIDEO_FORMAT_BGRx) {
        // BGRx bytes are 0xffRRGGBB words on little-endian machines. The image holds its own
        // reference to the mapping (not kept here, which would be a cycle).
        return QImage(static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0)),
                      GST_VIDEO_FRAME_WIDTH(&frame), GST_VIDEO_FRAME_HEIGHT(&frame),
                      GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0), QImage::Format_RGB32, releaseMapped,
                      new std::shared_ptr<void>(d_));
    }
    if (!d_->image.isNull()) {
        return d_->image;
    }
    QImage image(size(), QImage::Format_RGB32);
    if (image.isNull() ||
        !convertFrameToRgb32(frame, image.bits(), image.bytesPerLine(), {}, d_->adjust)) {
        return {};
    }
    d_->image = image;
    return image;
}

}  // namespace zt
