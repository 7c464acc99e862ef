// Playback operations that do nothing: the main window's stand-in until the playback session
// is built into it.
#pragma once

#include "player/playback/playback_operations.h"

namespace zt {

// Accepts every operation and ignores it, except volume and mute, which are stored so that their
// getters return what was set. isLoaded and isPlaying always report false.
class NullPlaybackOperations : public PlaybackOperations {
  public:
    bool openMedia(const QString&) override { return false; }
    void play() override {}
    void pause() override {}
    void stopPlayback(StopReason) override {}
    void seekBy(int) override {}
    void seekTo(int) override {}
    // The result stays within 0..10000: 9500 plus 1000 gives 10000, and 500 minus 1000 gives 0.
    void changeVolume(int delta) override { volume_ = qBound(0, volume_ + delta, 10000); }
    void toggleMute() override { muted_ = !muted_; }
    void toggleCaptions() override {}
    void shiftCaptions(int) override {}
    void resetCaptionShift() override {}
    void markRepeatStart() override {}
    void markRepeatEnd() override {}
    void toggleRepeat() override {}
    void sizeToNative() override {}
    void toggleStretch() override {}
    void tick() override {}
    bool isLoaded() const override { return false; }
    bool isPlaying() const override { return false; }
    bool isMuted() const override { return muted_; }
    bool captionsShown() const override { return false; }
    bool repeatOn() const override { return false; }
    bool stretched() const override { return false; }
    int volume() const override { return volume_; }

    // The same clamping applies, e.g. -5 gives 0; this setter is not part of the overridden
    // interface.
    void setVolume(int volume) { volume_ = qBound(0, volume, 10000); }

  private:
    // Starts at full volume and unmuted.
    int volume_ = 10000;
    bool muted_ = false;
};

}  // namespace zt
