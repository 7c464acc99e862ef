// The call object: a child window of the host that carries one call's media. It owns the two
// RTP links (audio with chat, video), the two sound threads and the call's switches, and
// reports chat texts to the host as MORVAPT_WM_CHAT_TEXT on the host's thread.
//
// Threads: every member function runs on the UI thread. The sound threads read the two
// switches (atomics) and hand chat texts back as queued calls to this object.
//
// Stopping is synchronised, not timed: the recorder lets go of the audio link (and no send on
// it runs afterwards) before the link leaves; a link's leave joins its poll thread before the
// session goes, so no payload is posted afterwards; the sound threads are joined before they
// are deleted. Finalize runs once, from the export or from destruction.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/api/call_cam_model.h"
#include "engine/cam/cam_window.h"
#include "engine/media/rtp_link.h"
#include "engine/media/sound_play.h"
#include "engine/media/sound_record.h"
#include "engine/media/video/camera_source.h"
#include "engine/media/video/snapshot_writer.h"
#include "engine/media/video/video_receiver.h"
#include "engine/media/video/video_sender.h"

namespace api {

class CallObject : public QWidget,
                   public media::CSoundPlay::Owner,
                   public media::CSoundRecord::Owner,
                   public media::RtpLink::Receiver {
  public:
    // Cam-window buttons whose states the call drives.
    enum Button {
        kLocalVideo = 0,
        kMicrophone = 1,
        kZoomLocal = 2,
        kRemoteVideo = 4,
        kRemoteSound = 5,
        kZoomRemote = 6,
        kButtonCount = 8
    };
    static constexpr int kFrameTimerId = 1;

    CallObject(QWidget* parent, int controlId);
    ~CallObject() override;

    char initialize(int startPreview);
    int finalize();
    void setConfiguration(QObject* host, const QString& skinBase, const QString& snapshotFolder);
    void setLocalInfo(const QString& label);
    void setRemoteInfo(const QString& ip, const QString& label, const QString& spare, int videoPort,
                       int audioPort);
    int rtpConnect(const QString& ip, const QString& label, const QString& spare, int videoPort,
                   int audioPort);
    int rtpDisconnect();
    int videoOnOff(int on);
    int audioOnOff(int mode);
    int sendRtpVideoOnOff();
    int sendRtpAudioOnOff();
    void setRemoteVideoFrame(int framesPerSecond);
    int sendChatPacket(const char* text);
    int zoomSide(int side);
    int setCapture(int side);
    const char* const* audioDevices(int output) const;
    int audioSetDevice(int output, const char* name);
    int audioGetVolume(int output) const;
    int audioSetVolume(int output, int volume);

    // The process-wide media ports (0 until a call names them).
    static int audioPort();
    static int videoPort();

    // State, for the window and for tests.
    bool finalized() const { return finalized_; }
    bool initialized() const { return recorder_ != nullptr; }
    bool videoOn() const { return videoOn_; }
    bool audioOn() const { return audioOn_; }
    bool microphoneSendOn() const override { return microphoneSend_; }
    bool remoteSoundOn() const override { return remoteSound_; }
    bool remotePictureShown() const { return remotePicture_; }
    bool buttonState(int button) const { return buttons_[size_t(button)]; }
    int frameTimerMs() const { return frameTimerMs_; }
    int frameRate() const { return frameRate_; }
    int zoom() const { return zoom_; }
    int snapshotRequest() const { return snapshotRequest_; }
    const QString& remoteIp() const { return remoteIp_; }
    const media::RtpLink* audioLink() const { return audioLink_.get(); }
    const media::RtpLink* videoLink() const { return videoLink_.get(); }
    const media::CSoundPlay* player() const { return player_.get(); }
    const media::CSoundRecord* recorder() const { return recorder_.get(); }

    // Playing thread: hands the text to the UI thread, which sends it to the host.
    void chatReceived(const std::string& text) override;
    // Video link's poll thread: pictures are drawn by the cam window; until it exists they go.
    void onRtpPayload(uint8_t payloadType, const uint8_t* data, size_t size) override;

    // The cam window and the video path (call_object_video.cpp).
    const QString& localLabel() const { return localLabel_; }
    const QString& remoteLabel() const { return remoteLabel_; }
    bool cameraPresent() const;
    bool capturing() const;
    cam::CamWindow* camWindow() const { return cam_; }
    const media::video::SnapshotWriter& snapshots() const { return snapshots_; }
    int picturesSent() const;
    int picturesDecoded() const;
    void camButtonClicked(int button);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void stopVideo();
    void startAudio();
    void stopAudio();
    void connectLink(media::RtpLink& link, int port, uint8_t payloadType);
    void setButton(Button b, bool on) { buttons_[size_t(b)] = on; }
    void deliverChat(const std::string& text);
    void setUpVideo();
    void initializeVideo(int startPreview);
    bool startCapture();
    void stopCapture();
    void videoStateChanged();
    void releaseVideo();
    void onCameraFrame(const uint8_t* rgb);  // camera's streaming thread
    void showLocalFrame(const QByteArray& rgb);
    void showRemoteFrame(const QByteArray& rgb);
    void requestSnapshot(int side, const char* message);
    void sendZoomSide(int side);

    QPointer<QObject> host_;
    QString skinBase_ = QStringLiteral(".");
    QString snapshotFolder_ = QStringLiteral(".");
    QString localLabel_, remoteIp_, remoteLabel_, spare_;

    bool finalized_ = false;
    bool videoOn_ = false;
    bool videoSend_ = false;
    bool audioOn_ = false;
    std::atomic<bool> microphoneSend_{false};
    std::atomic<bool> remoteSound_{false};
    bool remotePicture_ = false;
    int audioPayloadType_ = 8;
    int frameRate_ = 5;
    int zoom_ = 0;
    int snapshotRequest_ = 0;
    std::array<bool, kButtonCount> buttons_{};
    // Timer id 1's period while armed (ms, 0 when killed). It drives nothing when it fires
    // (pictures follow the camera), so no system timer is run for it: it would only wake the
    // UI thread up to 30 times a second.
    int frameTimerMs_ = 0;
    std::vector<uint8_t> localFrame_, yuvWork_;  // present while video is on with a peer

    // Device names filled at initialization; the pointer arrays end with null.
    std::vector<std::string> inputNames_, outputNames_;
    std::vector<const char*> inputList_{nullptr}, outputList_{nullptr};

    // The video path. The camera's streaming thread and the video link's poll thread use the
    // sender and the receiver; the camera stops (joining its thread) and the link leaves before
    // either goes. `sending_`: a peer to send pictures to (read on the streaming thread).
    media::video::SnapshotWriter snapshots_;  // UI thread
    std::unique_ptr<CallCamModel> camModel_;
    cam::CamWindow* cam_ = nullptr;  // child window, deleted by Qt
    std::unique_ptr<media::video::VideoSender> sender_;
    std::unique_ptr<media::video::VideoReceiver> receiver_;
    std::unique_ptr<media::video::CameraSource> camera_;
    std::atomic<bool> sending_{false};

    // Destroyed in reverse order: the links (their poll threads post to the player) go before
    // the sound threads; finalize() stops all of them explicitly first.
    std::unique_ptr<media::CSoundPlay> player_;
    std::unique_ptr<media::CSoundRecord> recorder_;
    std::unique_ptr<media::RtpLink> audioLink_;
    std::unique_ptr<media::RtpLink> videoLink_;
};

}  // namespace api
