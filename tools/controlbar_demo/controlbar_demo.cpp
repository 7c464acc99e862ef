// Shows the control bar in its wide and narrow layouts, idle and playing, and the audio-mode
// bar idle and playing. Each bar drives a stand-in playback whose position advances once a
// second, so that the buttons and sliders can be tried. The skin and libMorvaGDI.so come from
// the program folder (the folder of this program unless given).
//
//     zt_controlbar_demo [program folder] [--grab file.png]
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QProxyStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>
#include <vector>

#include "player/ui/audio_mode_bar.h"
#include "player/ui/control_bar.h"
#include "player/ui/skin_bitmap.h"

namespace {

// Tool tips come up after 10 ms, as everywhere in the player.
class QuickTips : public QProxyStyle {
  public:
    // Only the tool-tip wake-up delay is overridden. Every other hint is passed through to the
    // base style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == QStyle::SH_ToolTip_WakeUpDelay) {
            return 10;
        }
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// A stand-in for the player's playback: enough state to show the bars at work.
class FakePlayback : public QObject {
  public:
    FakePlayback(QString title, int durationSec)
        : title_(std::move(title)), duration_(durationSec) {
        // The timer ticks once a second for the life of the object. Ticks do nothing unless the
        // state is Playing; then the position advances one second and wraps to 0 past the
        // duration. With a duration of 245, a position of 245 becomes 0.
        connect(&tick_, &QTimer::timeout, this, [this] {
            if (state_ == zt::PlaybackState::Playing) {
                position_ = position_ + 1 > duration_ ? 0 : position_ + 1;
                publish();
            }
        });
        tick_.start(1000);
    }

    // Each control-bar request is routed to a slot. A relative seek is clamped into [0, duration]:
    // with position 240 and duration 245, a delta of +10 lands on 245. The final publish shows the
    // current state on the bar at once.
    void attach(zt::ControlBar* bar) {
        controlBar_ = bar;
        connect(bar, &zt::ControlBar::playRequested, this, &FakePlayback::play);
        connect(bar, &zt::ControlBar::pauseRequested, this, &FakePlayback::pause);
        connect(bar, &zt::ControlBar::stopRequested, this, &FakePlayback::stop);
        connect(bar, &zt::ControlBar::muteToggleRequested, this, &FakePlayback::toggleMute);
        connect(bar, &zt::ControlBar::seekRequested, this, &FakePlayback::seekTo);
        connect(bar, &zt::ControlBar::seekByRequested, this,
                [this](int delta) { seekTo(std::clamp(position_ + delta, 0, duration_)); });
        connect(bar, &zt::ControlBar::volumeRequested, this, &FakePlayback::setVolume);
        // The playlist, open and phone requests change no playback state; each one only shows a
        // status line.
        connect(bar, &zt::ControlBar::listToggleRequested, this,
                [this] { status("TIP", "재생목록을 열고 닫습니다."); });
        connect(bar, &zt::ControlBar::openFilesRequested, this,
                [this] { status("시스템", "미디어 파일을 선택하세요."); });
        connect(bar, &zt::ControlBar::phoneRequested, this,
                [this] { status("광고", "화상통신은 준비 중입니다. 눌러서 홈페이지로"); });
        publish();
    }

    // Only the playback signals are wired for the audio bar. Its title is set by publish, not
    // here.
    void attach(zt::AudioModeBar* bar) {
        audioBar_ = bar;
        connect(bar, &zt::AudioModeBar::playRequested, this, &FakePlayback::play);
        connect(bar, &zt::AudioModeBar::pauseRequested, this, &FakePlayback::pause);
        connect(bar, &zt::AudioModeBar::stopRequested, this, &FakePlayback::stop);
        connect(bar, &zt::AudioModeBar::muteToggleRequested, this, &FakePlayback::toggleMute);
        connect(bar, &zt::AudioModeBar::seekRequested, this, &FakePlayback::seekTo);
        connect(bar, &zt::AudioModeBar::volumeRequested, this, &FakePlayback::setVolume);
        publish();
    }

    // This is public so that main can start a bar already playing. The title goes to the control
    // bar's status line.
    void play() {
        state_ = zt::PlaybackState::Playing;
        status("미디어", title_);
        publish();
    }
    // A seek to 3725 in a 5400-second file keeps 3725, while a seek to 6000 lands on 5400.
    void seekTo(int seconds) {
        position_ = std::clamp(seconds, 0, duration_);
        publish();
    }

  private:
    void pause() {
        state_ = zt::PlaybackState::Paused;
        publish();
    }
    // Stop returns to position 0 and clears the status line by passing an empty caption and text.
    void stop() {
        state_ = zt::PlaybackState::Idle;
        position_ = 0;
        status("", "");
        publish();
    }
    void toggleMute() {
        muted_ = !muted_;
        publish();
    }
    void setVolume(int volume) {
        volume_ = volume;
        publish();
    }
    // Only the control bar has a status line. Before attach, or for the audio bar, this does
    // nothing.
    void status(const char* caption, const QString& text) {
        if (controlBar_) {
            controlBar_->showStatusMessage(QString::fromUtf8(caption), text);
        }
    }

