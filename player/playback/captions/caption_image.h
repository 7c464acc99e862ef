// Filter mode: the caption drawn into a 32-bit image the size of the video, which the caption
// element merges into every frame. UI thread only; the element reads the pixels in place.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

#include "player/playback/captions/caption_style.h"

namespace zt::captions {

// Pixels of this exact 32-bit value (RGB(1,0,1), top byte 0) are transparent to the element.
inline constexpr uint32_t kCaptionKeyColour = 0x00010001;

// What one redraw shows.
struct CaptionContent {
    QString text;        // the player's caption (already cleaned for display)
    QString colourTags;  // the entry's colour markup
    QString message;     // the pending on-screen message, empty for none
    bool captionsOn = true;
    bool fullScreen = false;
};

class CaptionImage {
  public:
    // Creates the image for a video of width x height pixels (from the element once the
    // pipeline is built). False, and no image, for an empty or absurd size.
    bool prepare(int width, int height);
    void setStyle(const CaptionStyle& style) { style_ = style; }

    // Fills the image with the key colour and draws the message and the caption.
    void redraw(const CaptionContent& content);

    bool isReady() const { return !pixels_.empty(); }
    // A read-only view of the pixels (Format_RGB32, top byte 0).
    QImage image() const;
    // Top-down rows of width 0x00RRGGBB words (BGRx in memory). The memory stays in place across
    // redraws; it moves only with prepare(), before which the element must let go of it.
    const uint32_t* pixels() const { return pixels_.data(); }
    // Rows, counted from the bottom of the picture, over which the element merges: all of them.
    int captionHeight() const { return height_; }
    QRect captionRect() const { return QRect(0, 0, width_, height_); }

  private:
    std::vector<uint32_t> pixels_;  // width_ * height_; top byte 0 so the key compares on 32 bits
    int width_ = 0;
    int height_ = 0;
    CaptionStyle style_;
};

}  // namespace zt::captions
