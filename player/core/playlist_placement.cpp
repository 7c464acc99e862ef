#include "player/core/playlist_placement.h"

#include <QWidget>
#include <algorithm>

#include "player/playback/playlist/pane_width_rule.h"

namespace zt {

void PlaylistPlacement::showStatusMessage(const QString& caption, const QString& text) {
    w_.showStatus(caption, text);
}

void PlaylistPlacement::playPortalChannel(const QString&, int position) {
    if (!w_.playChannel || !w_.playChannel(position)) {
        showStatusMessage(QStringLiteral("시스템"), QStringLiteral("준비 중인 기능입니다."));
    }
}

void PlaylistPlacement::setPlaylistShown(bool shown) {
    if (shown == shown_ || !w_.canShow()) {
        return;
    }
    shown_ = shown;
    QWidget& w = w_.window;
    if (shown) {
        const int before = w.width();
        applyPaneWidthRule(&w, kPaneWidth, true);
        // Never wider than the screen (unless it already was): the picture gives way instead.
        const QRect area = w_.availableArea();
        if (w.width() > std::max(area.width(), before)) {
            w.setGeometry(area.left(), w.y(), std::max(area.width(), before), w.height());
        }
        paneRoom_ = w.width() - before;
    } else {
        // Gives back what showing took, so that a capped widening does not shrink the window.
        w.resize(std::max(kMinWindowWidthWithoutPane, w.width() - paneRoom_), w.height());
        paneRoom_ = 0;
    }
    w_.relayout();
}

int PlaylistPlacement::widthWithoutPane(int width) const {
    return shown_ ? std::max(kMinWindowWidthWithoutPane, width - paneRoom_) : width;
}

}  // namespace zt
