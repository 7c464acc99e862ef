// The camera as a GStreamer pipeline: the system's first video capture device (v4l2src) stands
// for driver 0, or the description in ZINTARO_PHONE_CAMERA (a test pattern, say) replaces it.
// Whatever the device gives is converted and scaled to the QCIF picture (byte 0 red, rows
// bottom-up in memory) and handed to the frame callback.
//
// Threads: connect/start/stop/close on the owner's (UI) thread; the frame callback runs on the
// pipeline's streaming thread and is never running once stop() or close() returns.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

typedef struct _GstElement GstElement;
typedef struct _GstAppSink GstAppSink;

namespace media::video {

class CameraSource {
  public:
    enum class Connect { Camera, NoDevice, SettingsRejected };
    using Frame = std::function<void(const uint8_t* rgb)>;  // kPictureBytes, during the call

    // The pipeline description of driver 0 or of ZINTARO_PHONE_CAMERA.
    static std::string description();

    explicit CameraSource(Frame frame);
    ~CameraSource();  // closes
    CameraSource(const CameraSource&) = delete;
    CameraSource& operator=(const CameraSource&) = delete;

    // Opens the device (READY) and checks that it offers raw video to convert. NoDevice when
    // there is none or it cannot be opened; SettingsRejected when it gives nothing usable.
    Connect connect(const std::string& description);
    bool present() const { return pipeline_ != nullptr; }
    bool start();  // capturing; false when the stream cannot start
    void stop();
    void close();
    bool capturing() const { return capturing_ > 0; }
    // Frames delivered since the last start, wrapping from 1000 back to 1; 0 when stopped.
    int counter() const { return capturing_; }

  private:
    static int onSample(GstAppSink* sink, void* self);

    Frame frame_;
    GstElement* pipeline_ = nullptr;
    std::vector<uint8_t> picture_;  // the bottom-up copy handed on; streaming thread only
    std::atomic<int> capturing_{0};
};

}  // namespace media::video
