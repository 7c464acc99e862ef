/*
 * Computes the rectangle the picture fills within the area. It uses the whole area when stretching
 * or when the native size is unknown, and otherwise the largest rectangle with the native
 * proportions, centred along the longer side.
 */
#include "player/playback/picture_layout.h"

namespace zt {

QRect layoutPicture(const QRect& area, int nativeWidth, int nativeHeight, bool stretch,
                    bool fullScreen) {
    if (area.isEmpty()) {
        return {};
    }
    if (stretch || nativeWidth <= 0 || nativeHeight <= 0) {
        return area;
    }
    const double sx = double(area.width()) / nativeWidth;
    const double sy = double(area.height()) / nativeHeight;
    // In full screen a picture within a tenth of the screen's proportions simply fills it.
    if (fullScreen && int(10.0 * (sx - sy)) == 0) {
        return area;
    }
    if (sy < sx) {
        // Height limits the picture: an area of 1000x500 and a native 640x480 give sy 1.0417,
        // width 666 and a left margin of 167.
        const int width = int(sy * nativeWidth);
        return QRect(area.left() + (area.width() - width) / 2, area.top(), width, area.height());
    }
    if (sy > sx) {
        const int height = int(sx * nativeHeight);
        return QRect(area.left(), area.top() + (area.height() - height) / 2, area.width(), height);
    }
    return area;
}

}  // namespace zt
