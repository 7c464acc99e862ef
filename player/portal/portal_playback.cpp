/*
 * Plays items in the player of a portal page through named page-script calls and mirrors that
 * player's state in the window. portalState_ is 0 when stopped, 1 while playing and 2 while
 * paused; the playback tick polls the page's status and position, reads the length and title on
 * the first running tick, and ends the item at its length. A single-shot timer limits how long the
 * connecting notice may stay before an error box and a stop. Volume is kept from 0 to 10000 and
 * sent to the page in percent, and A-B repeat is done here by seeking back from the tick.
 */
#include "player/portal/portal_playback.h"

#include <QTimer>
#include <algorithm>

#include "platform/message_box.h"

namespace zt {

namespace {

using enum ScriptCallId;

const QString kMedia = QStringLiteral("미디어");

// The pages of playPanel that have a player.
constexpr PageKindBits kPlayerPages = PageKind::TvPage | PageKind::FilmPage | PageKind::ChannelPage;

bool hasPlayer(PageKindBits kind) {
    return kind.testAnyFlags(kPlayerPages);
}

}  // namespace

PortalPlayback::PortalPlayback(PageCalls& calls, PlaybackHost& host, PortalPlaybackHooks hooks)
    : calls_(calls), host_(host), hooks_(std::move(hooks)), connectingLimit_(new QTimer) {
    connectingLimit_->setSingleShot(true);
    connectingLimit_->setInterval(kConnectingLimitMs);
    QObject::connect(connectingLimit_.get(), &QTimer::timeout, [this] {
        // Does nothing once a running position or a stop has already hidden the notice.
        if (!connectingShown_) {
            return;
        }
        hideConnecting();
        platform::messageBox(
            nullptr,
            QStringLiteral("해당 서버에 연결할 수 없습니다.\n\n 원인)영상경로가 잘못되었거나 "
                           "영상을 보기 위해서는 [윈도우미디어플레이어]의\n 네트워크설정을 TCP로 "
                           "바꾸셔야 합니다.\n\n       ==> 진타로의 커뮤니티의 FAQ참조 "),
            QStringLiteral("에러"), platform::MessageIcon::Critical);
        // Ends the item and sends the play panel back to its logo page.
        stopPlayback(StopReason::Stop);
    });
}

PortalPlayback::~PortalPlayback() = default;

int PortalPlayback::call(ScriptCallId id, QStringList args) {
    return calls_.callPageScript(id, std::move(args));
}

// ---- What the main window and the flows tell

void PortalPlayback::playPageLoaded(PageKindBits kind) {
    // A new play-panel page while an item played or was starting means its player is gone: the
    // window is told playback stopped, without any call to the page.
    if (portalState_ != 0 || portalStarted_) {
        // The page that played is gone with its player.
        clearState();
        host_.playbackStateChanged(false);
        host_.setTitleSuffix(QString());
    }
    playPage_ = hasPlayer(kind);
    // A page without a player also drops the content id, so isLoaded() turns false.
    if (!playPage_) {
        contentId_.clear();
    }
}

void PortalPlayback::setContentId(const QString& contentId) {
    contentId_ = contentId.left(255);
}

void PortalPlayback::setStoredVolume(int volume) {
    // Example: a stored 7550 goes to the page as 75 percent.
    portalVolume_ = std::clamp(volume, 0, 10000);
}

bool PortalPlayback::setCaptionLanguage(int language) {
    const bool english = language == 1;
    // The language is remembered only when the page took the call; a refused call keeps the
    // previous one.
    if (!call(SetLang,
              {english ? QStringLiteral("English Captions") : QStringLiteral("Korea Captions")})) {
        return false;
    }
    captionLanguage_ = english ? 1 : 0;
    if (portalState_ != 0) {
        call(SetCurrentPosition, {QString::number(portalPositionSec_)});
    }
    return true;
}

void PortalPlayback::showConnecting(const QString& text) {
    connectingShown_ = true;
    if (hooks_.showConnectingNotice) {
        hooks_.showConnectingNotice(text);
    }
    // Restarted on each call, so a second notice gets the full limit again.
    connectingLimit_->start();
}

void PortalPlayback::setConnectingLimitMs(int ms) {
    // At least 1 ms, so a zero or negative limit still ends in a timeout.
    connectingLimit_->setInterval(std::max(ms, 1));
}

void PortalPlayback::hideConnecting() {
    // Stopped even when no notice is shown, so clearState can call this in every case.
    connectingLimit_->stop();
    if (!connectingShown_) {
        return;
    }
    connectingShown_ = false;
    if (hooks_.showConnectingNotice) {
        hooks_.showConnectingNotice(QString());
    }
}

// ---- Commands

bool PortalPlayback::isLoaded() const {
    // Needs the play panel ready and either a page with a player or a content id; otherwise play()
    // falls back to the window's own play list.
    const bool ready = hooks_.playPanelReady && hooks_.playPanelReady();
    return ready && (playPage_ || !contentId_.isEmpty());
}

bool PortalPlayback::openMedia(const QString&) {
    return false;
}

void PortalPlayback::play() {
    if (!isLoaded()) {
        host_.playListPlay();
        return;
    }
    // A refused PlayStart changes no state.
    if (!call(PlayStart)) {
        return;
    }
    // Only a start from stopped marks the item as starting; a resume from pause keeps the length
    // already read.
    if (portalState_ == 0) {
        portalStarted_ = true;
        positionSeen_ = false;
    }
    portalState_ = 1;
    host_.playbackStateChanged(true);  // timer 1, on top while playing, full screen on play
}

void PortalPlayback::pause() {
    // Only a playing item pauses; when paused or stopped this does nothing.
    if (portalState_ != 1 || !call(PlayPause)) {
        return;
    }
    portalState_ = 2;
}

void PortalPlayback::stopPlayback(StopReason reason) {
    // State is cleared and the window told before PlayStop, so the stop holds even when the page
    // refuses the call.
    clearState();
    contentId_.clear();
    host_.playbackStateChanged(false);
    call(PlayStop);
    if (reason != StopReason::StopWithoutLogoPage && hooks_.returnToLogoPage) {
        hooks_.returnToLogoPage();
    }
    host_.showStatusMessage(QString(), QString());
    host_.setTitleSuffix(QString());
}

void PortalPlayback::clearState() {
    portalState_ = 0;
    portalPositionSec_ = 0;
    portalDurationSec_ = 0;
    portalStarted_ = false;
    positionSeen_ = false;
    repeatStart_ = -1;
    repeatEnd_ = -1;
    repeatOn_ = false;
    hideConnecting();
    showTimes();
}

void PortalPlayback::seekBy(int seconds) {
    // No seek without an item or a known length.
    if (portalState_ == 0 || portalDurationSec_ <= 0) {
        return;
    }
    // Example: at 590 of 600 s, seekBy(30) asks for 620 and is clamped to 600.
    seekTo(std::clamp(portalPositionSec_ + seconds, 0, portalDurationSec_));
}

void PortalPlayback::seekTo(int seconds) {
    // Negative targets become 0; the position is taken only when the page accepted the seek.
    const int at = std::max(seconds, 0);
    if (!call(SetCurrentPosition, {QString::number(at)})) {
        return;
    }
    portalPositionSec_ = at;
    showTimes();
    host_.showStatusMessage(kMedia, QStringLiteral("영상위치이동 : %1").arg(timeText(at)));
}

void PortalPlayback::changeVolume(int delta) {
    portalVolume_ = std::clamp(portalVolume_ + delta, 0, 10000);
    applyVolume();
}

void PortalPlayback::toggleMute() {
    portalMuted_ = !portalMuted_;
    applyVolume();
}

// "SetVolume" in percent (0 while muted), then the page's volume is read back.
void PortalPlayback::applyVolume() {
    // Example: a volume of 7550 is sent as 75; muting sends 0 but keeps 7550 for the unmute.
    call(SetVolume, {QString::number(portalMuted_ ? 0 : portalVolume_ / 100)});
    readVolume();
    host_.showStatusMessage(
        kMedia, QString::asprintf("볼륨조정 : %02d%%", portalMuted_ ? 0 : portalVolume_ / 100));
}

void PortalPlayback::readVolume() {
    // A page that does not answer is taken to be at full volume.
    if (!call(GetVolume)) {
        portalVolume_ = 10000;
        return;
    }
    // 0 is what a muted page answers: the stored volume stays.
    const int percent = calls_.scriptResult().intValue;
    if (percent > 0) {
        // Example: an answer of 42 stores 4200; answers above 100 are held at 10000.
        portalVolume_ = std::min(percent, 100) * 100;
    }
}

void PortalPlayback::toggleCaptions() {
    const bool show = !captionsShown_;
    // The flag flips only when the page took the call, and the box reports the new state.
    if (!call(ShowHideCaption, {show ? QStringLiteral("1") : QStringLiteral("0")})) {
        return;
    }
    captionsShown_ = show;
    platform::messageBox(
        nullptr, show ? QStringLiteral("자막상태 : 표시") : QStringLiteral("자막상태 : 숨김"),
        QStringLiteral("상태"), platform::MessageIcon::Information);
}

void PortalPlayback::sizeToNative() {
    if (portalState_ == 0 || !call(GetMediaWidth)) {
        return;
    }
    const int width = calls_.scriptResult().intValue;
    if (!call(GetMediaHeight)) {
        return;
    }
    const int height = calls_.scriptResult().intValue;
    // A zero or negative dimension becomes 100 before the picture area is resized.
    host_.resizePictureArea(width > 0 ? width : 100, height > 0 ? height : 100);
}

// ---- A-B repeat on the page's position

void PortalPlayback::repeatMessage(const QString& text, bool error) {
    platform::messageBox(
        nullptr, text, error ? QStringLiteral("에러") : QStringLiteral("확인"),
        error ? platform::MessageIcon::Critical : platform::MessageIcon::Information);
}

void PortalPlayback::markRepeatStart() {
    if (!isLoaded()) {
        return;
    }
    // Marks use the position last read by the tick, not a new page call.
    repeatStart_ = portalPositionSec_;
    repeatMessage(QStringLiteral("반복구간 시작설정 : %1").arg(timeText(repeatStart_)), false);
}

void PortalPlayback::markRepeatEnd() {
    if (!isLoaded()) {
        return;
    }
    if (repeatStart_ < 0) {
        repeatMessage(QStringLiteral("시작위치를 먼저 설정해주세요."), true);
        return;
    }
    repeatEnd_ = portalPositionSec_;
    if (repeatEnd_ < repeatStart_) {
        repeatMessage(QStringLiteral("위치 지정이 잘못되었습니다. 다시 (시작/끝) 위치를 설정해 "
                                     "주세요."),
                      true);
        return;
    }
    repeatMessage(QStringLiteral("반복구간 끝설정 : %1").arg(timeText(repeatEnd_)), false);
    // Turns repeat on and seeks to the start; if repeat was already on, this turns it off instead.
    toggleRepeat();
}

void PortalPlayback::toggleRepeat() {
    if (!isLoaded()) {
        return;
    }
    if (repeatStart_ < 0 || repeatEnd_ < 0) {
        repeatMessage(QStringLiteral("반복할 구간위치를 먼저 설정해주세요."), true);
        return;
    }
    // Turning repeat off keeps both marks for the next toggle.
    if (repeatOn_) {
        repeatOn_ = false;
        repeatMessage(QStringLiteral("반복구간 플레이 종료."), false);
        return;
    }
    repeatOn_ = true;
    seekTo(repeatStart_);
}

// The loop itself goes to the status line: a box on every pass would stop the film each time.
void PortalPlayback::repeatTick() {
    // Runs before the tick reads a new position, so it works on the previous reading. Example:
    // with marks 30 and 45 and a last reading of 45, it seeks back to 30.
    if (!repeatOn_ || portalPositionSec_ < repeatEnd_) {
        return;
    }
    seekTo(repeatStart_);
    host_.showStatusMessage(
        kMedia,
        QStringLiteral("반복구간 : (%1) ~ (%2)").arg(timeText(repeatStart_), timeText(repeatEnd_)));
}

// ---- The playback tick (timer 1)

void PortalPlayback::tick() {
    repeatTick();
    call(GetPlayStatus);
    const int status = calls_.scriptResult().intValue;
    // Status 0 with a position above 0 means the page's player has stopped; status 0 at position 0
    // leaves a not-yet-running item alone.
    if (status == 0) {
        if (portalPositionSec_ > 0) {
            stopPlayback(StopReason::Stop);
        }
        return;
    }
    call(GetCurrentPosition);
    // The page gives the position as a real number of seconds; it is truncated and held at 0 or
    // above.
    portalPositionSec_ = std::max(0, static_cast<int>(calls_.scriptResult().real));
    showTimes();
    // The first non-zero position shows the item is running, so the connecting notice goes.
    if (connectingShown_ && portalPositionSec_ != 0) {
        hideConnecting();
    }
    const PageKindBits kind = hooks_.playPanelKind ? hooks_.playPanelKind() : PageKindBits();
    // The length is read on the first running tick (below); until then it is no end.
    if (!portalStarted_ && portalPositionSec_ != 0 && portalPositionSec_ >= portalDurationSec_ &&
        kind != PageKind::ChannelPage) {
        stopPlayback(StopReason::Stop);
        return;
    }
    // Only on TV pages is the program name read on every tick; a new name retitles the window.
    if (kind == PageKind::TvPage) {
        call(GetRealTimePlayName);
        const QString name = calls_.scriptResult().text;
        if (!name.isEmpty() && name != contentTitle_) {
            showTitle(name);
        }
    }
    // portalStarted_ is set by play() from stopped; the first tick to get here reads the length
    // and title instead of testing for the end.
    if (portalStarted_) {
        firstRunningTick(kind);
        return;
    }
    if (stopAtEnd()) {
        return;
    }
}

void PortalPlayback::firstRunningTick(PageKindBits kind) {
    // Cleared first, so this runs once for each start.
    portalStarted_ = false;
    positionSeen_ = false;
    call(GetTotalTime);
    portalDurationSec_ = std::max(0, static_cast<int>(calls_.scriptResult().real));
    showTimes();
    // Volume is sent only once the page reports a length, or on a channel page whatever its
    // length.
    if (portalDurationSec_ != 0 || kind == PageKind::ChannelPage) {
        call(SetVolume, {QString::number(portalMuted_ ? 0 : portalVolume_ / 100)});
    }
    call(GetMediaInfoString);
    showTitle(calls_.scriptResult().text);
    call(GetPlayType);
    if (calls_.scriptResult().intValue != 0) {
        hideConnecting();  // the status was non-zero to get here
    }
}

// After the position was once seen above 0, reaching the length ends the item.
bool PortalPlayback::stopAtEnd() {
    // Example: with length 600 and readings 0, 12, … 600, the 12 sets positionSeen_ and the tick
    // that reads 600 stops the item.
    if (positionSeen_ && portalPositionSec_ >= portalDurationSec_) {
        positionSeen_ = false;
        stopPlayback(StopReason::Stop);
        return true;
    }
    if (portalPositionSec_ > 0) {
        positionSeen_ = true;
    }
    return false;
}

void PortalPlayback::showTimes() {
    if (hooks_.showTimes) {
        hooks_.showTimes(timeText(portalPositionSec_), timeText(portalDurationSec_));
    }
}

void PortalPlayback::showTitle(const QString& title) {
    // Cut to 255 characters and shown both in the window title and on the status line.
    contentTitle_ = title.left(255);
    host_.setTitleSuffix(contentTitle_);
    host_.showStatusMessage(kMedia, contentTitle_);
}

}  // namespace zt
