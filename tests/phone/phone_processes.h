// Real zt-agent and zt-phone processes for the tests: the agent with ports of the system's
// choice, phones with their own media ports and event files. A `place` runs a process inside
// a network namespace ("ip netns exec NAME"); empty runs it here, on loopback.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "tests/phone/wait_until.h"

namespace zt::test {

// The command prefix that runs a program in network namespace `name` (none for an empty name).
QStringList inNamespace(const QString& name);

class AgentProcess {
  public:
    // Ports 0: the system's choice (an agent started again takes those of the one before).
    explicit AgentProcess(const QString& address = QStringLiteral("127.0.0.1"),
                          const QStringList& place = {}, int tcp = 0, int udp = 0);
    ~AgentProcess();
    bool started() const { return tcpPort > 0; }
    // Ends the agent at once (SIGKILL), as a crash would: no frame leaves, the clients'
    // connections are closed by the system.
    void kill();
    QString address;
    int tcpPort = 0;
    int udpPort = 0;

  private:
    QProcess process_;
};

class PhoneProcess {
  public:
    // `arguments` come after --agent; the phone's event file lives in `folder`.
    PhoneProcess(const AgentProcess& agent, const QString& folder, const QString& name,
                 QStringList arguments, const QStringList& place = {});
    ~PhoneProcess();
    // The event lines written so far.
    QStringList events() const;
    // Waits until the event file holds `line`.
    bool waitForEvent(const QString& line, int ms = 15000) const;
    bool waitForExit(int ms) { return process_.waitForFinished(ms); }

  private:
    QString eventsFile_;
    QProcess process_;
};

}  // namespace zt::test
