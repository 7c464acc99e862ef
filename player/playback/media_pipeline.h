// One GStreamer pipeline with its bus turned into an event queue: streaming threads queue the
// messages the player cares about and call `notify`; the UI thread drains them. State changes
// never block the UI thread without a bound.
#pragma once

#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <gst/gst.h>

#include "player/playback/gst_ref.h"

namespace zt {

// gst_init once, then makes the program folder's "gstreamer-1.0" plug-ins known (our caption
// element lives there).
void ensureMediaFramework();

// The audio sink of every local player: ZINTARO_AUDIO_SINK (a gst-launch description, e.g.
// "fakesink sync=true"), default "autoaudiosink". Null when nothing parses.
GstRef<GstElement> makeAudioSink();

// A playable URI for a local path or a stream address.
QString mediaUri(const QString& path);

class MediaPipeline {
  public:
    // notify(type): called on the posting thread (often a streaming thread) after a message of
    // `type` was queued. It must only hand work over (post a message), never block.
    explicit MediaPipeline(std::function<void(GstMessageType)> notify);
    ~MediaPipeline();  // NULL state first (joins the streaming threads), then the references
    MediaPipeline(const MediaPipeline&) = delete;
    MediaPipeline& operator=(const MediaPipeline&) = delete;

    GstBin* bin() const { return GST_BIN(pipeline_.get()); }

    struct Outcome {
        bool ok = false;
        QString error;  // the first error message, or why the wait ended
    };
    // To PAUSED and wait for the first picture/sound to be ready, an error, or timeoutMs. While
    // waiting, the event loop keeps running without user input, so the window still paints.
    Outcome preroll(int timeoutMs);

    void setPlaying();  // asynchronous: returns at once
    void setPaused();
    void setNull();  // synchronous; streaming threads are gone afterwards

    qint64 positionNs() const;  // -1 when unknown
    qint64 durationNs() const;  // -1 when unknown
    bool seekNs(qint64 positionNs);

    // Takes every queued message (UI thread). Nothing while preroll() waits: the wait needs
    // its answer from the queue, and the event loop it keeps running may ask for a drain.
    std::vector<GstRef<GstMessage>> drain();

  private:
    static GstBusSyncReply onSyncMessage(GstBus* bus, GstMessage* message, gpointer self);
    bool takeWaitResult(Outcome& outcome);  // with mutex_ held

    GstRef<GstElement> pipeline_;  // released last, after the queued messages
    std::function<void(GstMessageType)> notify_;
    std::mutex mutex_;  // guards queue_
    std::condition_variable arrived_;
    std::deque<GstRef<GstMessage>> queue_;  // oldest first
    bool waiting_ = false;                  // preroll() is waiting (UI thread writes, under mutex_)
};

// The media type of a decoded pad ("video/x-raw", "audio/x-raw", ...; "" when unknown).
QString padMediaType(GstPad* pad);

// The text of an ERROR or WARNING message ("" for others).
QString messageText(GstMessage* message);

// The tags of a TAG message added to `tags` (null: none yet); tags already there are kept.
void mergeTags(GstRef<GstTagList>& tags, GstMessage* tagMessage);

}  // namespace zt
