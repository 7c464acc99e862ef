// Where the picture goes inside the video area: stretched, or scaled keeping the media's
// native proportions and centred.
#pragma once

#include <QRect>

namespace zt {

// area: the pane's client rectangle, or in full screen the screen plus 3 pixels in width and 2
// in height. An empty area gives an empty rectangle (nothing to lay out).
QRect layoutPicture(const QRect& area, int nativeWidth, int nativeHeight, bool stretch,
                    bool fullScreen);

}  // namespace zt
