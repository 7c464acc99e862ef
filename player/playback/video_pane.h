// The video pane: routes a path to a local player, owns it, paints its pictures scaled into the
// picture rectangle, shows the pane's on-screen messages and turns the player's messages into
// end-of-media and error notices. UI thread only.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/message.h"
#include "player/playback/captions/caption_overlay_wnd.h"
#include "player/playback/captions/caption_style.h"
#include "player/playback/media_player_base.h"
#include "player/playback/media_routing.h"

namespace zt {

class VideoPane : public QWidget, public platform::MessageTarget {
  public:
    // Makes the player for a route (tests replace it to fake an overlay failure).
    using PlayerFactory = std::function<std::unique_ptr<MediaPlayerBase>(PlayerKind, QWidget*)>;
    // The codec download page for an extension ("" when there is no portal to ask).
    using CodecPageUrl = std::function<QString(const QString& extension)>;

    static constexpr int kMessageMs = 3000;      // on-screen messages stay this long
    static constexpr int kCaptionTimerMs = 500;  // how often the caption is chosen

    explicit VideoPane(QWidget* parent = nullptr);
    ~VideoPane() override;

    void setFilterMode(bool on) { filterMode_ = on; }  // NCAPTION/FILTER; the next open
    void setPlayerFactory(PlayerFactory factory);
    void setCodecPageUrl(CodecPageUrl url) { codecPageUrl_ = std::move(url); }
    // NCAPTION (its FILTER counts for the next open, the look at once), the caption language
    // (next open) and the caption switch.
    void setCaptionSettings(const captions::CaptionStyle& style, captions::CaptionLanguage language,
                            bool showCaptions);
    // The caption switch: hidden captions leave the picture and the overlay window.
    void setCaptionsOn(bool on);
    bool captionsOn() const { return captionsOn_; }

    // The equalizer and picture state of every media opened from now on; the open one takes it
    // at once.
    void setAdjustments(const MediaAdjustments& adjustments);
    const MediaAdjustments& adjustments() const { return adjustments_; }

    // Opens and starts the path; on failure the message box has been shown and false returned.
    bool open(const QString& path);
    void close();
    // Pause <-> play with the pane's "일시정지" / "재생시작".
    void togglePause();
    // "[ text ]" over the picture for kMessageMs.
    void showMessage(const QString& text);
    void layout(bool stretch, int displayMode);

    MediaPlayerBase* player() const { return player_.get(); }
    int localState() const { return localState_; }  // 0 idle, 1 playing, 2 paused
    bool loaded() const { return loaded_; }
    bool overlayMode() const { return overlayMode_; }
    bool audioOnly() const { return player_ && player_->audioOnly(); }
    QString currentPath() const { return currentPath_; }
    int durationSec() const { return durationSec_; }
    // Reads the length again: media whose headers do not give it (MPEG audio without a length
    // header) read 0 at the open and know it once some of them has been read.
    void refreshDuration();
    int nativeWidth() const { return player_ ? player_->nativeWidth() : 453; }
    int nativeHeight() const { return player_ ? player_->nativeHeight() : 300; }
    QRect pictureRect() const;
    QImage currentFrame() const { return frame_.toImage(); }  // the picture shown last
    qint64 framesShown() const { return framesShown_; }
    QString onScreenMessage() const { return message_; }
    // The overlay window of the open media's captions (null when the picture carries them, or
    // without a caption file).
    captions::CaptionOverlayWnd* captionWindow() const { return captionWindow_.get(); }
    captions::CaptionTrack* captionTrack() const {
        return player_ ? player_->captionTrack() : nullptr;
    }

    // Set by the owner: the media reached its end / stopped with an error.
    std::function<void()> onMediaEnded;
    std::function<void(const QString& reason)> onMediaError;
    // A wheel turn over the picture (angle delta, 120 per step).
    std::function<void(int delta)> onWheelStep;

    intptr_t onMessage(const platform::Message& message) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    std::unique_ptr<MediaPlayerBase> tryOpen(PlayerKind kind, const Route& route,
                                             const QString& path);
    void reportOpenFailure(const QString& path, bool buildFailed);
    void handleGraphEvents();
    void handleFrame();
    void paintMessage(QPainter& painter);
    // Converts the frame straight into the device being painted (the window's buffer) when the
    // paint covers the whole picture and that device is a plain 32-bit image; false to paint
    // through the painter.
    bool paintFrameDirect(QPainter& painter, const QRegion& region, const QRect& picture);
    // The frame for the painter's path: `size` logical pixels on a device of `ratio`.
    QImage frameAtSize(QSize size, qreal ratio);
    void attachCaptions();
    void placeCaptionWindow();
    void showCaptionError(const QString& text);

    PlayerFactory factory_;
    CodecPageUrl codecPageUrl_;
    bool filterMode_ = false;
    bool lastBuildFailed_ = false;  // of the last attempt in open()
    QString lastOpenError_;
    bool overlayMode_ = false;
    bool loaded_ = false;
    int localState_ = 0;
    int durationSec_ = 0;  // whole seconds
    QString currentPath_;  // up to 255 characters
    bool stretch_ = false;
    int displayMode_ = 0;
    VideoFrame frame_;               // shares the player's sample, no pixel copy
    QImage scaledFrame_;             // frame_ scaled to the picture, for the painter's path
    qint64 scaledFrameNumber_ = -1;  // framesShown_ when scaledFrame_ was made
    qint64 framesShown_ = 0;
    QString message_;  // "[ ... ]" while shown, else ""
    QTimer messageTimer_;
    captions::CaptionStyle captionStyle_;
    captions::CaptionLanguage captionLanguage_ = captions::CaptionLanguage::Korean;
    bool captionsOn_ = true;
    MediaAdjustments adjustments_;
    bool captionErrorShown_ = false;  // the caption element's message was shown for this media
    QTimer captionTimer_;             // runs while the open media has a caption track
    // A child over the picture; the player points at it, so it outlives the player.
    std::unique_ptr<captions::CaptionOverlayWnd> captionWindow_;
    std::unique_ptr<MediaPlayerBase> player_;  // destroyed before the widget
};

}  // namespace zt
