// Portal playback: the playback operations when the media plays inside the portal page of
// playPanel. Every command becomes a named call into the page ("PlayStart", "PlayPause",
// "SetVolume", ...), and the playback tick (timer 1) polls the page for its state, position and
// length. UI thread only.
//
// A portal item counts as loaded while playPanel shows a usable page of a kind that has a
// player (1 TV, 2 film, 8 channel) or a play flow has named the item it started
// (setContentId). The pick flows that start items are later work; until they come, loading a
// film page into playPanel is what makes the item loaded.
#pragma once

#include "player/playback/time_text.h"

#include <QString>
#include <functional>
#include <memory>

#include "player/playback/playback_operations.h"
#include "player/portal/page_calls.h"

class QTimer;

namespace zt {

// What portal playback needs of the main window besides the PlaybackHost.
struct PortalPlaybackHooks {
    // playPanel holds a usable portal page (its ready flag).
    std::function<bool()> playPanelReady;
    // playPanel's page kind bit (playPanelKind).
    std::function<PageKindBits()> playPanelKind;
    // After a stop: playPanel returns to the portal's "g_logo.asp" (or the local pages while
    // the portal cannot be reached).
    std::function<void()> returnToLogoPage;
    // The position and length texts ("%02d:%02d:%02d") for the time display.
    std::function<void(const QString& position, const QString& duration)> showTimes;
    // The "connecting" notice with its text; an empty text hides it.
    std::function<void(const QString& text)> showConnectingNotice;
};

class PortalPlayback : public PlaybackOperations {
  public:
    // The connecting notice gives up after this long without a position (300 ticks of 100 ms).
    static constexpr int kConnectingLimitMs = 30000;

    PortalPlayback(PageCalls& calls, PlaybackHost& host, PortalPlaybackHooks hooks);
    ~PortalPlayback() override;

    // playPanel holds a new usable page of kind `kind`. A page without a player ends what the
    // previous page played (without calls: that page is gone).
    void playPageLoaded(PageKindBits kind);
    // The play flows name the item they start (contentId, up to 255 characters).
    void setContentId(const QString& contentId);
    // The stored volume (LPLAYER VOL, 0..10000) at start.
    void setStoredVolume(int volume);
    // Ctrl+H / Ctrl+E: "SetLang" with "Korea Captions" (0) or "English Captions" (1). True when
    // the call was made; the page then gets the position again.
    bool setCaptionLanguage(int language);
    // The connecting notice of a starting stream; hidden by the first tick with a position.
    void showConnecting(const QString& text);
    void hideConnecting();
    void setConnectingLimitMs(int ms);

    // PlaybackOperations.
    bool openMedia(const QString& path) override;  // local media only: false
    void play() override;
    void pause() override;
    void stopPlayback(StopReason reason) override;
    void seekBy(int seconds) override;
    void seekTo(int seconds) override;
    void changeVolume(int delta) override;
    void toggleMute() override;
    void toggleCaptions() override;
    void shiftCaptions(int) override {}  // the portal's captions are the page's
    void resetCaptionShift() override {}
    void markRepeatStart() override;
    void markRepeatEnd() override;
    void toggleRepeat() override;
    void sizeToNative() override;
    void toggleStretch() override {}  // the page lays out its own player
    void tick() override;

    bool isLoaded() const override;
    bool isPlaying() const override { return portalState_ == 1; }
    bool isMuted() const override { return portalMuted_; }
    bool captionsShown() const override { return captionsShown_; }
    bool repeatOn() const override { return repeatOn_; }
    bool stretched() const override { return false; }
    int volume() const override { return portalVolume_; }

    int portalState() const { return portalState_; }
    int positionSec() const { return portalPositionSec_; }
    int durationSec() const { return portalDurationSec_; }
    bool portalStarted() const { return portalStarted_; }
    bool connectingShown() const { return connectingShown_; }
    const QString& contentTitle() const { return contentTitle_; }
    const QString& contentId() const { return contentId_; }
    int captionLanguage() const { return captionLanguage_; }

  private:
    int call(ScriptCallId id, QStringList args = {});
    void applyVolume();
    void readVolume();
    void showTimes();
    void showTitle(const QString& title);
    bool stopAtEnd();
    void firstRunningTick(PageKindBits kind);
    void repeatTick();
    void clearState();
    void repeatMessage(const QString& text, bool error);

    PageCalls& calls_;
    PlaybackHost& host_;
    PortalPlaybackHooks hooks_;
    std::unique_ptr<QTimer> connectingLimit_;

    bool playPage_ = false;       // playPanel's page has a player (kind 1, 2 or 8)
    QString contentId_;           // the item a play flow started; empty until one does
    QString contentTitle_;        // "GetMediaInfoString" / "GetRealTimePlayName"
    int portalState_ = 0;         // 0 idle, 1 playing, 2 paused
    int portalPositionSec_ = 0;   // whole seconds, never negative
    int portalDurationSec_ = 0;   // whole seconds; 0 while the page does not know it
    bool portalStarted_ = false;  // "PlayStart" made; the next running tick reads the length
    bool positionSeen_ = false;   // the position was above 0 since the start
    int portalVolume_ = 10000;    // 0..10000
    bool portalMuted_ = false;
    bool captionsShown_ = true;
    int captionLanguage_ = 0;  // 0 Korean, 1 English
    bool connectingShown_ = false;
    int repeatStart_ = -1;  // seconds, -1 unset
    int repeatEnd_ = -1;
    bool repeatOn_ = false;
};

}  // namespace zt
