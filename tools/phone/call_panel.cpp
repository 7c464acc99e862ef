/*
 * Builds the call area of the phone window around the engine's call object and feeds agent events
 * into it. The constructor creates the call object, puts its window above the device boxes, volume
 * sliders and chat list, then configures and initializes it before reading device lists and
 * volumes from it. agentEvent queues SET_RTP blocks in announced_. A call or channel connect hands
 * each queued block to connectMedium, and a drop or forced logout runs endCall, which disconnects
 * and disables chat. inCall_ gates sendChat, and received chat text comes in as a message through
 * onMessage.
 */
#include "call_panel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

namespace zt::phone {

namespace {

constexpr int kCallControlId = 2;
// The peer's audio link is up a moment after both sides are told of the connection.
constexpr int kChatDelayMs = 1000;
constexpr int kVolumeMax = 65535;
// The cam window's two panes one above the other, with their buttons and labels.
constexpr int kCamWidth = 186;
constexpr int kCamHeight = 360;
constexpr int kSnapshotDelayMs = 3000;

// True for codec names that begin with "H26" in any case, so "h264" counts as video; connectMedium
// uses this to pick which port argument gets the block's port.
bool isVideoCodec(const char* codec) {
    return QString::fromUtf8(codec).startsWith(QLatin1String("H26"), Qt::CaseInsensitive);
}

}  // namespace

CallPanel::CallPanel(const MorvaPTLibrary::Api& engine, const PhoneOptions& options,
                     std::function<void(const QString&)> record, QWidget* parent)
    : QWidget(parent), engine_(engine), options_(options), record_(std::move(record)) {
    if (engine_.MorvaPT_SetMediaAddress) {
        engine_.MorvaPT_SetMediaAddress(options_.localIp.toUtf8().constData());
    }
    // When the engine offers no creation entry, call_ stays null and every later engine call in
    // this file is skipped by its own call_ check or by agentEvent's early return.
    if (engine_.MorvaPT_CreateCallObject) {
        call_ = engine_.MorvaPT_CreateCallObject(this, kCallControlId);
    }
    chats_ = new QListWidget(this);
    chatLine_ = new QLineEdit(this);
    chatLine_->setPlaceholderText(QStringLiteral("대화"));
    sendButton_ = new QPushButton(QStringLiteral("보내기"), this);
    microphones_ = new QComboBox(this);
    speakers_ = new QComboBox(this);
    microphoneVolume_ = new QSlider(Qt::Horizontal, this);
    speakerVolume_ = new QSlider(Qt::Horizontal, this);

    auto* chatRow = new QHBoxLayout;
    chatRow->addWidget(chatLine_, 1);
    chatRow->addWidget(sendButton_);
    auto* devices = new QFormLayout;
    devices->addRow(QStringLiteral("입력 장치"), microphones_);
    devices->addRow(QStringLiteral("마이크 음량"), microphoneVolume_);
    devices->addRow(QStringLiteral("출력 장치"), speakers_);
    devices->addRow(QStringLiteral("스피커 음량"), speakerVolume_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (call_) {
        // The call object handle is used directly as the QWidget of the engine's cam window; the
        // minimum size keeps both panes and their controls visible.
        auto* window = static_cast<QWidget*>(call_);
        window->setMinimumSize(kCamWidth, kCamHeight);
        layout->addWidget(window);
    }
    layout->addLayout(devices);
    layout->addWidget(chats_, 1);
    layout->addLayout(chatRow);

    if (call_) {
        // The skin's vdk_image folder is in the program folder.
        engine_.MorvaPT_SetConfiguration(
            call_, this, QCoreApplication::applicationDirPath().toUtf8().constData(),
            options_.snapshotDir.toUtf8().constData());
        engine_.MorvaPT_SetLocalInfo(call_, options_.userId.toUtf8().constData());
        engine_.MorvaPT_Initialize(call_, 0);
        engine_.MorvaPT_SetRemoteVideoFrame(call_, 5);
    }
    // The boxes are filled before their currentTextChanged handlers are connected below, so
    // filling them sends no device choice to the engine.
    fillDevices(microphones_, 0);
    fillDevices(speakers_, 1);
    for (QSlider* s : {microphoneVolume_, speakerVolume_}) {
        s->setRange(0, kVolumeMax);
        // Keys move the volume by steps one can hear (Qt's 1 and 10 are inaudible out of 65535).
        s->setSingleStep(kVolumeMax / 100);
        // Integer division gives a single step of 655 and a page step of 6553, about 1% and 10% of
        // the range.
        s->setPageStep(kVolumeMax / 10);
    }
    // The engine's microphone scale runs from 0 (loudest) to 65535 (silent); the slider shows
    // loudness.
    if (call_) {
        // Read before the valueChanged handlers exist, so setting these values writes nothing
        // back. Example: an engine microphone value of 16383 shows as 49152.
        microphoneVolume_->setValue(kVolumeMax - engine_.MorvaPT_AudioGetVolume(call_, 0));
        speakerVolume_->setValue(engine_.MorvaPT_AudioGetVolume(call_, 1));
    }

    connect(sendButton_, &QPushButton::clicked, this, [this] { sendChat(chatLine_->text()); });
    // Chat starts disabled; only connectMedium enables it, once a medium is connected.
    setChatEnabled(false);
    connect(chatLine_, &QLineEdit::returnPressed, this, [this] { sendChat(chatLine_->text()); });
    connect(microphones_, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        if (call_)
            engine_.MorvaPT_AudioSetDevice(call_, 0, name.toUtf8().constData());
    });
    connect(speakers_, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        if (call_)
            engine_.MorvaPT_AudioSetDevice(call_, 1, name.toUtf8().constData());
    });
    // Converted back to the engine's microphone scale, so a slider at 65535 writes 0.
    connect(microphoneVolume_, &QSlider::valueChanged, this, [this](int v) {
        if (call_)
            engine_.MorvaPT_AudioSetVolume(call_, 0, kVolumeMax - v);
    });
    connect(speakerVolume_, &QSlider::valueChanged, this, [this](int v) {
        if (call_)
            engine_.MorvaPT_AudioSetVolume(call_, 1, v);
    });
}