    // Every change pushes the whole state to whichever bars are attached. While idle the duration
    // goes out as 0 and the title as empty, so an idle bar shows no loaded media.
    void publish() {
        const bool loaded = state_ != zt::PlaybackState::Idle;
        if (controlBar_) {
            controlBar_->setPlaybackState(state_);
            controlBar_->setDuration(loaded ? duration_ : 0);
            controlBar_->setPosition(position_);
            controlBar_->setVolume(volume_);
            controlBar_->setMuted(muted_);
        }
        if (audioBar_) {
            audioBar_->setPlaybackState(state_);
            audioBar_->setDuration(loaded ? duration_ : 0);
            audioBar_->setPosition(position_);
            audioBar_->setVolume(volume_);
            audioBar_->setMuted(muted_);
            audioBar_->setTitle(loaded ? title_ : QString());
        }
    }

    QTimer tick_;
    zt::ControlBar* controlBar_ = nullptr;
    zt::AudioModeBar* audioBar_ = nullptr;
    QString title_;
    int duration_;
    int position_ = 0;
    int volume_ = 7000;
    bool muted_ = false;
    zt::PlaybackState state_ = zt::PlaybackState::Idle;
};

// This is the grey heading placed above each bar in the window.
QLabel* caption(const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setStyleSheet(QStringLiteral("color: #A7ACB2; font-size: 12px;"));
    return label;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // QApplication takes ownership of the style object, so it is never deleted here.
    app.setStyle(new QuickTips);
    QFont::insertSubstitution(QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding"));
    QFont::insertSubstitution(QStringLiteral("돋움체"), QStringLiteral("NanumGothicCoding"));

    QString folder = QCoreApplication::applicationDirPath();
    QString grabFile;
    // An argument of --grab followed by a value takes that value as the file. Any other argument,
    // including a trailing --grab with nothing after it, becomes the folder, and the last such
    // argument wins.
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--grab") && i + 1 < args.size()) {
            grabFile = args[++i];
        } else {
            folder = args[i];
        }
    }
    // The library is declared before the skin and the window, so it is destroyed after them.
    morvagdi::Library gdi;
    if (!gdi.load(folder.toStdString())) {
        std::fprintf(stderr, "controlbar demo: libMorvaGDI.so not found in %s\n",
                     qPrintable(folder));
        return 1;
    }
    const zt::SkinFolder skin(gdi.api(), folder);

    QWidget window;
    window.setWindowTitle(QStringLiteral("진타로 컨트롤 바"));
    window.setStyleSheet(QStringLiteral("background: #2B2D30;"));
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(6);

    std::vector<std::unique_ptr<FakePlayback>> players;
    // Each bar gets its own playback object, owned by players for the life of main. A playing bar
    // is started and then moved to startSec, and each step publishes.
    auto addBar = [&](const char* title, int width, bool playing, int startSec, int durationSec) {
        column->addWidget(caption(title, &window));
        auto* bar = new zt::ControlBar(skin, &window);
        bar->setFixedSize(width, zt::ControlBar::kHeight);
        auto player = std::make_unique<FakePlayback>(QStringLiteral("여름 바다.avi"), durationSec);
        player->attach(bar);
        if (playing) {
            player->play();
            player->seekTo(startSec);
        }
        column->addWidget(bar);
        players.push_back(std::move(player));
    };
    addBar("넓은 바 (900), 대기: 시계", 900, false, 0, 245);
    addBar("넓은 바 (900), 재생 중", 900, true, 83, 245);
    addBar("좁은 바 (430), 대기", 430, false, 0, 245);
    // A start of 3725 seconds in a 5400-second item puts the narrow bar's position past one hour.
    addBar("좁은 바 (430), 재생 중", 430, true, 3725, 5400);

    auto addAudioBar = [&](const char* title, bool playing) {
        column->addWidget(caption(title, &window));
        auto* bar = new zt::AudioModeBar(skin, &window);
        bar->setFixedSize(zt::AudioModeBar::kSize);
        auto player = std::make_unique<FakePlayback>(QStringLiteral("바다의 노래.mp3"), 245);
        player->attach(bar);
        if (playing) {
            player->play();
            player->seekTo(75);
        }
        column->addWidget(bar);
        players.push_back(std::move(player));
    };
    addAudioBar("오디오 모드 (380 x 61), 대기", false);
    addAudioBar("오디오 모드, 재생 중", true);
    column->addStretch();

    window.resize(940, 520);
    window.show();
    if (!grabFile.isEmpty()) {
        // The grab waits 2.5 seconds, so the playing bars have ticked twice by then; the wide bar
        // started at 83 shows 85. The window is saved as an image and the program quits.
        QTimer::singleShot(2500, &window, [&] {
            window.grab().save(grabFile);
            app.quit();
        });
    }
    return app.exec();
}
