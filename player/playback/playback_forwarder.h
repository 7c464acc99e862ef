// Playback operations that pass every call on to whichever operations the main window uses at
// the moment. Windows that keep a reference for their whole life (the play list pane) hold one
// of these, so the main window can replace its operations (the portal router, a test fake)
// after they were built. UI thread only.
#pragma once

#include <functional>

#include "player/playback/playback_operations.h"

namespace zt {

class PlaybackForwarder : public PlaybackOperations {
  public:
    using Target = std::function<PlaybackOperations&()>;
    explicit PlaybackForwarder(Target target) : target_(std::move(target)) {}

    bool openMedia(const QString& path) override { return to().openMedia(path); }
    void play() override { to().play(); }
    void pause() override { to().pause(); }
    void stopPlayback(StopReason reason) override { to().stopPlayback(reason); }
    void seekBy(int seconds) override { to().seekBy(seconds); }
    void seekTo(int seconds) override { to().seekTo(seconds); }
    void changeVolume(int delta) override { to().changeVolume(delta); }
    void toggleMute() override { to().toggleMute(); }
    void toggleCaptions() override { to().toggleCaptions(); }
    void shiftCaptions(int deltaMs) override { to().shiftCaptions(deltaMs); }
    void resetCaptionShift() override { to().resetCaptionShift(); }
    void markRepeatStart() override { to().markRepeatStart(); }
    void markRepeatEnd() override { to().markRepeatEnd(); }
    void toggleRepeat() override { to().toggleRepeat(); }
    void sizeToNative() override { to().sizeToNative(); }
    void toggleStretch() override { to().toggleStretch(); }
    void tick() override { to().tick(); }
    bool isLoaded() const override { return to().isLoaded(); }
    bool isPlaying() const override { return to().isPlaying(); }
    bool isMuted() const override { return to().isMuted(); }
    bool captionsShown() const override { return to().captionsShown(); }
    bool repeatOn() const override { return to().repeatOn(); }
    bool stretched() const override { return to().stretched(); }
    int volume() const override { return to().volume(); }

  private:
    PlaybackOperations& to() const { return target_(); }
    Target target_;
};

}  // namespace zt