CallPanel::~CallPanel() {
    if (call_) {
        engine_.MorvaPT_Finalize(call_);
        engine_.MorvaPT_DeleteCallObject(call_);
    }
}

// output 0 lists microphones and 1 speakers. The engine returns a null-terminated array of C
// strings; with no call object or a null array, only the default entry is listed.
void CallPanel::fillDevices(QComboBox* box, int output) {
    box->addItem(QString::fromUtf8(output ? "Default Audio Device" : "Default Mic Device"));
    const char* const* names = call_ ? engine_.MorvaPT_AudioDevice(call_, output) : nullptr;
    for (; names && *names; ++names) {
        box->addItem(QString::fromUtf8(*names));
    }
}

void CallPanel::agentEvent(uintptr_t code, intptr_t value) {
    if (!call_) {
        return;
    }
    // The block is copied by value, so announced_ does not depend on the pointer after this call.
    if (code == MORVAPT_EV_SET_RTP && value) {
        announced_.push_back(*reinterpret_cast<const MorvaPTRtpBlock*>(value));
    } else if ((code == MORVAPT_EV_RTP_DROP && value == 1) || code == MORVAPT_EV_LOGOUT_FORCED) {
        endCall();
    } else if (code == MORVAPT_EV_CHANNEL_CONNECT) {
        // Both connect events drain the queue, so whichever comes first connects the media and the
        // second finds announced_ empty unless new blocks were queued in between.
        connectAnnounced();
    } else if (code == MORVAPT_EV_CALL_CONNECT) {
        connectAnnounced();
        // chatSent_ is never reset, so the scripted chat goes out at most once per panel, even
        // over several calls.
        if (!options_.chat.isEmpty() && !chatSent_) {
            chatSent_ = true;
            // The delayed send still goes through sendChat, which drops it if the call ended
            // during the delay.
            QTimer::singleShot(kChatDelayMs, this, [this] { sendChat(options_.chat); });
        }
        if (options_.snapshot) {
            QTimer::singleShot(kSnapshotDelayMs, this, [this] {
                // options_.snapshot is 1 or 2 as parsed from the command line; the engine's return
                // value is recorded as "snapshot N".
                const int side = engine_.MorvaPT_SetCapture(call_, options_.snapshot);
                record_(QStringLiteral("snapshot %1").arg(side));
            });
        }
        // A value of 0 still defers to the next event-loop turn; -1 disables it.
        if (options_.micOffAfter >= 0) {
            QTimer::singleShot(options_.micOffAfter * 1000, this,
                               [this] { engine_.MorvaPT_AudioOnOff(call_, 2); });
        }
    }
}

// The queue is cleared first so a later connect cannot use media from the ended call.
// RtpDisconnect goes out only after connectMedium set inCall_, so repeated calls send it once.
void CallPanel::endCall() {
    announced_.clear();
    if (call_ && inCall_) {
        engine_.MorvaPT_RtpDisconnect(call_);
        inCall_ = false;
    }
    setChatEnabled(false);
}

// Chat travels on the call's audio link: without a connected call a text would go nowhere.
void CallPanel::setChatEnabled(bool on) {
    chatLine_->setEnabled(on);
    sendButton_->setEnabled(on);
    chatLine_->setPlaceholderText(
        on ? QStringLiteral("대화") : QStringLiteral("대화는 통화가 연결된 뒤에 보낼 수 있습니다"));
}

// Connects the blocks in arrival order, then empties the queue.
void CallPanel::connectAnnounced() {
    for (const MorvaPTRtpBlock& block : announced_) {
        connectMedium(block);
    }
    announced_.clear();
}

// One announcement per medium; a port of 0 keeps the other medium's port.
void CallPanel::connectMedium(const MorvaPTRtpBlock& block) {
    const bool video = isVideoCodec(block.codec);
    // Example: a block with codec "H264" and port 50002 connects with 50002 then 0, and an audio
    // block passes 0 then its own port. peerLabel_ is whatever the window last set.
    engine_.MorvaPT_RtpConnect(call_, block.rtpAddress, peerLabel_.toUtf8().constData(), "",
                               video ? block.rtpPort : 0, video ? 0 : block.rtpPort);
    // Set on the first connected medium; from then on endCall disconnects and sendChat sends.
    inCall_ = true;
    setChatEnabled(true);
}

intptr_t CallPanel::onMessage(const platform::Message& message) {
    // wParam carries the address of UTF-8 text. Another message number or a zero wParam is
    // ignored, and 0 is returned in every case.
    if (message.number == MORVAPT_WM_CHAT_TEXT && message.wParam) {
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(message.wParam));
        chats_->addItem(QStringLiteral("< ") + text);
        chats_->scrollToBottom();
        record_(QStringLiteral("chat ") + text);
    }
    return 0;
}

void CallPanel::sendChat(const QString& text) {
    // Empty text, or text sent while not connected, is dropped silently and the line keeps its
    // contents.
    if (!call_ || !inCall_ || text.isEmpty()) {
        return;
    }
    engine_.MorvaPT_SendChatPacket(call_, text.toUtf8().constData());
    chats_->addItem(QStringLiteral("> ") + text);
    chats_->scrollToBottom();
    // The line is cleared even when the text came from the scripted option rather than from the
    // line.
    chatLine_->clear();
}

}  // namespace zt::phone
