// The playback operations that every user command reaches (keys, menus, buttons, the play list
// and the portal bridge). The main window owns one implementation and dispatches to it; each
// operation decides itself between local playback and the portal page's player.
#pragma once

#include <QString>

namespace zt {

// Why playback stops, which decides what follows the stop.
enum class StopReason {
    EndOfMedia,           // the media played to its end: a local play list moves on
    Stop,                 // a stop command, an error, another open: the portal's logo page returns
    StopWithoutLogoPage,  // the caller shows a page of its own next, or the program is closing
};

class PlaybackOperations {
  public:
    virtual ~PlaybackOperations() = default;

    // Opens a media path or stream address and starts it. Returns false when it cannot play.
    virtual bool openMedia(const QString& path) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stopPlayback(StopReason reason) = 0;
    virtual void seekBy(int seconds) = 0;
    virtual void seekTo(int seconds) = 0;
    virtual void changeVolume(int delta) = 0;  // player volume unit, 0..10000
    virtual void toggleMute() = 0;
    virtual void toggleCaptions() = 0;
    virtual void shiftCaptions(int deltaMs) = 0;  // +500 / -500
    virtual void resetCaptionShift() = 0;
    virtual void markRepeatStart() = 0;
    virtual void markRepeatEnd() = 0;
    virtual void toggleRepeat() = 0;
    virtual void sizeToNative() = 0;
    virtual void toggleStretch() = 0;
    // The playback tick (timer 1, every second while something plays).
    virtual void tick() = 0;

    // State for menus (greying and check marks) and window modes.
    virtual bool isLoaded() const = 0;   // something local or a portal item is loaded
    virtual bool isPlaying() const = 0;  // playing, not paused
    virtual bool isMuted() const = 0;
    virtual bool captionsShown() const = 0;
    virtual bool repeatOn() const = 0;
    virtual bool stretched() const = 0;
    virtual int volume() const = 0;  // 0..10000

    // The mouse wheel over the picture: a step of 120 or more raises the volume by 500, -120 or
    // less lowers it; nothing while muted or with nothing loaded.
    void wheelStep(int delta) {
        if (isMuted() || !isLoaded()) {
            return;
        }
        if (delta >= 120) {
            changeVolume(+500);
        } else if (delta <= -120) {
            changeVolume(-500);
        }
    }
};

// What the playback side needs from the main window.
class PlaybackHost {
  public:
    virtual ~PlaybackHost() = default;
    // The status line: caption ("시스템", "미디어", "TIP", "에러", ...) and text.
    virtual void showStatusMessage(const QString& caption, const QString& text) = 0;
    // Window title suffix: "" gives "진타로(ZINTARO)", else "진타로(ZINTARO)-<suffix>".
    virtual void setTitleSuffix(const QString& suffix) = 0;
    // 0 normal, 2 full screen.
    virtual int displayMode() const = 0;
    // Playback started or stopped (for on-top-while-playing, full screen on play, timer 1).
    virtual void playbackStateChanged(bool playing) = 0;
    // The play list: play its current/first entry, or move on at the end of the media.
    virtual void playListPlay() = 0;
    virtual void mediaEnded() = 0;
    // Resize the main window so that the picture area is w x h.
    virtual void resizePictureArea(int width, int height) = 0;
};

}  // namespace zt
