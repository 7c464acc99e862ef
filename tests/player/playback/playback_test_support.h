// Shared pieces of the playback tests: generated media, a fake main window and a recorder of
// message boxes.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/message_box.h"
#include "player/playback/playback_operations.h"

namespace zt::test {

// Makes the QApplication once (offscreen in these tests).
void ensureApplication();

// Media made once per run with gst-launch-1.0 in a temporary folder:
// demo.avi (6 s, 320x240 MJPEG + PCM), clip.webm (3 s, VP8 + Vorbis, 160x120),
// song.ogg (3 s, Vorbis, title "노래", artist "가수" written with %XX escapes), tone.wav (2 s).
const QString& mediaFolder();
QString mediaPath(const char* name);

// Runs the event loop until done() or timeoutMs; returns done().
bool waitUntil(const std::function<bool()>& done, int timeoutMs);

struct FakeHost : PlaybackHost {
    void showStatusMessage(const QString& caption, const QString& text) override {
        statuses.push_back(caption + "|" + text);
    }
    void setTitleSuffix(const QString& suffix) override {
        title = suffix.isEmpty() ? QStringLiteral("진타로(ZINTARO)")
                                 : QStringLiteral("진타로(ZINTARO)-") + suffix;
    }
    int displayMode() const override { return mode; }
    void playbackStateChanged(bool playing) override { states.push_back(playing); }
    void playListPlay() override { ++playListRequests; }
    void mediaEnded() override { ++ended; }
    void resizePictureArea(int width, int height) override { resized = {width, height}; }

    QStringList statuses;
    QString title;
    int mode = 0;
    std::vector<bool> states;
    int playListRequests = 0;
    int ended = 0;
    std::pair<int, int> resized{0, 0};
};

// Records every message box while alive, answering `answer`.
class BoxRecorder {
  public:
    explicit BoxRecorder(platform::MessageAnswer answer = platform::MessageAnswer::Cancel);
    ~BoxRecorder();
    std::vector<platform::MessageBoxRequest> boxes;
};

}  // namespace zt::test
