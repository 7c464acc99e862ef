// The local player: one media pipeline, owned by the video pane. Times are milliseconds, volumes
// -10000 (silent) .. 0 (full).
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

#include "player/playback/captions/caption_style.h"
#include "player/playback/captions/caption_track.h"
#include "player/playback/media_adjustments.h"
#include "player/playback/video_frame.h"

class QObject;
class QWidget;

namespace zt {

namespace captions {
class CaptionOverlayWnd;
}

struct GraphEvent {
    int code = 0;  // kEventComplete, kEventErrorAbort
    QString text;
};

class MediaPlayerBase {
  public:
    // ownerPane receives UM_GRAPH_EVENT, UM_MEDIA_ENDED and UM_FRAME_READY; it outlives us.
    explicit MediaPlayerBase(QWidget* ownerPane);
    virtual ~MediaPlayerBase();
    MediaPlayerBase(const MediaPlayerBase&) = delete;
    MediaPlayerBase& operator=(const MediaPlayerBase&) = delete;

    virtual qint64 getDurationMs() = 0;  // 0 when unknown
    virtual qint64 getPositionMs() = 0;  // 0 when unknown
    virtual void seekToMs(qint64 ms) = 0;
    // Computes the picture rectangle inside the pane (displayMode 2 = full screen).
    virtual void layoutVideo(bool stretch, bool overlayMode, int displayMode);
    virtual bool open(const QString& path, bool noCaptions) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void close() = 0;
    virtual void togglePause() = 0;
    // Shows the caption as it stands (text, switch, style, full screen) on this player's surface.
    virtual void redrawCaption();
    // A caption chosen by the track: cleaned for display, then redrawn.
    virtual void setCaptionText(const QString& text);
    virtual QString getMediaInfo() = 0;
    virtual void setVolume(int v) = 0;  // -10000..0
    virtual int getVolume() = 0;        // -10000..0

    // The equalizer and picture adjustments: kept for the branches made later and applied at
    // once to those already there. Players without such elements ignore them.
    virtual void setAdjustments(const MediaAdjustments& /*adjustments*/) {}
    // The open media has a sound branch with an equalizer / a picture branch with adjustments.
    virtual bool adjustsSound() const { return false; }
    virtual bool adjustsPicture() const { return false; }

    // Handles what the pipeline queued and returns the events the pane acts on (UI thread).
    virtual std::vector<GraphEvent> drainEvents() = 0;
    // The newest picture not yet taken (null when none); it also becomes lastFrame().
    virtual VideoFrame takeFrame() { return {}; }
    // The last picture handed out: what a screen capture saves.
    QImage lastFrame() const { return lastFrame_.toImage(); }
    // Why the last open failed ("" when it did not).
    QString lastError() const { return lastError_; }

    // Set when the graph itself could not be built (a core element missing), as opposed to media
    // that cannot be played.
    bool buildFailed() const { return buildFailed_; }
    // Distinguishes this player's messages (their lParam) from those of an earlier one.
    intptr_t serial() const { return serial_; }

    bool filterCaptions() const { return filterCaptions_; }
    bool audioOnly() const { return audioOnly_; }
    bool playing() const { return playing_; }
    int nativeWidth() const { return nativeWidth_; }
    int nativeHeight() const { return nativeHeight_; }
    QRect videoRect() const { return videoRect_; }
    QString mediaName() const { return mediaName_; }
    QString captionText() const { return captionText_; }

    void setFilterCaptions(bool on) { filterCaptions_ = on; }
    void setAudioOnly(bool on) { audioOnly_ = on; }

    // Captions. The language counts for the next open; the rest takes effect at once.
    void setCaptionLanguage(captions::CaptionLanguage language) { captionLanguage_ = language; }
    void setCaptionStyle(const captions::CaptionStyle& style);
    void setCaptionsOn(bool on);
    bool captionsOn() const { return captionsOn_; }
    // The overlay window that shows this player's captions (owned by the pane; null for none).
    void setCaptionWindow(captions::CaptionOverlayWnd* window);
    // True when captions need the pane's overlay window: overlay mode, or filter mode without a
    // caption element to draw them into the picture.
    virtual bool wantsCaptionWindow() const { return false; }
    // The caption track of the open media (null without a caption file).
    captions::CaptionTrack* captionTrack() { return captionTrack_ ? &*captionTrack_ : nullptr; }
    // Chooses the caption for the current position and shows it when it changed (the pane's
    // caption timer, every 500 ms).
    void updateCaption();

  protected:
    void rememberPath(const QString& path);  // lowerPath_ and mediaName_
    // Loads the caption file beside `path` (none for streams or with `noCaptions`); the caption
    // shown and the switch's effect start afresh.
    void loadCaptions(const QString& path, bool noCaptions);
    void dropCaptions();

    QWidget* ownerPane_;  // not owned
    const intptr_t serial_;
    bool buildFailed_ = false;
    bool filterCaptions_ = false;  // captions go into the picture through the caption element
    bool audioOnly_ = false;
    bool playing_ = false;   // running, not paused
    int nativeWidth_ = 453;  // picture size from the negotiated caps; these defaults otherwise
    int nativeHeight_ = 300;
    QRect videoRect_;  // where the picture is painted, in pane coordinates
    QString lowerPath_;
    QString mediaName_;          // "%s.%s" of file name and extension
    QString captionText_;        // shown now, cleaned for display; "" for none
    QString captionColourTags_;  // colour markup of the entry shown now
    std::optional<captions::CaptionTrack> captionTrack_;
    captions::CaptionLanguage captionLanguage_ = captions::CaptionLanguage::Korean;
    captions::CaptionStyle captionStyle_;
    bool captionsOn_ = true;
    bool fullScreen_ = false;                               // the last layout's display mode was 2
    captions::CaptionOverlayWnd* captionWindow_ = nullptr;  // not owned
    QString lastError_;
    VideoFrame lastFrame_;
};

}  // namespace zt
