/*
 * Connects a bar's request signals to the playback that a PlaybackSource returns, and pushes a
 * playback's state back into a bar. The source is called anew on each request, so each request
 * reaches the playback it returns at that moment. Only the control bar gets relative seeking.
 */
#include "player/ui/bar_wiring.h"

#include "player/ui/audio_mode_bar.h"
#include "player/ui/control_bar.h"

namespace zt {

namespace {

// Connects the requests both bars share; `Bar` is ControlBar or AudioModeBar.
template <class Bar>
void connectCommon(Bar& bar, const PlaybackSource& playback) {
    // Each lambda holds a copy of the source, and using the bar as context ends the connection
    // when the bar is destroyed.
    QObject::connect(&bar, &Bar::playRequested, &bar, [playback] { playback().play(); });
    QObject::connect(&bar, &Bar::pauseRequested, &bar, [playback] { playback().pause(); });
    QObject::connect(&bar, &Bar::stopRequested, &bar,
                     [playback] { playback().stopPlayback(StopReason::Stop); });
    QObject::connect(&bar, &Bar::seekRequested, &bar,
                     [playback](int seconds) { playback().seekTo(seconds); });
    QObject::connect(&bar, &Bar::muteToggleRequested, &bar,
                     [playback] { playback().toggleMute(); });
    // The bar asks for an absolute volume but the operations take a change: 6000 requested with
    // 4500 current gives changeVolume(1500), and an equal value sends nothing.
    QObject::connect(&bar, &Bar::volumeRequested, &bar, [playback](int volume) {
        PlaybackOperations& ops = playback();
        if (volume != ops.volume()) {
            ops.changeVolume(volume - ops.volume());
        }
    });
}

template <class Bar>
void showCommon(Bar& bar, const PlaybackOperations& playback, int positionSec, int durationSec) {
    const PlaybackState state = playbackStateOf(playback);
    bar.setPlaybackState(state);
    // The range is set before the position, because the slider clamps its value to its current
    // range: 300 set under an old 0..100 range would be clamped.
    bar.setDuration(state == PlaybackState::Idle ? 0 : durationSec);
    bar.setPosition(state == PlaybackState::Idle ? 0 : positionSec);
    bar.setVolume(playback.volume());
    bar.setMuted(playback.isMuted());
}

}  // namespace

void connectToPlayback(ControlBar& bar, PlaybackSource playback) {
    connectCommon(bar, playback);
    QObject::connect(&bar, &ControlBar::seekByRequested, &bar,
                     [playback](int seconds) { playback().seekBy(seconds); });
}

void connectToPlayback(AudioModeBar& bar, PlaybackSource playback) {
    connectCommon(bar, playback);
}

PlaybackState playbackStateOf(const PlaybackOperations& playback) {
    // Not loaded means Idle, whatever isPlaying says.
    if (!playback.isLoaded()) {
        return PlaybackState::Idle;
    }
    return playback.isPlaying() ? PlaybackState::Playing : PlaybackState::Paused;
}

void showPlayback(ControlBar& bar, const PlaybackOperations& playback, int positionSec,
                  int durationSec) {
    showCommon(bar, playback, positionSec, durationSec);
}

void showPlayback(AudioModeBar& bar, const PlaybackOperations& playback, int positionSec,
                  int durationSec) {
    showCommon(bar, playback, positionSec, durationSec);
}

}  // namespace zt
