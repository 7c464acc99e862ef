// The playing thread's way into a playback device: a pipeline of conversion, volume and the
// device's sink, fed through a pad of our own, so that each buffer of samples goes through to
// the device on the thread that pushes it. No source element and so no streaming thread of its
// own: every received packet costs one thread wake-up fewer than through an application source.
//
// Threads: one thread (the playing thread) opens, pushes and closes. The device's sink may
// block a push while its own buffer is full (a sound card plays at its own pace); the caller
// bounds what waits before the device (see soundCard()).
#pragma once

#include <gst/gst.h>

#include <cstddef>
#include <cstdint>

namespace media {

class PlaybackFeed {
  public:
    PlaybackFeed() = default;
    ~PlaybackFeed();  // closes without draining
    PlaybackFeed(const PlaybackFeed&) = delete;
    PlaybackFeed& operator=(const PlaybackFeed&) = delete;

    // Takes the sink (a floating element or bin) and starts the pipeline on it; false when it
    // cannot play (the sink is released).
    bool open(GstElement* sink);
    bool isOpen() const { return pipeline_ != nullptr; }
    // The pipeline's volume element, or the device's own stream volume when it has one.
    GstElement* gainElement() const { return gain_; }
    // The sink is a sound card (it plays on its own clock and holds its own buffer), not a file
    // or a test sink that takes everything at once.
    bool soundCard() const { return soundCard_; }

    // One buffer of 8 kHz 16-bit mono samples, timestamped with the pipeline's running time.
    void push(const int16_t* samples, size_t count);
    // The end of the stream: what the device holds is played out (a file sink finishes its
    // file), waiting at most `drainTimeout`; then the pipeline goes.
    void close(GstClockTime drainTimeout);

  private:
    static void onElementAdded(GstBin*, GstBin*, GstElement* element, gpointer self);
    void release();

    GstElement* pipeline_ = nullptr;  // present while open
    GstPad* feed_ = nullptr;          // ours, linked to the first element; present while open
    GstElement* gain_ = nullptr;      // the pipeline's (no reference of its own)
    bool soundCard_ = false;          // set while the pipeline starts (its sinks appear)
};

}  // namespace media
