#include "phone_processes.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>

namespace zt::test {

namespace {
int nextMediaBase = 0;
}

AgentProcess::AgentProcess() {
    process_.start(QStringLiteral(ZT_AGENT_BIN),
                   {"--listen", "127.0.0.1", "--tcp-port", "0", "--udp-port", "0"});
    if (!process_.waitForStarted(5000) || !process_.waitForReadyRead(5000)) {
        return;
    }
    // "zt-agent tcp PORT udp PORT"
    const QStringList words = QString::fromUtf8(process_.readLine()).split(' ');
    if (words.size() == 5) {
        tcpPort = words[2].toInt();
        udpPort = words[4].trimmed().toInt();
    }
}

AgentProcess::~AgentProcess() {
    process_.terminate();
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}

PhoneProcess::PhoneProcess(const AgentProcess& agent, const QString& folder, const QString& name,
                           QStringList arguments) {
    eventsFile_ = folder + "/" + name + ".events";
    // Media ports of their own per phone, away from those of other test runs.
    if (nextMediaBase == 0) {
        nextMediaBase = 20000 + int(QCoreApplication::applicationPid() % 2000) * 16;
    }
    const int base = nextMediaBase;
    nextMediaBase += 4;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ZINTARO_AGENT_UDP_PORT", QString::number(agent.udpPort));
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    arguments = QStringList{"--agent",      QStringLiteral("127.0.0.1:%1").arg(agent.tcpPort),
                            "--events",     eventsFile_,
                            "--media-port", QString::number(base)} +
                arguments;
    process_.start(QStringLiteral(ZT_PHONE_BIN), arguments);
    process_.waitForStarted(5000);
}

PhoneProcess::~PhoneProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }
}

QStringList PhoneProcess::events() const {
    QFile file(eventsFile_);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    lines.removeAll(QString());
    return lines;
}

bool PhoneProcess::waitForEvent(const QString& line, int ms) const {
    return waitUntil([&] { return events().contains(line); }, ms);
}

}  // namespace zt::test
