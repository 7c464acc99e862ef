/*
 * Holds the main window's placement and text rules as plain functions of rectangles, sizes and
 * strings.
 */
#include "player/core/window_rules.h"

#include <algorithm>

namespace zt {

// Halving uses integers, and a size larger than the screen gives a negative offset. For example,
// width 1000 on an 800-wide screen at x 0 gives x -100.
QRect centred(const QSize& size, const QRect& screen) {
    return QRect(QPoint(screen.x() + (screen.width() - size.width()) / 2,
                        screen.y() + (screen.height() - size.height()) / 2),
                 size);
}

QRect restoredPlacement(const SavedPlacement& saved, const QRect& screen) {
    // A zero right or bottom edge means nothing was saved.
    if (saved.ex == 0 || saved.ey == 0) {
        return centred(QSize(kMinWindowWidth, kMinWindowHeight), screen);
    }
    const int width = saved.ex - saved.sx;
    const int height = saved.ey - saved.sy;
    if (width < kMinWindowWidth || height < kMinWindowHeight) {
        // Saved edges 0,0,600,400 give 600 x 400, which is raised to 890 x 552 and centred.
        return centred(QSize(std::max(width, kMinWindowWidth), std::max(height, kMinWindowHeight)),
                       screen);
    }
    return QRect(saved.sx, saved.sy, width, height);
}

QRect keptOnScreen(const QRect& window, const QRect& available) {
    QRect r = window;
    // Right and bottom are pulled in first and left and top last, so an oversized window ends with
    // its top-left inside.
    if (r.right() > available.right()) {
        r.moveRight(available.right());
    }
    if (r.bottom() > available.bottom()) {
        r.moveBottom(available.bottom());
    }
    if (r.left() < available.left()) {
        r.moveLeft(available.left());
    }
    if (r.top() < available.top()) {
        r.moveTop(available.top());
    }
    return r;
}

QRect pictureSizedWindow(const QRect& window, const QSize& picture, const QSize& wanted,
                         const QRect& available) {
    // For example, window 1000 x 700, picture 800 x 600 and wanted 1280 x 720 give 1480 x 820
    // before bounding.
    const QSize size = (window.size() + wanted - picture).boundedTo(available.size());
    return keptOnScreen(QRect(window.topLeft(), size), available);
}

SavedPlacement placementToSave(const QRect& window, const QSize& screen) {
    // x plus width is the exclusive right edge, as SavedPlacement stores it.
    return SavedPlacement{std::max(window.left(), 0), std::max(window.top(), 0),
                          std::min(window.x() + window.width(), screen.width()),
                          std::min(window.y() + window.height(), screen.height())};
}

QString trayTipText(const QString& text) {
    if (text.size() < 64) {
        return text;
    }
    return text.left(60) + QStringLiteral("...");
}

bool shouldHideCursor(const QPoint& now, const QPoint& previous, const QRect& screen) {
    // bottom()+1 is the exclusive bottom edge; on a screen spanning y 0..1079 the cursor hides for
    // y 20..1035.
    return now == previous && now.y() > screen.top() + 19 && now.y() < screen.bottom() + 1 - 44;
}

}  // namespace zt
