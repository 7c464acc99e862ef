/*
 * Sets up what the playback tests share: one QApplication, a temporary folder of media files
 * generated once per run by gst-launch-1.0 pipelines, a polling wait that keeps the event loop
 * running, and a recorder of message box requests. mediaFolder builds every file on its first
 * call, and mediaPath goes through it, so any test asking for a file triggers the generation. A
 * BoxRecorder installs the message box hook when it is made and clears it when destroyed, and it
 * clears it even if another recorder was installed after it.
 */
#include "playback_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include "platform/paths.h"

namespace zt::test {

namespace {

// Runs gst-launch-1.0 on the words of `pipeline` (split at spaces, no quoting).
void launch(const QString& pipeline) {
    // ASSERT_* inside this void helper returns only from launch, so a failed pipeline is recorded
    // as a failure and generation moves on to the next file.
    QProcess process;
    process.start(QStringLiteral("gst-launch-1.0"),
                  QStringList{QStringLiteral("-q")} + pipeline.split(' ', Qt::SkipEmptyParts));
    // A pipeline that runs longer than 60 seconds counts as a failure.
    ASSERT_TRUE(process.waitForFinished(60000)) << pipeline.toStdString();
    // The tool's standard error is printed with the failing pipeline to show why it failed.
    ASSERT_EQ(process.exitCode(), 0) << pipeline.toStdString() << "\n"
                                     << process.readAllStandardError().toStdString();
}

}  // namespace

// Only the first call creates the application; later calls find the instance and do nothing.
void ensureApplication() {
    if (!QApplication::instance()) {
        // These are static because QApplication keeps references to argc and argv for its whole
        // life; the application object itself is never deleted here.
        static int argc = 1;
        static char name[] = "test_playback";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        // The program folder holds the caption element under gstreamer-1.0/.
        platform::setProgramFolder(ZT_DIST_DIR);
    }
}

const QString& mediaFolder() {
    static QTemporaryDir dir;
    // A static initialized by a lambda runs the generation exactly once, even if several threads
    // call this.
    static const bool made = [] {
        const QString d = dir.path();
        // 180 frames at 30 fps make 6 s of video, and 259 × 1024 samples at 44100 Hz make about
        // 6.01 s of audio, so both streams end together.
        launch(QStringLiteral(
                   "videotestsrc num-buffers=180 ! video/x-raw,width=320,height=240,framerate=30/1"
                   " ! jpegenc ! avimux name=mux ! filesink location=%1/demo.avi "
                   "audiotestsrc num-buffers=259 samplesperbuffer=1024 ! "
                   "audio/x-raw,format=S16LE,rate=44100,channels=2 ! mux.")
                   .arg(d));
        // 75 frames at 25 fps give 3 s, and 130 × 1024 samples give about 3.02 s of sound.
        launch(QStringLiteral(
                   "videotestsrc num-buffers=75 ! video/x-raw,width=160,height=120,framerate=25/1"
                   " ! vp8enc deadline=1 keyframe-max-dist=10 ! webmmux name=mux ! "
                   "filesink location=%1/clip.webm "
                   "audiotestsrc num-buffers=130 samplesperbuffer=1024 ! audioconvert ! "
                   "vorbisenc ! mux.")
                   .arg(d));
        launch(QStringLiteral("audiotestsrc num-buffers=130 samplesperbuffer=1024 ! "
                              "taginject tags=title=\"노래\",artist=\"%EA%B0%80%EC%88%98\" ! "
                              "audioconvert ! "
                              "vorbisenc ! oggmux ! filesink location=%1/song.ogg")
                   .arg(d));
        // MPEG audio as encoders write it: constant bit rate, no header with the length.
        launch(QStringLiteral("audiotestsrc num-buffers=173 samplesperbuffer=1024 ! "
                              "audio/x-raw,rate=44100,channels=2 ! lamemp3enc target=bitrate "
                              "bitrate=128 cbr=true ! id3v2mux ! filesink location=%1/tone.mp3")
                   .arg(d));
        // 173 buffers of 1024 samples at 44100 Hz last about 4.02 s, the same length as the MP3.
        launch(QStringLiteral("audiotestsrc num-buffers=173 samplesperbuffer=1024 ! "
                              "audio/x-raw,rate=44100,channels=2 ! avenc_mp2 ! "
                              "filesink location=%1/tone.mp2")
                   .arg(d));
        // 87 × 1024 samples at 44100 Hz last about 2.02 s.
        launch(QStringLiteral("audiotestsrc num-buffers=87 samplesperbuffer=1024 ! "
                              "audio/x-raw,rate=44100,channels=1 ! wavenc ! "
                              "filesink location=%1/tone.wav")
                   .arg(d));
        return true;
    }();
    (void)made;
    // The returned reference stays valid for the whole process, and the files are removed when the
    // static QTemporaryDir is destroyed at exit.
    static const QString path = dir.path();
    return path;
}

QString mediaPath(const char* name) {
    return mediaFolder() + "/" + QString::fromUtf8(name);
}

// Each pass handles events for up to 20 ms and then sleeps 5 ms. With a timeout of 0 the loop
// never runs and done() is checked just once.
bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    // Checking once more after the loop means a condition met during the last pass still returns
    // true.
    return done();
}

BoxRecorder::BoxRecorder(platform::MessageAnswer answer) {
    // Every request is kept in boxes and gets the same fixed answer.
    platform::setMessageBoxRecorder([this, answer](const platform::MessageBoxRequest& request) {
        boxes.push_back(request);
        return answer;
    });
}

BoxRecorder::~BoxRecorder() {
    platform::setMessageBoxRecorder({});
}

}  // namespace zt::test
