/*
 * Drives the phone's main window: it creates the engine's agent client, logs in, dials, answers
 * and hangs up, and turns each agent event into a log line, a view change and any scripted
 * follow-up. Agent events reach onMessage, which passes them to onAgentEvent. That method records
 * the line, forwards the event to the CallPanel and looks up kEventViews to move view_, and
 * setView then refreshes the label and buttons. A one-second session timer retries a stalled login
 * and logs in again when the client reports the agent lost, while online_ says whether that should
 * still happen.
 */
#include "phone_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "call_panel.h"
#include "event_line.h"

namespace zt::phone {

namespace {

constexpr int kSockControlId = 1;
// A moment between an event and the scripted answer to it, as a person would take.
constexpr int kScriptDelayMs = 200;
// The session timer polls once a second, so a login retry fires between 5 and 6 seconds after the
// attempt.
constexpr int kSessionCheckMs = 1000;
// A login waits 1.5 s for its timer before LOGIN leaves; without a result well after that, the
// connect failed (or the agent does not answer) and a new client tries again.
constexpr int kLoginRetryMs = 5000;

struct ViewText {
    CallView view;
    const char* text;
};
constexpr ViewText kViewTexts[] = {
    {CallView::LoggedOut, "로그아웃"},
    {CallView::Connecting, "에이전트에 로그인하는 중"},
    {CallView::Idle, "대기 중"},
    {CallView::Calling, "거는 중"},
    {CallView::Alerting, "상대방 호출 중"},
    {CallView::Ringing, "전화가 왔습니다"},
    {CallView::Connected, "통화 중"},
};

// How each agent event moves the host's view; events not listed leave it.
struct EventView {
    uintptr_t code;
    // Only -1 matches any value, so a LOGIN with a value other than 0 or 1 leaves the view
    // unchanged.
    intptr_t value;  // -1: any
    CallView view;
};
// Searched in order, and the first match wins.
constexpr EventView kEventViews[] = {
    {MORVAPT_EV_LOGIN, 1, CallView::Idle},
    {MORVAPT_EV_LOGIN, 0, CallView::LoggedOut},  // refused: the user decides
    {MORVAPT_EV_RTP_DROP, 1, CallView::Idle},
    {MORVAPT_EV_CALL_ARRIVE, -1, CallView::Ringing},
    {MORVAPT_EV_ALERT_OTHER, -1, CallView::Alerting},
    {MORVAPT_EV_CALL_CONNECT, -1, CallView::Connected},
    {MORVAPT_EV_CHANNEL_CONNECT, -1, CallView::Connected},
    {MORVAPT_EV_LOGOUT_FORCED, -1, CallView::LoggedOut},
};

// What the window's list says beside each event line.
constexpr const char* kEventNames[] = {
    "로그인 결과", "상대 미디어 주소", "통화 끝",     "전화 옴",       "상대방 호출 중",
    "통화 연결",   "채널 연결",        "다시 로그인", "강제 로그아웃", "통화 중이라 거절함",
};

}  // namespace

PhoneWindow::PhoneWindow(const MorvaPTLibrary::Api& engine, PhoneOptions options)
    : engine_(engine), options_(std::move(options)) {
    setWindowTitle(QStringLiteral("Taluvo"));
    state_ = new QLabel(this);
    dialNumber_ = new QLineEdit(options_.call, this);
    dialNumber_->setPlaceholderText(QStringLiteral("전화번호"));
    dialButton_ = new QPushButton(QStringLiteral("걸기"), this);
    answerButton_ = new QPushButton(QStringLiteral("받기"), this);
    hangUpButton_ = new QPushButton(QStringLiteral("끊기"), this);
    log_ = new QListWidget(this);
    auto* own = new QLabel(QStringLiteral("%1  (%2)").arg(options_.userId, options_.number), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(dialNumber_, 1);
    buttons->addWidget(dialButton_);
    buttons->addWidget(answerButton_);
    buttons->addWidget(hangUpButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(own);
    layout->addWidget(state_);
    layout->addLayout(buttons);
    layout->addWidget(log_, 1);
    resize(420, 320);

    connect(dialButton_, &QPushButton::clicked, this, [this] { dial(dialNumber_->text()); });
    connect(answerButton_, &QPushButton::clicked, this, [this] { answer(); });
    connect(hangUpButton_, &QPushButton::clicked, this, [this] { hangUp(); });

    // A file that fails to open leaves events_ closed, and record then writes only to the list.
    if (!options_.eventsFile.isEmpty()) {
        events_.setFileName(options_.eventsFile);
        events_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    }
    // The agent client first: it makes the engine's folder the current one, where the call
    // object then keeps its decoder log. The panel sets the media's local address before the
    // client logs in (start()).
    if (engine_.MorvaPT_CLCreateSockObject) {
        sock_ = engine_.MorvaPT_CLCreateSockObject(this, kSockControlId);
    }
    // The record callback sends the panel's lines to the same event file and list as the window's
    // own.
    panel_ = new CallPanel(
        engine_, options_, [this](const QString& line) { record(line); }, this);
    layout->addWidget(panel_, 2);
    // The larger height makes room for the panel, which was added with stretch 2.
    resize(420, 640);
    session_ = new QTimer(this);
    session_->setInterval(kSessionCheckMs);
    connect(session_, &QTimer::timeout, this, &PhoneWindow::checkSession);
    // The constructor never logs in; start() does that after the window is shown.
    setView(CallView::LoggedOut);
}

PhoneWindow::~PhoneWindow() {
    if (sock_ && engine_.MorvaPT_CLDeleteSockObject) {
        engine_.MorvaPT_CLDeleteSockObject(sock_);
    }
}

void PhoneWindow::start() {
    if (options_.quitAfter >= 0) {
        // The quit timer is armed before the agent check, so a run with --quit-after and no
        // --agent still ends.
        QTimer::singleShot(options_.quitAfter * 1000, this, [this] {
            logout();
            // The frames of the logout leave before the process ends.
            QTimer::singleShot(100, qApp, &QCoreApplication::quit);
        });
    }
    // Without a client or an agent host, online_ stays false and the session timer never starts.
    if (!sock_ || options_.agentHost.isEmpty()) {
        return;
    }
    online_ = true;
    session_->start();
    logIn();
}

void PhoneWindow::logIn() {
    // sockUsed_ is set by the first logIn, so the first attempt uses the client from the
    // constructor and each later attempt replaces it.
    if (sockUsed_ && engine_.MorvaPT_CLCreateSockObject) {
        // A client that has been closed never connects again: a new one for a new session.
        engine_.MorvaPT_CLDeleteSockObject(sock_);
        sock_ = engine_.MorvaPT_CLCreateSockObject(this, kSockControlId);
    }
    if (!sock_) {
        return;
    }
    sockUsed_ = true;
    setView(CallView::Connecting);
    const int base = options_.mediaPortBase;
    const QByteArray id = options_.userId.toUtf8();
    const QByteArray number = options_.number.toUtf8();
    // Ports follow PhoneOptions: with base 50000 the video pair 50002 and 50003 comes first, then
    // the audio pair 50000 and 50001.
    engine_.MorvaPT_CLSetBaseInfo(sock_, this, id.constData(), number.constData(), base + 2,
                                  base + 3, base, base + 1, 0, options_.vpnInfo ? 1 : 0);
    const QByteArray host = options_.agentHost.toUtf8();
    engine_.MorvaPT_CLLogin(sock_, host.constData(), options_.agentPort);
    // Restarted on every attempt, so checkSession measures from the latest one.
    loginClock_.start();
}

void PhoneWindow::checkSession() {
    if (!online_) {
        session_->stop();
        return;
    }
    // While connecting, only the retry applies; the lost-agent check waits until a login result
    // has moved the view.
    if (view_ == CallView::Connecting) {
        if (loginClock_.elapsed() >= kLoginRetryMs) {
            logIn();
        }
        return;
    }
    // Only a state of -1 counts as lost, and only outside the LoggedOut view; without a GetState
    // entry, loss is never detected.
    const bool lost = engine_.MorvaPT_CLGetState && view_ != CallView::LoggedOut &&
                      engine_.MorvaPT_CLGetState(sock_) == -1;
    if (!lost) {
        return;
    }
    // The agent closed the connection (or went away): no call can be ended through it any
    // more, so the one under way ends here, as on a drop.
    record(QStringLiteral("agent lost"),
           QStringLiteral("에이전트 연결이 끊겼습니다. 다시 로그인합니다."));
    // The panel is reset before logging in again, so queued media and chat from the old session
    // are gone.
    panel_->endCall();
    logIn();
}

intptr_t PhoneWindow::onMessage(const platform::Message& message) {
    if (message.number == MORVAPT_WM_AGENT_EVENT) {
        onAgentEvent(message.wParam, message.lParam);
    }
    return 0;
}

// shown replaces only the list text, and the file always gets line. Flushing after each write
// keeps the file complete if the process stops.
void PhoneWindow::record(const QString& line, const QString& shown) {
    if (events_.isOpen()) {
        events_.write(line.toUtf8() + '\n');
        events_.flush();
    }
    log_->addItem(shown.isEmpty() ? line : shown);
    log_->scrollToBottom();
}

void PhoneWindow::onAgentEvent(uintptr_t code, intptr_t value) {
    const QString line = eventLine(code, value);
    // The caller's text becomes the remote pane's label before the panel sees the event.
    if (code == MORVAPT_EV_CALL_ARRIVE && value) {
        panel_->setPeerLabel(QString::fromUtf8(reinterpret_cast<const char*>(value)));
    }
    const bool named = code < std::size(kEventNames);
    record(line, named ? line + QStringLiteral("   ") + eventText(code, value) : line);
    // Reset only after record above has chosen the drop's text, so a user hang-up suppresses the
    // drop reason for that one drop.
    if (code == MORVAPT_EV_RTP_DROP) {
        hungUp_ = false;
    }
    // The panel handles the event before setView, so media are connected or ended before the
    // buttons change.
    panel_->agentEvent(code, value);
    for (const EventView& e : kEventViews) {
        if (e.code == code && (e.value == -1 || e.value == value)) {
            setView(e.view);
            break;
        }
    }
    if ((code == MORVAPT_EV_LOGIN && value == 0) || code == MORVAPT_EV_LOGOUT_FORCED) {
        online_ = false;  // logging in again would only be refused, or force the other out
    }
    // dialled_ limits the scripted call to the first successful login; a login after a lost agent
    // does not dial again.
    if (code == MORVAPT_EV_LOGIN && value == 1 && !options_.call.isEmpty() && !dialled_) {
        dialled_ = true;
        QTimer::singleShot(kScriptDelayMs, this, [this] { dial(options_.call); });
    }
    if (code == MORVAPT_EV_CALL_ARRIVE && (options_.answer || options_.reject)) {
        // When both --answer and --reject are set, answer wins.
        QTimer::singleShot(kScriptDelayMs, this, [this] { options_.answer ? answer() : hangUp(); });
    }
    const bool connectedNow = code == MORVAPT_EV_CALL_CONNECT;
    if (connectedNow && options_.hangupAfter >= 0) {
        // The view is checked when the timer fires, so a call that has already ended is not
        // dropped again.
        QTimer::singleShot(options_.hangupAfter * 1000, this, [this] {
            if (view_ == CallView::Connected) {
                hangUp();
            }
        });
    }
}

void PhoneWindow::setView(CallView view) {
    view_ = view;
    // There is no break, so every matching entry sets the text; the table has one entry per view.
    for (const ViewText& t : kViewTexts) {
        if (t.view == view) {
            state_->setText(QStringLiteral("상태: ") + QString::fromUtf8(t.text));
        }
    }
    refreshButtons();
}

void PhoneWindow::refreshButtons() {
    dialButton_->setEnabled(view_ == CallView::Idle);
    answerButton_->setEnabled(view_ == CallView::Ringing);
    hangUpButton_->setEnabled(view_ == CallView::Calling || view_ == CallView::Alerting ||
                              view_ == CallView::Ringing || view_ == CallView::Connected);
}

void PhoneWindow::dial(const QString& number) {
    if (!sock_ || number.isEmpty()) {
        return;
    }
    const QByteArray text = number.toUtf8();
    // The number is sent in any view, but view_, dialledNumber_ and the peer label change only
    // when the view was Idle.
    engine_.MorvaPT_CLCall(sock_, text.constData());
    if (view_ == CallView::Idle) {
        dialledNumber_ = number;
        hungUp_ = false;
        panel_->setPeerLabel(number);
        setView(CallView::Calling);
    }
}

void PhoneWindow::answer() {
    if (sock_ && view_ == CallView::Ringing) {
        // Answering sends CLCall with an empty number; the view becomes Connected at once, without
        // waiting for CALL_CONNECT.
        engine_.MorvaPT_CLCall(sock_, "");
        setView(CallView::Connected);
    }
}

QString PhoneWindow::eventText(uintptr_t code, intptr_t value) const {
    const QString name = QString::fromUtf8(kEventNames[code]);
    // Only a value-1 drop that the user did not start gets a reason. Example: a drop while
    // Alerting gives the Alerting entry of kDropTexts, and a drop while Calling with
    // dialledNumber_ equal to options_.number gives the own-number text.
    if (code != MORVAPT_EV_RTP_DROP || value != 1 || hungUp_) {
        return name;
    }
    const QString why = dropText(view_, dialledNumber_ == options_.number);
    return why.isEmpty() ? name : why;
}

void PhoneWindow::hangUp() {
    // Marked only when a call could be under way, so a hang-up while Idle or logged out does not
    // hide the reason of a later drop.
    hungUp_ = view_ != CallView::Idle && view_ != CallView::LoggedOut;
    if (sock_) {
        engine_.MorvaPT_CLCallDrop(sock_);
    }
}

void PhoneWindow::closeEvent(QCloseEvent* event) {
    // Logs out before the close goes on, while the client still exists to send it.
    logout();
    QWidget::closeEvent(event);
}

void PhoneWindow::logout() {
    // online_ is cleared first, so checkSession cannot start a new login after this.
    online_ = false;
    session_->stop();
    if (sock_) {
        engine_.MorvaPT_CLLogout(sock_);
        setView(CallView::LoggedOut);
    }
}

}  // namespace zt::phone
