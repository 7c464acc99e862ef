// zt-phone's window "Taluvo": binds the engine by name, logs in to the agent server, shows the
// call state and every agent event, dials, answers, rejects and hangs up. The scripted options
// of the command line drive the same actions as the buttons. UI thread only.
#pragma once

#include <QFile>
#include <QWidget>

#include "engine/api/morvapt.h"
#include "phone_options.h"
#include "platform/message.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zt::phone {

class CallPanel;

class PhoneWindow : public QWidget, public platform::MessageTarget {
  public:
    // The host's view of the call, from the events it has seen.
    enum class CallView { LoggedOut, Idle, Calling, Alerting, Ringing, Connected };

    PhoneWindow(const MorvaPTLibrary::Api& engine, PhoneOptions options);
    ~PhoneWindow() override;

    // Logs in when the command line named an agent; arms the scripted timers.
    void start();
    intptr_t onMessage(const platform::Message& message) override;

    void dial(const QString& number);
    void answer();
    void hangUp();  // also rejects a ringing call
    void logout();

  protected:
    // Closing the window (the user, or the player at its exit) logs out first.
    void closeEvent(QCloseEvent* event) override;

  private:
    void onAgentEvent(uintptr_t code, intptr_t value);
    // A line of the event file, and in the log as `shown` (empty: the line itself).
    void record(const QString& line, const QString& shown = {});
    void setView(CallView view);
    void refreshButtons();

    const MorvaPTLibrary::Api& engine_;
    PhoneOptions options_;
    void* sock_ = nullptr;  // the engine's agent client; deleted with the window
    CallView view_ = CallView::LoggedOut;
    bool dialled_ = false;
    QFile events_;

    QLabel* state_ = nullptr;
    QLineEdit* dialNumber_ = nullptr;
    QPushButton* dialButton_ = nullptr;
    QPushButton* answerButton_ = nullptr;
    QPushButton* hangUpButton_ = nullptr;
    QListWidget* log_ = nullptr;
    CallPanel* panel_ = nullptr;  // the call's media and chat
};

}  // namespace zt::phone
