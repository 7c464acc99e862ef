/*
 * Computes the window box when the list pane shows or hides. The width changes by the pane width
 * plus the gap, and only a widened window is moved left to stay on screen.
 */
#include "player/playback/playlist/pane_width_rule.h"

#include <algorithm>

namespace zt {

WindowBox windowForPane(const WindowBox& window, int paneWidth, bool show,
                        const WindowBox& screen) {
    WindowBox next = window;
    const int delta = paneWidth + kPaneGap;
    if (!show) {
        next.width = std::max(kMinWindowWidthWithoutPane, window.width - delta);
        return next;
    }
    next.width = window.width + delta;
    const int screenRight = screen.x + screen.width;
    if (next.x + next.width > screenRight) {
        next.x = std::max(screen.x, screenRight - next.width);
    }
    return next;
}

}  // namespace zt
