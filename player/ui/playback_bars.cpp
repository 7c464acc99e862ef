/*
 * Pushes the playback state, the times and the play list's names into the two bars and audio
 * mode's list popup. refresh samples the times once through the supplied callback and shows the
 * same values on both bars. While the popup is visible, refresh rebuilds it only when its current
 * entry or entry count has changed, and toggleAudioList always rebuilds it before showing it.
 */
#include "player/ui/playback_bars.h"

#include <QStringList>

#include "player/playback/playback_operations.h"
#include "player/playback/playlist/playlist_model.h"
#include "player/ui/audio_list_popup.h"
#include "player/ui/bar_wiring.h"

namespace zt {

PlaybackBars::PlaybackBars(ControlBar& controlBar, AudioModeBar& audioBar,
                           AudioListPopup& audioList, const PlaybackOperations& playback,
                           const PlaylistModel& list, std::function<Times()> times)
    : controlBar_(controlBar),
      audioBar_(audioBar),
      audioList_(audioList),
      playback_(playback),
      list_(list),
      times_(std::move(times)) {}

void PlaybackBars::refresh() {
    // A single call, so both bars show the same second.
    const Times t = times_();
    showPlayback(controlBar_, playback_, t.positionSec, t.durationSec);
    showPlayback(audioBar_, playback_, t.positionSec, t.durationSec);
    if (audioList_.isVisible()) {
        refreshAudioList(false);
    }
}

void PlaybackBars::toggleAudioList(const QRect& bar, const QRect& screen) {
    if (audioList_.isVisible()) {
        audioList_.hide();
        return;
    }
    // Forced, because the names may have changed while the popup was hidden even if the current
    // entry and count are the same.
    refreshAudioList(true);
    audioList_.showBeside(bar, screen);
}

void PlaybackBars::refreshAudioList(bool force) {
    const int current = list_.currentIndex();
    const int count = int(list_.size());
    // The starting pair {-2, -1} matches no real list, because a count is never negative, so the
    // first unforced call always rebuilds.
    if (!force && current == audioListShown_.first && count == audioListShown_.second) {
        return;
    }
    QStringList names;
    names.reserve(count);
    for (const PlaylistEntry& entry : list_.entries()) {
        names << QString::fromStdString(entry.displayName);
    }
    audioList_.setEntries(names, current);
    audioListShown_ = {current, count};
}

}  // namespace zt
