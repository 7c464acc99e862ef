#include "player/playback/media_player_base.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <atomic>

#include "player/playback/media_routing.h"
#include "player/playback/picture_layout.h"

namespace zt {

namespace {
std::atomic<intptr_t> nextSerial{1};
}

MediaPlayerBase::MediaPlayerBase(QWidget* ownerPane)
    : ownerPane_(ownerPane), serial_(nextSerial.fetch_add(1)) {}

MediaPlayerBase::~MediaPlayerBase() = default;

void MediaPlayerBase::layoutVideo(bool stretch, bool /*overlayMode*/, int displayMode) {
    QRect area;
    if (displayMode == 2) {
        const QScreen* screen = ownerPane_ && ownerPane_->screen()
                                    ? ownerPane_->screen()
                                    : QGuiApplication::primaryScreen();
        if (screen) {
            area = QRect(0, 0, screen->geometry().width() + 3, screen->geometry().height() + 2);
        }
    } else if (ownerPane_) {
        area = ownerPane_->rect();
    }
    if (area.isEmpty()) {
        return;
    }
    videoRect_ = layoutPicture(area, nativeWidth_, nativeHeight_, stretch, displayMode == 2);
}

void MediaPlayerBase::rememberPath(const QString& path) {
    lowerPath_ = path.left(259).toLower();
    const QString name = displayName(path);
    mediaName_ = name;
}

}  // namespace zt
