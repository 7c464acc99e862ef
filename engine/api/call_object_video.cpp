// The call object's pictures: the camera, the sending and receiving halves of the video path,
// the cam window with its button clicks, zoom and snapshots.
#include <QByteArray>
#include <QVBoxLayout>

#include "engine/api/call_object.h"
#include "engine/api/morvapt.h"
#include "engine/media/payload_types.h"
#include "platform/message.h"
#include "platform/message_box.h"

namespace api {

namespace {

constexpr const char* kCaptureSettingsFailed =
    "PC카메라 파라메터 인수 확인에 실패하였습니다.\n\n진타로와 장치가 호환을 하지 않거나 "
    "드라이버가 잘못설치가 되었습니다.";
constexpr const char* kLocalCaptured = "[내화면]을 캡춰하였습니다.\n\n저장경로 : %1";
constexpr const char* kRemoteCaptured = "[원격화면]을 캡춰하였습니다.\n\n저장경로 : %1";
constexpr int kLocalSnapshot = 1;
constexpr int kRemoteSnapshot = 2;

// Copies a whole picture, so the queued UI-thread call holds its own bytes rather than a pointer
// into the caller's buffer.
QByteArray copyPicture(const uint8_t* rgb) {
    return QByteArray(reinterpret_cast<const char*>(rgb), int(media::video::kPictureBytes));
}

const uint8_t* bytes(const QByteArray& picture) {
    return reinterpret_cast<const uint8_t*>(picture.constData());
}

}  // namespace

CallCamModel::CallCamModel(const CallObject& call) : call_(call) {}
bool CallCamModel::buttonOn(int button) const {
    return call_.buttonState(button);
}
int CallCamModel::zoomSide() const {
    return call_.zoom();
}
bool CallCamModel::capturing() const {
    return call_.capturing();
}
bool CallCamModel::remoteShown() const {
    return call_.remotePictureShown();
}
QString CallCamModel::localLabel() const {
    return call_.localLabel();
}
QString CallCamModel::remoteLabel() const {
    return call_.remoteLabel();
}

// Runs from the constructor. The cam window reads the call through camModel_, so the model must
// exist before the window; clicks come back through camButtonClicked.
void CallObject::setUpVideo() {
    localLabel_ = QStringLiteral("내화면");
    camModel_ = std::make_unique<CallCamModel>(*this);
    cam_ = new cam::CamWindow(this, *camModel_, [this](int b) { camButtonClicked(b); });
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(cam_);
    cam_->build(QString());  // the program folder's skin until the host names one
}

void CallObject::initializeVideo(int startPreview) {
    camera_ = std::make_unique<media::video::CameraSource>(
        [this](const uint8_t* rgb) { onCameraFrame(rgb); });
    // Only rejected settings bring up the error box; other outcomes stay silent, and with no
    // camera present no sender is made.
    const auto connected = camera_->connect(media::video::CameraSource::description());
    if (connected == media::video::CameraSource::Connect::SettingsRejected) {
        platform::messageBox(this, QString::fromUtf8(kCaptureSettingsFailed),
                             QStringLiteral("에러"), platform::MessageIcon::Critical);
    }
    if (camera_->present()) {
        // The sender's encoded output goes straight to the video link on the camera's streaming
        // thread.
        sender_ =
            std::make_unique<media::video::VideoSender>([this](const uint8_t* data, size_t size) {
                videoLink_->send(data, size, media::kPayloadH263, true, uint32_t(size));
            });
    }
    receiver_ =
        std::make_unique<media::video::VideoReceiver>("decoder.log", [this](const uint8_t* rgb) {
            const QByteArray picture = copyPicture(rgb);
            QMetaObject::invokeMethod(
                this, [this, picture] { showRemoteFrame(picture); }, Qt::QueuedConnection);
        });
    // The preview button turns on only when the capture really started.
    if (startPreview && startCapture()) {
        setButton(kLocalVideo, true);
    }
    videoStateChanged();
}

bool CallObject::cameraPresent() const {
    return camera_ && camera_->present();
}

bool CallObject::capturing() const {
    return camera_ && camera_->capturing();
}

int CallObject::picturesSent() const {
    return sender_ ? sender_->picturesEncoded() : 0;
}

int CallObject::picturesDecoded() const {
    return receiver_ ? receiver_->decodeAttempts() : 0;
}

// True when the camera is already capturing or starts now; false with no camera.
bool CallObject::startCapture() {
    if (!cameraPresent()) {
        return false;
    }
    if (sender_) {
        sender_->restart();
    }
    return capturing() || camera_->start();
}

void CallObject::stopCapture() {
    if (capturing()) {
        camera_->stop();  // joins the streaming thread: no frame is being sent after this
    }
}

void CallObject::releaseVideo() {
    // The camera goes first, so its streaming thread has stopped before the sender it feeds is
    // deleted.
    camera_.reset();
    sender_.reset();
    receiver_.reset();
}

// Receive switches follow the call's state; the window lays out for the zoom side.
void CallObject::videoStateChanged() {
    if (receiver_) {
        receiver_->setRemoteShown(remotePicture_);
        receiver_->setLocalZoomed(zoom_ == 1);
    }
    cam_->refresh();
}

void CallObject::onCameraFrame(const uint8_t* rgb) {
    // Encoding runs here on the streaming thread; only a copy for display is queued.
    if (sending_ && sender_) {
        sender_->onFrame(rgb);
    }
    const QByteArray picture = copyPicture(rgb);
    QMetaObject::invokeMethod(
        this, [this, picture] { showLocalFrame(picture); }, Qt::QueuedConnection);
}

void CallObject::showLocalFrame(const QByteArray& picture) {
    if (!capturing()) {
        return;  // a frame posted just before the camera stopped
    }
    // localFrame_.size() bytes are copied, and the buffer is not empty only while video is on with
    // a peer.
    if (!localFrame_.empty()) {
        std::copy_n(bytes(picture), localFrame_.size(), localFrame_.begin());
    }
    // With side 2 zoomed the local picture is not drawn, but a pending local snapshot is still
    // saved.
    if (zoom_ != 2) {
        cam_->setLocalPicture(bytes(picture));
    }
    // The request is cleared before writing, so one request saves exactly one picture.
    if (snapshotRequest_ == kLocalSnapshot) {
        snapshotRequest_ = 0;
        snapshots_.writeNow(bytes(picture));
    }
}

void CallObject::showRemoteFrame(const QByteArray& picture) {
    // Pictures are dropped while hidden or while the local side is zoomed; a pending remote
    // snapshot then waits for a shown picture.
    if (!remotePicture_ || zoom_ == 1) {
        return;
    }
    cam_->setRemotePicture(bytes(picture));
    if (snapshotRequest_ == kRemoteSnapshot) {
        snapshotRequest_ = 0;
        snapshots_.writeNow(bytes(picture));
    }
}

void CallObject::requestSnapshot(int side, const char* message) {
    // The message box opens once the request is recorded, before any picture has been saved.
    setCapture(side);
    platform::messageBox(this, QString::fromUtf8(message).arg(snapshotFolder_),
                         QStringLiteral("캡춰"), platform::MessageIcon::Information);
}

void CallObject::sendZoomSide(int side) {
    // The host hears the new side before zoomSide updates the buttons and the layout.
    platform::send(host_.data(), MORVAPT_WM_ZOOM_SIDE, uintptr_t(side), 0);
    zoomSide(side);
}

// Numbers follow the Button enum; 3 and 7 are snapshot buttons with no state in buttons_. Example:
// 2 sends side 0 while the local zoom is on, otherwise side 1.
void CallObject::camButtonClicked(int button) {
    switch (button) {
        case 0:  // local preview
            if (!cameraPresent()) {
                return;
            }
            if (buttonState(kLocalVideo)) {
                stopCapture();
                setButton(kLocalVideo, false);
            } else {
                setButton(kLocalVideo, startCapture());
            }
            break;
        case 1:
            // Mode 2 mutes and 3 unmutes; while audio is off, audioOnOff ignores both.
            audioOnOff(buttonState(kMicrophone) ? 2 : 3);
            break;
        case 2:
            if (cameraPresent()) {
                sendZoomSide(buttonState(kZoomLocal) ? 0 : 1);
            }
            break;
        case 3:
            if (cameraPresent()) {
                requestSnapshot(kLocalSnapshot, kLocalCaptured);
            }
            break;
        case 4:
            sendRtpVideoOnOff();
            break;
        case 5:
            sendRtpAudioOnOff();
            break;
        case 6:
            if (remotePicture_) {
                sendZoomSide(buttonState(kZoomRemote) ? 0 : 2);
            }
            break;
        case 7:
            if (remotePicture_) {
                requestSnapshot(kRemoteSnapshot, kRemoteCaptured);
            }
            break;
    }
    cam_->refresh();
    update();
}

void CallObject::onRtpPayload(uint8_t payloadType, const uint8_t* data, size_t size) {
    // Runs on the video link's poll thread. The link leaves before the receiver is deleted, so no
    // payload arrives after that.
    if (receiver_) {
        receiver_->onRtpPayload(payloadType, data, size);
    }
}

}  // namespace api
