// The player of ".ogg" files: a sound stream driven the way a streaming sound library is, with
// volume on a 0..255 scale, times in ms, the title and artist tags, and an end watch that tells
// the pane UM_MEDIA_ENDED (wParam 1). A pause stops the stream and remembers the time; the
// resume opens the file again at that time.
#pragma once

#include "player/playback/media_player_base.h"
#include "player/playback/sound_stream.h"

namespace zt {

class OggStreamPlayer : public MediaPlayerBase {
  public:
    explicit OggStreamPlayer(QWidget* ownerPane);
    ~OggStreamPlayer() override;

    qint64 getDurationMs() override;
    qint64 getPositionMs() override;
    void seekToMs(qint64 ms) override;
    bool open(const QString& path, bool noCaptions) override;
    void play() override;
    void stop() override;
    void close() override;
    void togglePause() override;
    QString getMediaInfo() override;
    void setVolume(int v) override;
    int getVolume() override;
    // Opens `path` afresh (a resume after a pause opens the file again).
    bool openStream(const QString& path);
    std::vector<GraphEvent> drainEvents() override;

    // The two tag lines, kept apart: "곡명 : %s" / "가수 : %s", "" when the field is absent.
    QString titleInfo();
    QString artistInfo();

    static constexpr int kOpenTimeoutMs = 10000;

  private:
    void onStreamMessage(GstMessageType type);  // posting thread

    SoundStream stream_;
    QString path_;         // the file the stream was opened from
    bool paused_ = false;  // stopped by togglePause, resumable at pausedAtMs_
    qint64 pausedAtMs_ = 0;
};

}  // namespace zt
