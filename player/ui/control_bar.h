// The skinned control bar at the bottom of the main window: nine image buttons (and the small
// forms of 6 to 8), the time and volume sliders, the time display and the status line. It
// reports what the user asks for as signals and shows the state the window sets; it knows
// nothing of the playback. UI thread only.
//
// The main window wires it to its playback operations with connectToPlayback (bar_wiring.h),
// connects the commands that are its own (listToggleRequested, openFilesRequested,
// phoneRequested), shows the state with showPlayback on every playback change and tick, and
// sends showStatusMessage to the bar. The SkinFolder is only read while the bar is built: each
// bitmap keeps its own DIB object and the exports it needs.
#pragma once

#include <QImage>
#include <QWidget>

#include <array>

#include "player/ui/bar_state.h"
#include "player/ui/control_bar_layout.h"
#include "player/ui/skin_bitmap.h"

namespace zt {

class BarSlider;
class SkinButton;
class StatusLine;
class TimeDisplay;

class ControlBar : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 48;            // the height the skin's layout table is made for
    static constexpr int kFirstButtonId = 21000;  // window id of button 0
    static constexpr int kSmallButtonIdOffset = 21009;  // small form of button i: 21009 + i

    enum Button { Prev, Next, Stop, Play, Pause, Sound, List, File, Phone };

    ControlBar(const SkinFolder& skin, QWidget* parent);
    ~ControlBar() override;

    // State shown by the bar.
    void setPlaybackState(PlaybackState state);
    void setPosition(int seconds);
    void setDuration(int seconds);  // also the time slider's range
    void setVolume(int volume);     // 0..10000
    void setMuted(bool muted);
    void showStatusMessage(const QString& caption, const QString& text);

    // Does what a click on button `index` asks for (the buttons call this).
    void clickButton(int index);

    PlaybackState playbackState() const { return state_; }
    bool wideLayout() const { return layout_.wide; }
    SkinButton* button(int index) const { return buttons_[size_t(index)]; }
    SkinButton* smallButton(int index) const;  // 6..8, null otherwise
    BarSlider* timeSlider() const { return timeSlider_; }
    BarSlider* volumeSlider() const { return volumeSlider_; }
    TimeDisplay* timeDisplay() const { return timeDisplay_; }
    StatusLine* statusLine() const { return statusLine_; }

  signals:
    void buttonClicked(int index);
    void seekByRequested(int seconds);  // -10 or +10
    void stopRequested();
    void playRequested();
    void pauseRequested();
    void muteToggleRequested();
    void listToggleRequested();  // the play list, or the small pop-up in audio mode
    void openFilesRequested();
    void phoneRequested();
    void seekRequested(int seconds);
    void volumeRequested(int volume);  // 0..10000

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void applyLayout();
    void renderSurface();
    void showSeekTip(int seconds);

    SkinBitmap leftBottom_, bottom_, rightBottom_, volumeBackground_;
    std::array<SkinButton*, kButtonCount> buttons_{};  // children
    std::array<SkinButton*, 3> smallButtons_{};        // children, forms of 6..8
    BarSlider* timeSlider_ = nullptr;
    BarSlider* volumeSlider_ = nullptr;
    TimeDisplay* timeDisplay_ = nullptr;
    StatusLine* statusLine_ = nullptr;
    ControlBarLayout layout_;
    QImage surface_;  // twice the screen width by 80 pixels, grown if the bar is larger
    PlaybackState state_ = PlaybackState::Idle;
};

}  // namespace zt
