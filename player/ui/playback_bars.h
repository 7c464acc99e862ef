// The windows that show the playback: the control bar, the audio-mode bar and audio mode's small
// play list. refresh() is the one place they learn the playback's state, times, volume and mute
// and the list's names; the owner calls it on the playback's change notice. UI thread only.
#pragma once

#include <QRect>
#include <functional>
#include <utility>

namespace zt {

class AudioListPopup;
class AudioModeBar;
class ControlBar;
class PlaybackOperations;
class PlaylistModel;

class PlaybackBars {
  public:
    // Seconds of whichever player the commands reach (the page's while a portal item plays).
    struct Times {
        int positionSec = 0;
        int durationSec = 0;
    };

    // All references outlive the bars object.
    PlaybackBars(ControlBar& controlBar, AudioModeBar& audioBar, AudioListPopup& audioList,
                 const PlaybackOperations& playback, const PlaylistModel& list,
                 std::function<Times()> times);

    void refresh();

    // Shows the small play list beside `bar` (the compact window, global coordinates) inside
    // `screen`, or hides it when shown.
    void toggleAudioList(const QRect& bar, const QRect& screen);

  private:
    // The popup's names, rebuilt when the current entry or the count changed, or when `force`d.
    void refreshAudioList(bool force);

    ControlBar& controlBar_;
    AudioModeBar& audioBar_;
    AudioListPopup& audioList_;
    const PlaybackOperations& playback_;
    const PlaylistModel& list_;
    std::function<Times()> times_;
    std::pair<int, int> audioListShown_{-2, -1};  // current entry and count the popup shows
};

}  // namespace zt
