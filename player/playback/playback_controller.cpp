/*
 * Carries out local playback commands on a VideoPane and reports to the PlaybackHost. The pane's
 * onMediaEnded and onMediaError callbacks, installed in the constructor and removed in the
 * destructor, lead back into stopPlayback. volume_ is kept as 0..10000 while the player takes
 * -10000..0, so applyVolume receives volume_ - 10000. tick, called every second, refreshes
 * positionSec_, learns a length that becomes known late and enforces the A-B range set by
 * markRepeatStart, markRepeatEnd and toggleRepeat; stopPlayback clears that range.
 */
#include "player/playback/playback_controller.h"

#include <algorithm>

#include "platform/message_box.h"
#include "player/playback/captions/caption_track.h"
#include "player/playback/media_routing.h"
#include "player/playback/playback_log.h"
#include "player/playback/video_pane.h"

namespace zt {

PlaybackController::PlaybackController(VideoPane& pane, PlaybackHost& host, int initialVolume)
    : pane_(pane), host_(host), volume_(std::clamp(initialVolume, 0, 10000)) {
    pane_.onMediaEnded = [this] { stopPlayback(StopReason::EndOfMedia); };
    pane_.onMediaError = [this](const QString& reason) { onMediaError(reason); };
}

PlaybackController::~PlaybackController() {
    // Cleared so the pane, which outlives the controller, no longer calls back into it.
    pane_.onMediaEnded = nullptr;
    pane_.onMediaError = nullptr;
}

bool PlaybackController::isLoaded() const {
    return pane_.loaded();
}

bool PlaybackController::isPlaying() const {
    return pane_.localState() == 1;
}

QString PlaybackController::positionText() const {
    return timeText(positionSec_);
}

bool PlaybackController::openMedia(const QString& path) {
    if (isLoaded()) {
        // An open over loaded media first stops it with Stop, which also clears localMode_ and the
        // repeat range.
        stopPlayback(StopReason::Stop);
    }
    host_.showStatusMessage(QStringLiteral("시스템"),
                            QStringLiteral("미디어 재생을 준비중입니다..."));
    const QString name = displayName(path);
    // The shift restarts at 0 for every open, matching the new media's track.
    captionShift_ = 0.0;
    const bool ok = pane_.open(path);
    if (ok) {
        localMode_ = true;
        host_.showStatusMessage(QStringLiteral("미디어"), name);
        host_.setTitleSuffix(name);
        // The remembered volume goes to the new player: -10000 when muted, else e.g. volume_ 7000
        // gives -3000.
        applyVolume(muted_ ? -10000 : volume_ - 10000);
    } else {
        host_.showStatusMessage(QStringLiteral("에러"),
                                QStringLiteral("%1 미디어을 열 수 없습니다.").arg(name));
    }
    positionSec_ = 0;
    // Read only after a successful open that has a player; otherwise empty.
    mediaInfo_ = ok && pane_.player() ? pane_.player()->getMediaInfo() : QString();
    relayout();
    host_.playbackStateChanged(ok);
    return ok;
}

void PlaybackController::play() {
    if (!isLoaded()) {
        // With nothing loaded, play starts the play list instead.
        host_.playListPlay();
        return;
    }
    // Resume only: play while playing leaves it playing.
    if (pane_.localState() == 2) {
        pane_.togglePause();
    }
}

void PlaybackController::pause() {
    if (isLoaded()) {
        pane_.togglePause();
    }
}

void PlaybackController::stopPlayback(StopReason reason) {
    // The position is kept in lastPositionSec_ before it is reset.
    lastPositionSec_ = positionSec_;
    positionSec_ = 0;
    pane_.close();
    repeatStart_ = -1;
    repeatEnd_ = -1;
    repeatOn_ = false;
    mediaInfo_.clear();
    host_.playbackStateChanged(false);
    // At the natural end of local media, localMode_ stays set and the host moves the play list on;
    // the status line and title keep their text.
    if (reason == StopReason::EndOfMedia && localMode_) {
        host_.mediaEnded();
        return;
    }
    // Any other stop leaves local mode and clears the status line and title suffix.
    localMode_ = false;
    host_.showStatusMessage(QString(), QString());
    host_.setTitleSuffix(QString());
}

void PlaybackController::onMediaError(const QString& reason) {
    // The name is read before stopPlayback closes the pane.
    const QString name = displayName(pane_.currentPath());
    qCInfo(lcPlayback, "stopped by an error: %s", qUtf8Printable(reason));
    stopPlayback(StopReason::Stop);
    host_.showStatusMessage(
        QStringLiteral("에러"),
        QStringLiteral("%1 미디어를 재생하는 중 오류가 발생하였습니다.").arg(name));
}

int PlaybackController::currentSecond() const {
    MediaPlayerBase* player = pane_.player();
    if (!player) {
        return 0;
    }
    // Milliseconds are truncated to whole seconds and negatives become 0; e.g. 65,999 ms gives 65.
    return int(std::max<qint64>(player->getPositionMs() / 1000, 0));
}

void PlaybackController::seekBy(int seconds) {
    // A zero length may be one not yet known, so it is refreshed once before giving up.
    if (isLoaded() && pane_.durationSec() <= 0) {
        pane_.refreshDuration();
    }
    if (!isLoaded() || pane_.durationSec() <= 0) {
        return;
    }
    // Clamped to the media; e.g. at 10 s, seekBy(-30) goes to 0, and near the end the target stops
    // at the duration.
    const int target = std::clamp(currentSecond() + seconds, 0, pane_.durationSec());
    seekTo(target);
    pane_.showMessage(QStringLiteral("영상위치이동 : %1").arg(timeText(target)));
}

void PlaybackController::seekTo(int seconds) {
    MediaPlayerBase* player = pane_.player();
    if (!isLoaded() || !player) {
        return;
    }
    const int duration = pane_.durationSec();
    // With no known length, only negatives are clamped.
    const int target = duration > 0 ? std::clamp(seconds, 0, duration) : std::max(seconds, 0);
    player->seekToMs(qint64(target) * 1000);
    // positionSec_ is updated at once instead of waiting for the next tick.
    positionSec_ = target;
}

void PlaybackController::applyVolume(int v) {
    if (MediaPlayerBase* player = pane_.player()) {
        // Clamped to the player's -10000..0 range.
        player->setVolume(std::clamp(v, -10000, 0));
    }
}

int PlaybackController::readVolume() const {
    MediaPlayerBase* player = pane_.player();
    return player ? player->getVolume() : -10000;
}

void PlaybackController::afterVolumeChange() {
    const int read = readVolume();
    // A reading of -10000 (no player, no sound, or muted) leaves volume_ unchanged, so muting
    // keeps the level to return to.
    if (read != -10000) {
        volume_ = read + 10000;
    }
    // Shown in percent, e.g. 7500 shows 75%.
    pane_.showMessage(QString::asprintf("볼륨조정 : %02d%%", volume_ / 100));
}

void PlaybackController::changeVolume(int delta) {
    // E.g. 9800 + 500 is clamped to 10000.
    volume_ = std::clamp(volume_ + delta, 0, 10000);
    applyVolume(volume_ - 10000);
    afterVolumeChange();
}

void PlaybackController::toggleMute() {
    muted_ = !muted_;
    applyVolume(muted_ ? -10000 : volume_ - 10000);
    afterVolumeChange();
}

void PlaybackController::setCaptionSettings(const captions::CaptionStyle& style,
                                            captions::CaptionLanguage language, bool showCaptions) {
    captionsOn_ = showCaptions;
    pane_.setCaptionSettings(style, language, showCaptions);
}

void PlaybackController::toggleCaptions() {
    captionsOn_ = !captionsOn_;
    pane_.setCaptionsOn(captionsOn_);
    relayout();
    pane_.showMessage(QString::fromStdString(captions::switchMessage(captionsOn_)));
}

// Positive shifts show captions earlier. Without a caption track the value is only shown; the
// next open starts at 0 anyway.
void PlaybackController::shiftCaptions(int deltaMs) {
    const double deltaSec = deltaMs / 1000.0;
    std::string message;
    if (captions::CaptionTrack* track = pane_.captionTrack()) {
        // With a track, the track applies the shift and its value is copied back, so both agree.
        message = track->shiftBy(deltaSec);
        captionShift_ = track->shift();
    } else {
        // Without a track the value is only accumulated and shown; e.g. two +500 steps give 1.0 s.
        captionShift_ += deltaSec;
        message = captions::shiftMessage(captionShift_);
    }
    pane_.showMessage(QString::fromStdString(message));
}

void PlaybackController::resetCaptionShift() {
    if (captions::CaptionTrack* track = pane_.captionTrack()) {
        pane_.showMessage(QString::fromStdString(track->resetShift()));
        captionShift_ = track->shift();
        return;
    }
    captionShift_ = 0.0;
    pane_.showMessage(QString::fromStdString(captions::shiftMessage(captionShift_)));
}

void PlaybackController::repeatNotice(const QString& text) {
    // A loaded video shows the notice over its picture; audio-only or unloaded media use a box
    // instead.
    if (isLoaded() && !pane_.audioOnly()) {
        pane_.showMessage(text);
        return;
    }
    platform::messageBox(&pane_, text, QStringLiteral("확인"), platform::MessageIcon::Information);
}

void PlaybackController::repeatError(const QString& text) {
    platform::messageBox(&pane_, text, QStringLiteral("에러"), platform::MessageIcon::Critical);
}

void PlaybackController::markRepeatStart() {
    if (!isLoaded()) {
        return;
    }
    // Positions are marked in whole seconds at the moment of marking.
    repeatStart_ = currentSecond();
    repeatNotice(QStringLiteral("반복구간 시작설정 : %1").arg(timeText(repeatStart_)));
}

void PlaybackController::markRepeatEnd() {
    if (!isLoaded()) {
        return;
    }
    if (repeatStart_ < 0) {
        repeatError(QStringLiteral("시작위치를 먼저 설정해주세요."));
        return;
    }
    repeatEnd_ = currentSecond();
    // An end before the start is rejected with a box; repeatEnd_ keeps that value, which
    // toggleRepeat checks again.
    if (repeatEnd_ < repeatStart_) {
        repeatError(
            QStringLiteral("위치 지정이 잘못되었습니다. 다시 (시작/끝) 위치를 설정해 주세요."));
        return;
    }
    repeatNotice(QStringLiteral("반복구간 끝설정 : %1").arg(timeText(repeatEnd_)));
    // A new end while repeating keeps repeating, now up to the new end.
    if (!repeatOn_) {
        // A valid end switches repeating on, which seeks to the start.
        toggleRepeat();
    }
}

void PlaybackController::toggleRepeat() {
    if (!isLoaded()) {
        return;
    }
    if (repeatStart_ < 0 || repeatEnd_ < 0) {
        repeatError(QStringLiteral("반복할 구간위치를 먼저 설정해주세요."));
        return;
    }
    if (repeatOn_) {
        repeatOn_ = false;
        repeatNotice(QStringLiteral("반복구간 플레이 종료."));
        return;
    }
    // An end before the start would send the tick back to the start every second forever.
    if (repeatEnd_ < repeatStart_) {
        repeatError(
            QStringLiteral("위치 지정이 잘못되었습니다. 다시 (시작/끝) 위치를 설정해 주세요."));
        return;
    }
    repeatOn_ = true;
    // Starting a repeat jumps to its start at once.
    seekTo(repeatStart_);
}

void PlaybackController::sizeToNative() {
    if (!isLoaded() || pane_.audioOnly()) {
        return;
    }
    // Audio-only media have no picture size to fit the window to.
    host_.resizePictureArea(pane_.nativeWidth(), pane_.nativeHeight());
}

void PlaybackController::toggleStretch() {
    stretch_ = !stretch_;
    relayout();
}

void PlaybackController::relayout() {
    pane_.layout(stretch_, host_.displayMode());
}

void PlaybackController::tick() {
    if (!isLoaded()) {
        return;
    }
    positionSec_ = currentSecond();
    if (pane_.durationSec() <= 0) {
        pane_.refreshDuration();  // the slider's range once the length is known
    }
    // E.g. with a range of 30..45, once the tick reads 45 or later playback returns to 30 and the
    // range is shown.
    if (repeatOn_ && positionSec_ >= repeatEnd_) {
        seekTo(repeatStart_);
        pane_.showMessage(QStringLiteral("반복구간 : (%1) ~ (%2)")
                              .arg(timeText(repeatStart_), timeText(repeatEnd_)));
    }
}

}  // namespace zt
