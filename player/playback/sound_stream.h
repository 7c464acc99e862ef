// A sound stream with the operations of a simple streaming sound library: open a file, play,
// stop, time and length in ms, tags by name, a 0..255 volume. One audio-only pipeline
// (uridecodebin -> audioconvert -> audioresample -> volume -> the audio sink) per open.
#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

#include <gst/gst.h>

#include "player/playback/gst_ref.h"

namespace zt {

class MediaPipeline;

class SoundStream {
  public:
    // notify(type) runs on the posting thread after a bus message was queued (see
    // MediaPipeline); an end of stream arrives as GST_MESSAGE_EOS.
    explicit SoundStream(std::function<void(GstMessageType)> notify);
    ~SoundStream();

    // Opens and prepares the file, stopped at 0 ms. Bounded by timeoutMs.
    bool open(const QString& path, int timeoutMs);
    void close();
    bool isOpen() const { return pipeline_ != nullptr; }
    void play();
    void stop();  // halts in place (the stream stays open)

    qint64 timeMs() const;
    qint64 lengthMs() const;
    void setTimeMs(qint64 ms);

    void setVolume(int level);  // 0..255
    int volume() const;         // 0..255, kept across opens

    // The tag field by its Vorbis-comment name ("TITLE", "ARTIST"); "" when absent.
    QString tag(const char* name);
    // Handles queued messages on the UI thread; returns true once the end was seen.
    bool drain(QString* error);
    QString lastError() const { return lastError_; }

  private:
    static void onPadAdded(GstElement* source, GstPad* pad, gpointer self);

    std::function<void(GstMessageType)> notify_;
    std::atomic<GstElement*> volume_{nullptr};  // owned by the pipeline
    std::atomic<int> level_{255};
    GstRef<GstTagList> tags_;  // UI thread
    QString lastError_;
    std::unique_ptr<MediaPipeline> pipeline_;  // destroyed first
};

// "%XX" escapes (a '%' and two hexadecimal digits) become that byte; the rest stays.
QByteArray unescapePercent(const QByteArray& text);

}  // namespace zt
