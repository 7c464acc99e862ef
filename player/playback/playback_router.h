// PlaybackRouter: the playback operations the main window holds. Each command goes either to
// the local playback (the player's own video pane) or to the portal playback (the player inside
// playPanel's page): to the portal while `localMode` is 0 and a portal item is loaded, else to
// the local side. Neither side is owned here. UI thread only.
#pragma once

#include <functional>
#include <optional>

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
    // playPanel while no local file is loaded.
    void setLocalMode(bool on) { localMode_ = on; }
    bool localMode() const { return localMode_; }
    // Whether the commands go to the portal playback now.
    bool portalActive() const { return !localMode_ && portal_ && portal_->isLoaded(); }

    // The one notice that what the playback shows may have changed (state, position, volume,
    // mute, the side in use): fired after every operation that reaches a side through here, and
    // through notifyChanged() by whoever sees a change that started elsewhere (the end of the
    // media, an error, the page player's answers). Set once, by the owner of the bars.
    std::function<void()> changed;
    void notifyChanged() const {
        if (changed) {
            changed();
        }
    }

    // An open waits for the media with events running (the window repaints, timers tick, a
    // hand-over or the portal may ask for something else). An open or a stop asked for during
    // that wait is kept, the later one replacing the earlier, and made as soon as the open
    // returns; such a kept open counts as taken (true).
    bool openMedia(const QString& path) override;
    // After a local file was opened (the portal shows a page beside local audio files).
    std::function<void(const QString& path)> localOpened;
    // After a stop command ended local playback (not its end, nor a stop that shows a page of
    // its own): the portal's logo page returns, or the local start pages while it is lost.
    std::function<void()> localStopped;
    void play() override { run(&PlaybackOperations::play); }
    void pause() override { run(&PlaybackOperations::pause); }
    void stopPlayback(StopReason reason) override;
    void seekBy(int seconds) override { run(&PlaybackOperations::seekBy, seconds); }
    void seekTo(int seconds) override { run(&PlaybackOperations::seekTo, seconds); }
    void changeVolume(int delta) override { run(&PlaybackOperations::changeVolume, delta); }
    void toggleMute() override { run(&PlaybackOperations::toggleMute); }
    void toggleCaptions() override { run(&PlaybackOperations::toggleCaptions); }
    void shiftCaptions(int deltaMs) override { run(&PlaybackOperations::shiftCaptions, deltaMs); }
    void resetCaptionShift() override { run(&PlaybackOperations::resetCaptionShift); }
    void markRepeatStart() override { run(&PlaybackOperations::markRepeatStart); }
    void markRepeatEnd() override { run(&PlaybackOperations::markRepeatEnd); }
    void toggleRepeat() override { run(&PlaybackOperations::toggleRepeat); }
    void sizeToNative() override { run(&PlaybackOperations::sizeToNative); }
    void toggleStretch() override { run(&PlaybackOperations::toggleStretch); }
    void tick() override { run(&PlaybackOperations::tick); }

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
    // `path` by value: the caller's text may change while the open waits.
    bool openNow(QString path);
    void stopNow(StopReason reason);
    // `op` on the side in use, then the notice.
    template <class... Args>
    void run(void (PlaybackOperations::*op)(Args...), Args... args) {
        (active().*op)(args...);
        notifyChanged();
    }

    NullPlaybackOperations null_;
    PlaybackOperations* local_ = &null_;    // not owned
    PlaybackOperations* portal_ = nullptr;  // not owned
    bool localMode_ = false;
    bool opening_ = false;  // an open is under way (its wait may run other work)
    // Asked for during an open, at most one of the two set; made when the open returns.
    std::optional<QString> deferredOpen_;
    std::optional<StopReason> deferredStop_;
};

}  // namespace zt
