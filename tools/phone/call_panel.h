// The call part of zt-phone's window: the engine's call object (its window shows the call, and
// its buttons are the call's switches: microphone and picture on the local pane, speaker and
// picture on the remote one), the chat line with the texts received, device choice and volumes.
// The panel has no switches of its own: the engine's remote-sound export only toggles, and
// the cam window's buttons change the switches without telling the host, so a second switch
// here could not know which way the engine's stands (it ended up inverted). The SET_RTP
// announcements (the codec name tells the audio block from the video one) arrive while the call is
// still being set up, a callee's while it rings; they are kept, and the call object is connected to
// them only once the call is connected, so that no camera or microphone reaches the other side
// before the callee answers. Disconnected when the call drops. UI thread only.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "engine/api/morvapt.h"
#include "phone_options.h"
#include "platform/message.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;

namespace zt::phone {

class CallPanel : public QWidget, public platform::MessageTarget {
  public:
    // `record` gets the event-file lines of the panel ("chat TEXT").
    CallPanel(const MorvaPTLibrary::Api& engine, const PhoneOptions& options,
              std::function<void(const QString&)> record, QWidget* parent);
    ~CallPanel() override;

    // Every agent event the window receives.
    void agentEvent(uintptr_t code, intptr_t value);
    // The call under way, if any, ends: its media are disconnected (a drop, or the agent lost).
    void endCall();
    // MORVAPT_WM_CHAT_TEXT from the call object.
    intptr_t onMessage(const platform::Message& message) override;

    void sendChat(const QString& text);
    // The other party as the remote pane names it: the number dialled, or the caller's text.
    void setPeerLabel(const QString& label) { peerLabel_ = label; }

  private:
    void connectMedium(const MorvaPTRtpBlock& block);
    // The media announced for the call under way, once it is connected.
    void connectAnnounced();
    void fillDevices(QComboBox* box, int output);
    void setChatEnabled(bool on);

    const MorvaPTLibrary::Api& engine_;
    const PhoneOptions& options_;
    std::function<void(const QString&)> record_;
    void* call_ = nullptr;  // the engine's call object; finalized and deleted with the panel
    bool inCall_ = false;
    std::vector<MorvaPTRtpBlock> announced_;  // the call's media, until it is connected
    QString peerLabel_;
    bool chatSent_ = false;

    QListWidget* chats_ = nullptr;
    QLineEdit* chatLine_ = nullptr;  // with its button, enabled while the call is connected
    QPushButton* sendButton_ = nullptr;
    QComboBox* microphones_ = nullptr;
    QComboBox* speakers_ = nullptr;
    QSlider* microphoneVolume_ = nullptr;
    QSlider* speakerVolume_ = nullptr;
};

}  // namespace zt::phone
