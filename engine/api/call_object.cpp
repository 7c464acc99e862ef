/*
 * Implements the call object's lifetime, its audio path and the switches the host drives.
 * initialize builds the sound threads, both RTP links and the camera parts, and finalize tears
 * them down once, so that no thread touches a link or the player after it is gone. videoOnOff and
 * audioOnOff connect the links to remoteIp_ on the process-wide ports that setRemoteInfo records,
 * and rtpConnect and rtpDisconnect switch both around that. buttons_ mirrors each switch so the
 * cam window can draw it, and chat texts from the playing thread are queued back to the UI thread
 * before they reach the host.
 */
#include "engine/api/call_object.h"

#include <gst/gst.h>

#include <QPainter>

#include "engine/api/morvapt.h"
#include "engine/media/local_address.h"
#include "engine/media/payload_types.h"
#include "engine/media/sound_devices.h"
#include "platform/message.h"

namespace api {

namespace {

// Process-wide: changed only by a nonzero port given to SetRemoteInfo (or RtpConnect).
std::atomic<int> gAudioPort{0};
std::atomic<int> gVideoPort{0};

constexpr size_t kLocalFrameBytes = 176 * 144 * 3;
constexpr size_t kYuvWorkBytes = 152064;

// Keeps the names in `names` and stores pointers into them in `list`, ending with null; the
// pointers are only good while `names` is unchanged, so both are always replaced together.
void fillNames(media::SoundSide side, std::vector<std::string>& names,
               std::vector<const char*>& list) {
    names = media::soundDeviceNames(side);
    list.clear();
    for (const std::string& n : names) {
        list.push_back(n.c_str());
    }
    list.push_back(nullptr);
}

}  // namespace

int CallObject::audioPort() {
    return gAudioPort;
}

int CallObject::videoPort() {
    return gVideoPort;
}

// The cam window is built here at once; media threads and links come only with initialize.
CallObject::CallObject(QWidget* parent, int controlId) : QWidget(parent) {
    setObjectName(QStringLiteral("CallObject%1").arg(controlId));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setUpVideo();
    show();
}

CallObject::~CallObject() {
    finalize();
}

char CallObject::initialize(int startPreview) {
    // Returns '1' whether or not anything was done: a finalized object is never set up again, and
    // an existing recorder marks an earlier initialize.
    if (finalized_ || recorder_) {
        return '1';
    }
    // GStreamer is set up once per process; later objects skip this.
    if (!gst_is_initialized()) {
        gst_init(nullptr, nullptr);
    }
    audioPayloadType_ = media::kPayloadAlaw;
    recorder_ = std::make_unique<media::CSoundRecord>(*this);
    recorder_->start();
    fillNames(media::SoundSide::Capture, inputNames_, inputList_);
    player_ = std::make_unique<media::CSoundPlay>(*this, audioPayloadType_);
    player_->start();
    fillNames(media::SoundSide::Playback, outputNames_, outputList_);
    // The constructor flag is true for the audio link and false for the video link.
    audioLink_ = std::make_unique<media::RtpLink>(true);
    videoLink_ = std::make_unique<media::RtpLink>(false);
    initializeVideo(startPreview);
    update();
    return '1';
}

int CallObject::finalize() {
    if (finalized_) {
        return 1;
    }
    // Set first, so a later call (the destructor after the export) returns 1 without touching
    // members that are already reset.
    finalized_ = true;
    frameTimerMs_ = 0;
    inputNames_.clear();
    outputNames_.clear();
    // Each list becomes a lone null, so audioDevices still returns an empty, null-terminated list.
    inputList_ = {nullptr};
    outputList_ = {nullptr};
    // Stops the camera and leaves the video link while the sender and receiver they use still
    // exist; releaseVideo deletes those later.
    stopVideo();
    if (audioOn_) {
        stopAudio();
    }
    if (recorder_) {
        recorder_->setLink(nullptr);
    }
    if (audioLink_) {
        audioLink_->leave();  // no payload reaches the player after this
    }
    if (player_) {
        player_->quitAndWait();
    }
    if (recorder_) {
        recorder_->quitAndWait();
    }
    // The video link goes before releaseVideo deletes the receiver that onRtpPayload forwards to.
    videoLink_.reset();
    releaseVideo();
    audioLink_.reset();
    recorder_.reset();
    player_.reset();
    return 0;
}

void CallObject::setConfiguration(QObject* host, const QString& skinBase,
                                  const QString& snapshotFolder) {
    host_ = host;
    // An empty folder means the current directory.
    skinBase_ = skinBase.isEmpty() ? QStringLiteral(".") : skinBase;
    snapshotFolder_ = snapshotFolder.isEmpty() ? QStringLiteral(".") : snapshotFolder;
    snapshots_.setFolder(snapshotFolder_.toStdString());
    // Rebuilds the cam window's skin from the new base folder.
    cam_->build(skinBase_);
}

void CallObject::setLocalInfo(const QString& label) {
    localLabel_ = label;
    update();
}

void CallObject::setRemoteInfo(const QString& ip, const QString& label, const QString& spare,
                               int videoPort, int audioPort) {
    remoteIp_ = ip;
    remoteLabel_ = label;
    spare_ = spare;
    // Zero keeps the earlier port, and the ports are shared by every call object. Example: ports
    // (0, 50000) change only the audio port and leave the video port at its last value, or 0 if
    // none was ever given.
    if (audioPort != 0) {
        gAudioPort = audioPort;
    }
    if (videoPort != 0) {
        gVideoPort = videoPort;
    }
}

int CallObject::rtpConnect(const QString& ip, const QString& label, const QString& spare,
                           int videoPort, int audioPort) {
    // Both switches go off first, so the new address and ports are used when they come back on.
    videoOnOff(0);
    audioOnOff(0);
    setRemoteInfo(ip, label, spare, videoPort, audioPort);
    videoOnOff(1);
    audioOnOff(1);
    update();
    return 1;
}

int CallObject::rtpDisconnect() {
    videoOnOff(0);
    audioOnOff(0);
    // As the remote-picture and remote-sound buttons do: after a call in which both stayed on,
    // both end off; one the user switched off comes back on.
    sendRtpVideoOnOff();
    sendRtpAudioOnOff();
    update();
    return 1;
}

// The same port number serves both ends: it is the local port and also the destination port.
void CallObject::connectLink(media::RtpLink& link, int port, uint8_t payloadType) {
    link.setLocalAddress(media::localMediaAddress());
    link.setLocalPort(port);
    link.setDestination(remoteIp_.toStdString(), port);
    link.setPayloadType(payloadType);
    link.connect();  // a failure leaves the link unconnected; the host is not told
}

// Returns 1 only when the state changes. On while already on returns 0, and so does any value but
// 1 while off.
int CallObject::videoOnOff(int on) {
    if (videoOn_) {
        if (on != 0) {
            return 0;
        }
        stopVideo();
        update();
        return 1;
    }
    if (on != 1 || !videoLink_) {
        return 0;
    }
    // videoOn_ becomes true even with no camera present, and the link below is still connected.
    startCapture();
    videoSend_ = true;
    videoOn_ = true;
    setButton(kLocalVideo, true);
    if (remoteIp_.isEmpty()) {
        return 1;  // local preview only
    }
    // The buffers exist only with a peer; showLocalFrame copies into localFrame_ only while it is
    // not empty.
    localFrame_.assign(kLocalFrameBytes, 0);
    yuvWork_.assign(kYuvWorkBytes, 0);
    videoLink_->setReceiver(this);
    connectLink(*videoLink_, gVideoPort, media::kPayloadH263);
    setButton(kRemoteVideo, true);
    remotePicture_ = true;
    // The streaming thread reads sending_ to decide whether frames go to the sender.
    sending_ = videoLink_->connected();
    videoStateChanged();
    // Example: at the default 5 frames a second this gives 200 ms.
    frameTimerMs_ = 1000 / frameRate_;
    update();
    return 1;
}

void CallObject::stopVideo() {
    if (!videoOn_) {
        return;
    }
    stopCapture();
    // Cleared after stopCapture has joined the streaming thread.
    sending_ = false;
    cam_->clearPictures();
    if (videoLink_) {
        videoLink_->leave();
    }
    videoOn_ = false;
    videoSend_ = false;
    localFrame_ = {};
    yuvWork_ = {};
    setButton(kLocalVideo, false);
    setButton(kRemoteVideo, false);
}

// While audio is off, only mode 1 does anything. While on, 0 stops, 1 starts again, and 2 or 3
// mute or unmute the microphone without touching the link. Every mode, unknown ones included,
// returns 1.
int CallObject::audioOnOff(int mode) {
    if (!audioOn_) {
        if (mode == 1) {
            startAudio();
        }
        return 1;
    }
    switch (mode) {
        case 0:
            stopAudio();
            break;
        case 1:
            startAudio();
            break;
        case 2:
        case 3:
            microphoneSend_ = mode == 3;
            setButton(kMicrophone, mode == 3);
            update();
            break;
    }
    return 1;
}

void CallObject::startAudio() {
    // With no peer or before initialize, nothing starts and audioOn_ stays false.
    if (remoteIp_.isEmpty() || !audioLink_ || !player_ || !recorder_) {
        return;
    }
    // The link is connected only if it is not already, so starting again reuses it.
    if (!audioLink_->connected()) {
        audioLink_->setReceiver(player_.get());
        connectLink(*audioLink_, gAudioPort, uint8_t(audioPayloadType_));
    }
    player_->post(media::CSoundPlay::kOpen);
    recorder_->setLink(audioLink_.get());
    // The payload type travels as the message's argument.
    recorder_->post(media::CSoundRecord::kStart, uintptr_t(audioPayloadType_));
    audioOn_ = true;
    setButton(kMicrophone, true);
    setButton(kRemoteSound, true);
    remoteSound_ = true;
    // The sound threads read these two atomics on their own.
    microphoneSend_ = true;
    update();
}

// The recorder lets go of the link before it leaves; the devices close on their own threads
// in the order the messages were posted, so no pause is needed.
void CallObject::stopAudio() {
    // Reached only while audioOn_ is set, which startAudio sets only after checking all three
    // objects.
    recorder_->setLink(nullptr);
    audioLink_->leave();
    player_->post(media::CSoundPlay::kClose);
    recorder_->post(media::CSoundRecord::kStop);
    audioOn_ = false;
    setButton(kMicrophone, false);
    setButton(kRemoteSound, false);
    update();
}

int CallObject::sendRtpVideoOnOff() {
    // Toggles rather than sets; the button flips on its own state, so the two agree only if they
    // agreed before.
    remotePicture_ = !remotePicture_;
    setButton(kRemoteVideo, !buttonState(kRemoteVideo));
    videoStateChanged();
    update();
    return 1;
}

int CallObject::sendRtpAudioOnOff() {
    // Only flips the flag the playing thread reads; nothing is sent to the peer.
    remoteSound_ = !remoteSound_;
    setButton(kRemoteSound, !buttonState(kRemoteSound));
    return 1;
}

void CallObject::setRemoteVideoFrame(int framesPerSecond) {
    // Rates outside 5..30 are ignored. Example: 15 gives a period of 66 ms by integer division.
    if (framesPerSecond < 5 || framesPerSecond > 30) {
        return;
    }
    frameRate_ = framesPerSecond;
    frameTimerMs_ = 1000 / framesPerSecond;
}

int CallObject::sendChatPacket(const char* text) {
    if (!recorder_) {
        return 0;
    }
    // A null text is sent as an empty chat.
    recorder_->sendChat(text ? text : "");
    return 1;
}

int CallObject::zoomSide(int side) {
    zoom_ = side;
    setButton(kZoomLocal, side == 1);
    setButton(kZoomRemote, side == 2);
    videoStateChanged();
    update();
    return 1;
}

// Only records which side's next picture gets saved (1 local, 2 remote); the frame handlers write
// it. Returns the side, or 0 while video is off.
int CallObject::setCapture(int side) {
    if (!videoOn_) {
        return 0;
    }
    snapshotRequest_ = side;
    return side;
}

// The array stays good until the list is replaced at initialize or finalize.
const char* const* CallObject::audioDevices(int output) const {
    return output ? outputList_.data() : inputList_.data();
}

int CallObject::audioSetDevice(int output, const char* name) {
    const std::string value = name ? name : "";
    if (output) {
        // Before initialize, or after finalize, no thread exists and the result is 0.
        return player_ ? player_->setDeviceName(value) : 0;
    }
    return recorder_ ? recorder_->setDeviceName(value) : 0;
}

int CallObject::audioGetVolume(int output) const {
    if (output) {
        return player_ ? player_->volume() : -1;
    }
    return recorder_ ? recorder_->volume() : -1;
}

int CallObject::audioSetVolume(int output, int volume) {
    // -1 when that side's thread does not exist; the volume is passed on unchecked.
    if (output ? !player_ : !recorder_) {
        return -1;
    }
    output ? player_->setVolume(volume) : recorder_->setVolume(volume);
    return 1;
}

void CallObject::chatReceived(const std::string& text) {
    // The text is copied into the lambda. The call runs later on the UI thread and is dropped if
    // this object is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, text] { deliverChat(text); }, Qt::QueuedConnection);
}

void CallObject::deliverChat(const std::string& text) {
    // The text pointer is valid only while send runs. host_ is a QPointer, so it turns null once
    // the host is deleted.
    platform::send(host_.data(), MORVAPT_WM_CHAT_TEXT, uintptr_t(text.c_str()), 0);
}

void CallObject::paintEvent(QPaintEvent*) {
    // The call object itself draws only black; its layout fills it with the cam window.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

}  // namespace api
