// PlaybackRouter: the playback operations the main window holds. Each command goes either to
// the local playback (the player's own video pane) or to the portal playback (the player inside
// playPanel's page): to the portal while `localMode` is 0 and a portal item is loaded, else to
// the local side. Neither side is owned here. UI thread only.
#pragma once

#include <functional>

#include "player/playback/null_playback.h"
#include "player/playback/playback_operations.h"

namespace zt {

class PlaybackRouter : public PlaybackOperations {
  public:
    PlaybackRouter() = default;

    // The local side; null gives back the stand-in that does nothing.
    void setLocal(PlaybackOperations* local) { local_ = local ? local : &null_; }
    // The portal side; null while there are no web panels.
    void setPortal(PlaybackOperations* portal) { portal_ = portal; }
    PlaybackOperations& local() { return *local_; }

    // localMode: set by every local open, cleared whenever a portal page is loaded into
    // playPanel.
    void setLocalMode(bool on) { localMode_ = on; }
    bool localMode() const { return localMode_; }
    // Whether the commands go to the portal playback now.
    bool portalActive() const { return !localMode_ && portal_ && portal_->isLoaded(); }

    bool openMedia(const QString& path) override;
    // After a local file was opened (the portal shows a page beside local audio files).
    std::function<void(const QString& path)> localOpened;
    void play() override { active().play(); }
    void pause() override { active().pause(); }
    void stopPlayback(StopReason reason) override;
    void seekBy(int seconds) override { active().seekBy(seconds); }
    void seekTo(int seconds) override { active().seekTo(seconds); }
    void changeVolume(int delta) override { active().changeVolume(delta); }
    void toggleMute() override { active().toggleMute(); }
    void toggleCaptions() override { active().toggleCaptions(); }
    void shiftCaptions(int deltaMs) override { active().shiftCaptions(deltaMs); }
    void resetCaptionShift() override { active().resetCaptionShift(); }
    void markRepeatStart() override { active().markRepeatStart(); }
    void markRepeatEnd() override { active().markRepeatEnd(); }
    void toggleRepeat() override { active().toggleRepeat(); }
    void sizeToNative() override { active().sizeToNative(); }
    void toggleStretch() override { active().toggleStretch(); }
    void tick() override { active().tick(); }

    bool isLoaded() const override { return active().isLoaded(); }
    bool isPlaying() const override { return active().isPlaying(); }
    bool isMuted() const override { return active().isMuted(); }
    bool captionsShown() const override { return active().captionsShown(); }
    bool repeatOn() const override { return active().repeatOn(); }
    bool stretched() const override { return active().stretched(); }
    // The stored volume (LPLAYER VOL) is the local one.
    int volume() const override { return local_->volume(); }

  private:
    PlaybackOperations& active() const { return portalActive() ? *portal_ : *local_; }

    NullPlaybackOperations null_;
    PlaybackOperations* local_ = &null_;    // not owned
    PlaybackOperations* portal_ = nullptr;  // not owned
    bool localMode_ = false;
};

}  // namespace zt
