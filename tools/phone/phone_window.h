// zt-phone's window "Taluvo": binds the engine by name, logs in to the agent server, shows the
// call state and every agent event, dials, answers, rejects and hangs up. The scripted options
// of the command line drive the same actions as the buttons. UI thread only.
//
// The session. The engine tells its host of no failed connect and of no close by the server:
// its client just stays, or falls back to, "not logged in" and never connects again. So while
// its user is to be logged in the window asks the client's state once a second: a login that
// brought no result within a few seconds (the agent is not up yet) is tried again with a new
// client, and a session that fell back without an event (the agent went away) ends the call
// under way and logs in again, until the agent is back. A refused login and a forced logout
// (the same id logged in elsewhere) are final.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QWidget>

#include "engine/api/morvapt.h"
#include "event_line.h"
#include "phone_options.h"
#include "platform/message.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace zt::phone {

class CallPanel;

class PhoneWindow : public QWidget, public platform::MessageTarget {
  public:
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
    // The list's words for an event, given where the call stood before it.
    QString eventText(uintptr_t code, intptr_t value) const;
    void setView(CallView view);
    void refreshButtons();
    // A new agent client (the one before, if any, is deleted) that logs in.
    void logIn();
    // Once a second while the user is to be logged in.
    void checkSession();

    const MorvaPTLibrary::Api& engine_;
    PhoneOptions options_;
    void* sock_ = nullptr;   // the engine's agent client; deleted with the window
    bool sockUsed_ = false;  // sock_ has logged in once: a new login needs a new client
    CallView view_ = CallView::LoggedOut;
    bool dialled_ = false;
    QString dialledNumber_;      // of the last call placed
    bool hungUp_ = false;        // the user hung up (or rejected) the call under way
    bool online_ = false;        // the user is to be logged in (until logout, refusal, force)
    QTimer* session_ = nullptr;  // checkSession, every second while online_
    QElapsedTimer loginClock_;   // since the last login attempt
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
