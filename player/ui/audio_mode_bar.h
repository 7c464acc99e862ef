// The compact bar of audio mode (380 x 61): a title line with the playing time in digit images
// and the media title, four buttons it draws itself (play, pause, stop, sound), a time slider
// and a volume slider. It reports what the user asks for as signals and shows the state the
// window sets; it knows nothing of the playback. UI thread only.
#pragma once

#include <QImage>
#include <QWidget>

#include <array>

#include "player/ui/bar_state.h"
#include "player/ui/skin_bitmap.h"

namespace zt {

class BarSlider;

class AudioModeBar : public QWidget {
    Q_OBJECT
  public:
    static constexpr QSize kSize{380, 61};

    // Buttons in table order; NoButton is "not over a button".
    enum Button { NoButton = 0, PlayButton = 1, PauseButton = 2, StopButton = 3, SoundButton = 4 };

    AudioModeBar(const SkinFolder& skin, QWidget* parent);
    ~AudioModeBar() override;

    // State shown by the bar.
    void setPlaybackState(PlaybackState state);
    void setPosition(int seconds);
    void setDuration(int seconds);  // the time slider's range
    void setVolume(int volume);     // 0..10000
    void setMuted(bool muted);
    void setTitle(const QString& title);  // the current media's name, empty when none

    PlaybackState playbackState() const { return state_; }
    // The visible button under `point`, or NoButton. Play and pause share one place and only
    // the one that fits the state is visible.
    Button buttonAt(const QPoint& point) const;
    QRect buttonRect(Button button) const;
    bool buttonVisible(Button button) const;
    Button pressedButton() const { return pressed_; }
    // The title line: ">> title", or the welcome text without a title.
    QString titleText() const;
    // Characters 4 to 8 of the position text (minutes, colon, seconds).
    QString timeDigits() const;
    BarSlider* timeSlider() const { return timeSlider_; }
    BarSlider* volumeSlider() const { return volumeSlider_; }

  signals:
    void playRequested();
    void pauseRequested();
    void stopRequested();
    void muteToggleRequested();
    void seekRequested(int seconds);
    void volumeRequested(int volume);  // 0..10000
    // After play from idle and after stop: the window re-selects which picture sits in the
    // floating window of transparent mode.
    void pictureReselectRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    struct Images {
        SkinBitmap normal, pressed, pointed;
    };
    void renderSurface();
    void release(Button button);
    const SkinBitmap& imageOf(Button button) const;
    void onTimeSliderChosen(int seconds);
    void onVolumeSliderChosen(int volume);

    std::array<Images, 5> images_;       // by Button; [0] unused
    SkinBitmap mutedImage_;              // b_snd_m
    SkinBitmap titleImage_;              // m_time_stitle
    std::array<SkinBitmap, 11> digits_;  // m_time_small0..10
    QFont font_;
    BarSlider* timeSlider_ = nullptr;
    BarSlider* volumeSlider_ = nullptr;
    QImage surface_;  // at least the screen width + 20 by 50, and never smaller than the bar
    PlaybackState state_ = PlaybackState::Idle;
    Button pressed_ = NoButton;  // the button the left button went down on
    Button pointed_ = NoButton;  // the button under the mouse, drawn in its _s image
    bool muted_ = false;
    int positionSec_ = 0;
    int volume_ = 0;  // the last volume set, where a refused slider change returns
    QString title_;
};

}  // namespace zt
