// One decoded picture as the pipeline delivered it (planar YUV, semi-planar YUV or BGRx), kept
// mapped without a copy. It is turned into 32-bit 0xffRRGGBB pixels only where it is shown or
// saved, so a picture on its way to the window is converted once, straight into the window's
// buffer.
#pragma once

#include <QImage>
#include <QSize>
#include <memory>

#include <gst/gst.h>
#include <gst/video/video.h>

#include "player/playback/colour_adjust.h"
#include "player/playback/gst_ref.h"

namespace zt {

// The raw formats the graph hands over as they are: those converted here on fast paths. The
// graph's converter turns any other into one of them (NV12 and Y444 also convert here, but through
// slow paths: NV12 goes to I420 first in half the time). As a caps string for appsink and the
// converter element.
inline constexpr const char* kPaneFrameFormats = "{ I420, YV12, Y42B, BGRx }";

// Raw-video caps of `formats` (one name or a "{ ... }" list).
GstRef<GstCaps> rawVideoCaps(const char* formats);

// Writes one mapped frame as 0xffRRGGBB words, scaled (fast bilinear) to `size`, or at its own
// size when `size` is empty. An odd width or height is written one pixel smaller and its last
// column or row repeats the one beside it (the scaler's odd sizes cost several times as much).
// False for a format not in kPaneFrameFormats. Colour matrix and range come from the frame's
// colorimetry. A YUV picture gets `adjust`: in the scaler's pass when it fits the scaler's tables
// (ColourAdjust::fitsScaler; a scaled picture's last two rows then repeat the row above them),
// else through PlaneTables first; a BGRx picture is taken as adjusted already. Nothing outside
// the picture is changed. `spareAfterRows`: bytes after the end of each of its rows, the last
// included, that lie in the caller's buffer (a picture inside a larger one); the conversion may
// write there and puts back what it found, which spares a copy of the whole picture.
bool convertFrameToRgb32(const GstVideoFrame& frame, uchar* dst, qsizetype dstStride, QSize size,
                         const ColourAdjust& adjust = {}, qsizetype spareAfterRows = 0);

class VideoFrame {
  public:
    VideoFrame() = default;
    // Maps the sample's buffer and keeps the sample. Null when it cannot be mapped. `adjust` is
    // applied wherever the picture is converted (shown, captured).
    static VideoFrame fromSample(GstRef<GstSample> sample, const ColourAdjust& adjust = {});

    bool isNull() const { return !d_; }
    QSize size() const;  // in the buffer's pixels
    qint64 pts() const;  // ns, -1 when the buffer has none
    GstVideoFormat format() const;

    // Writes the picture scaled to `size` (fast bilinear when it differs from size()) as
    // 0xffRRGGBB words into dst, rows dstStride bytes apart (`spareAfterRows` as for
    // convertFrameToRgb32).
    bool convertInto(uchar* dst, qsizetype dstStride, QSize size,
                     qsizetype spareAfterRows = 0) const;
    // The picture at its own size. A BGRx frame is wrapped without a copy; any other is
    // converted on the first call and kept. Frames copied from one another share it.
    QImage toImage() const;

  private:
    struct Mapped;
    std::shared_ptr<Mapped> d_;
};

}  // namespace zt
