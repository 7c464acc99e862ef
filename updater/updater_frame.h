// The updater's own window frame: a two-pixel border, a 22-pixel title strip with the title
// drawn twice (shadow, then face) and a close button from the skin bitmaps
// vdk_image/m_close_{up,on,down}.bmp (key colour magenta), loaded through the controls library.
// The frame paints and hit-tests; the dialog moves the window and closes it. UI thread only.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <array>

#include "controls/morvagdi_loader.h"

class QPainter;

namespace zt::update {

class UpdaterFrame {
  public:
    enum class CloseState { Normal, Hover, Pressed };

    static constexpr int kTitleHeight = 22;  // pixels
    static constexpr int kBorder = 2;        // pixels: the two one-pixel rectangles

    // `api` may be null (no library): the close box is then drawn as a plain cross.
    UpdaterFrame(const morvagdi::Api* api, const QString& programFolder);
    ~UpdaterFrame();
    UpdaterFrame(const UpdaterFrame&) = delete;
    UpdaterFrame& operator=(const UpdaterFrame&) = delete;

    void paint(QPainter& painter, const QRect& window, const QString& title, bool active) const;

    // The close box of a window of `size`: (right - 16 .. right - 6, 3 .. 12).
    static QRect closeBox(const QRect& window);
    // The band that drags the window: (left .. right - 73, 0 .. 18).
    static QRect dragBand(const QRect& window);

    CloseState closeState() const { return closeState_; }
    // Mouse handling; each returns true when the frame needs a repaint.
    bool press(const QRect& window, const QPoint& at);
    bool move(const QRect& window, const QPoint& at);
    // True (in `closeClicked`) when the button was pressed and released over the close box.
    bool release(const QRect& window, const QPoint& at, bool& closeClicked);

  private:
    const morvagdi::Api* api_;
    std::array<void*, 3> closeImages_{};  // DIB objects for Normal, Hover, Pressed
    CloseState closeState_ = CloseState::Normal;
    bool closePressed_ = false;
};

}  // namespace zt::update
