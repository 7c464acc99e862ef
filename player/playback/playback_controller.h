// The playback operations of the main window for local playback: opening, play/pause/stop,
// seeking, volume, A-B repeat and the playback tick, on one VideoPane. The portal page's player
// is another implementation's business; `localMode` tells which one the commands go to. UI
// thread only.
#pragma once

#include <QString>

#include "player/playback/captions/caption_style.h"
#include "player/playback/captions/sami_parser.h"
#include "player/playback/playback_operations.h"

namespace zt {

class VideoPane;

class PlaybackController : public PlaybackOperations {
  public:
    // initialVolume: LPLAYER/VOL, 0..10000. The pane and the host outlive the controller.
    PlaybackController(VideoPane& pane, PlaybackHost& host, int initialVolume);
    ~PlaybackController() override;

    bool openMedia(const QString& path) override;
    void play() override;
    void pause() override;
    void stopPlayback(StopReason reason) override;
    void seekBy(int seconds) override;
    void seekTo(int seconds) override;
    void changeVolume(int delta) override;
    void toggleMute() override;
    void toggleCaptions() override;
    void shiftCaptions(int deltaMs) override;
    void resetCaptionShift() override;
    void markRepeatStart() override;
    void markRepeatEnd() override;
    void toggleRepeat() override;
    void sizeToNative() override;
    void toggleStretch() override;
    void tick() override;

    bool isLoaded() const override;
    bool isPlaying() const override;
    bool isMuted() const override { return muted_; }
    bool captionsShown() const override { return captionsOn_; }
    bool repeatOn() const override { return repeatOn_; }
    bool stretched() const override { return stretch_; }
    int volume() const override { return volume_; }

    // The caption settings (NCAPTION, SERVER/LANG, COMMON/SHOWCAPTION), at start and after the
    // configuration dialog; captionStyleFromSettings (caption_settings.h) converts the stored
    // style. The drawing mode and the language count from the next open.
    void setCaptionSettings(const captions::CaptionStyle& style, captions::CaptionLanguage language,
                            bool showCaptions);

    // v in -10000..0 to the local player; nothing without one.
    void applyVolume(int v);
    // The player's volume, -10000..0 (-10000 without a player or without sound).
    int readVolume() const;

    bool localMode() const { return localMode_; }
    int positionSec() const { return positionSec_; }
    QString positionText() const;
    int repeatStart() const { return repeatStart_; }
    int repeatEnd() const { return repeatEnd_; }
    double captionShift() const { return captionShift_; }
    QString mediaInfo() const { return mediaInfo_; }

  private:
    int currentSecond() const;  // the player's position, whole seconds, >= 0
    void afterVolumeChange();
    // A-B texts: on the pane for a loaded video, else a box "확인"; errors in a box "에러".
    void repeatNotice(const QString& text);
    void repeatError(const QString& text);
    void relayout();
    void onMediaError(const QString& reason);

    VideoPane& pane_;
    PlaybackHost& host_;
    bool localMode_ = false;  // set by every local open, cleared by a user stop
    int volume_;              // 0..10000
    bool muted_ = false;
    bool stretch_ = false;
    bool captionsOn_ = true;
    double captionShift_ = 0.0;  // seconds, added to the position when choosing captions; 0 at
                                 // each open (the open media's track holds the same value)
    int positionSec_ = 0;
    int lastPositionSec_ = 0;  // kept by a stop
    int repeatStart_ = -1;     // seconds, -1 unset
    int repeatEnd_ = -1;
    bool repeatOn_ = false;
    QString mediaInfo_;
};

}  // namespace zt
