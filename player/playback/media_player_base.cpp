/*
 * Holds the state every local player shares: the picture rectangle, the media name and the caption
 * flow. loadCaptions replaces the track for each media, and updateCaption asks the track for the
 * text at the current position. setCaptionText cleans that text, and redrawCaption pushes text,
 * switch and colour tags to the overlay window when one is set. Each player takes a distinct
 * serial from a process-wide atomic counter.
 */
#include "player/playback/media_player_base.h"

#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <QWidget>
#include <atomic>

#include "player/playback/captions/caption_overlay_wnd.h"
#include "player/playback/captions/caption_text.h"
#include "player/playback/media_routing.h"
#include "player/playback/picture_layout.h"
#include "player/playback/playback_log.h"

namespace zt {

namespace {
// fetch_add hands each player a distinct increasing serial, even across threads, starting at 1.
std::atomic<intptr_t> nextSerial{1};
}

MediaPlayerBase::MediaPlayerBase(QWidget* ownerPane)
    : ownerPane_(ownerPane), serial_(nextSerial.fetch_add(1)) {}

MediaPlayerBase::~MediaPlayerBase() = default;

void MediaPlayerBase::layoutVideo(bool stretch, bool /*overlayMode*/, int displayMode) {
    // The caption band sits higher in full screen.
    if (fullScreen_ != (displayMode == 2)) {
        fullScreen_ = displayMode == 2;
        if (captionWindow_) {
            captionWindow_->setFullScreen(fullScreen_);
        }
        redrawCaption();
    }
    QRect area;
    if (displayMode == 2) {
        const QScreen* screen = ownerPane_ && ownerPane_->screen()
                                    ? ownerPane_->screen()
                                    : QGuiApplication::primaryScreen();
        if (screen) {
            // E.g. a 1920x1080 screen gives a 1923x1082 area at the origin.
            area = QRect(0, 0, screen->geometry().width() + 3, screen->geometry().height() + 2);
        }
    } else if (ownerPane_) {
        area = ownerPane_->rect();
    }
    // With no pane or screen, or a zero-sized one, videoRect_ keeps its previous value.
    if (area.isEmpty()) {
        return;
    }
    videoRect_ = layoutPicture(area, nativeWidth_, nativeHeight_, stretch, displayMode == 2);
}

void MediaPlayerBase::rememberPath(const QString& path) {
    // Only the first 259 characters are kept, then lower-cased.
    lowerPath_ = path.left(259).toLower();
    const QString name = displayName(path);
    mediaName_ = name;
}

void MediaPlayerBase::loadCaptions(const QString& path, bool noCaptions) {
    dropCaptions();
    // The previous media's track is already gone, so streams or noCaptions show nothing.
    if (noCaptions || isStreamPath(path)) {
        return;
    }
    // A file address ("file:///...") has its caption file beside the file it names.
    const QUrl url(path);
    const QString file = url.isLocalFile() ? url.toLocalFile() : path;
    // The language is read only here, so changing it affects the next load.
    captionTrack_ = captions::CaptionTrack::loadFor(file.toStdString(), captionLanguage_);
    if (captionTrack_) {
        // A new track starts with the current switch.
        captionTrack_->setCaptionsOn(captionsOn_);
        qCInfo(lcPlayback, "%zu captions beside %s", captionTrack_->entries().size(),
               qUtf8Printable(path));
    }
}

void MediaPlayerBase::dropCaptions() {
    captionTrack_.reset();
    captionText_.clear();
    captionColourTags_.clear();
}

void MediaPlayerBase::setCaptionStyle(const captions::CaptionStyle& style) {
    captionStyle_ = style;
    if (captionWindow_) {
        captionWindow_->setStyle(style);
    }
    redrawCaption();
}

void MediaPlayerBase::setCaptionsOn(bool on) {
    captionsOn_ = on;
    if (captionTrack_) {
        captionTrack_->setCaptionsOn(on);
    }
    redrawCaption();
}

void MediaPlayerBase::setCaptionWindow(captions::CaptionOverlayWnd* window) {
    captionWindow_ = window;
    if (window) {
        window->setStyle(captionStyle_);
        window->setFullScreen(fullScreen_);
    }
    redrawCaption();
}

void MediaPlayerBase::updateCaption() {
    if (!captionTrack_) {
        return;
    }
    const double positionSec = double(getPositionMs()) / 1000.0;
    const std::string text = captionTrack_->captionAt(positionSec, false);
    // An empty result leaves the caption and colour tags already shown in place.
    if (!text.empty()) {
        captionColourTags_ = QString::fromStdString(captionTrack_->currentColourTags());
        setCaptionText(QString::fromStdString(text));
    }
}

void MediaPlayerBase::setCaptionText(const QString& text) {
    // The text goes through UTF-8 for captionDisplayText and back.
    captionText_ = QString::fromStdString(captions::captionDisplayText(text.toStdString()));
    redrawCaption();
}

// The overlay window: switched off it shows nothing (and forgets its text); switched on again it
// gets the caption of the moment back.
void MediaPlayerBase::redrawCaption() {
    if (!captionWindow_) {
        return;
    }
    captionWindow_->setCaptionsOn(captionsOn_);
    if (captionsOn_) {
        captionWindow_->setCaption(captionText_, captionColourTags_);
    }
}

}  // namespace zt
