/*
 * Starts the zt-agent and zt-phone programs as child processes for the tests, each either directly
 * or behind a command prefix such as the one inNamespace gives. AgentProcess reads the ports it
 * was given from its first output line, and PhoneProcess hands those ports to its phone, so an
 * agent has to be constructed before the phones that use it. Every phone also gets its own events
 * file and a block of four media ports from the shared nextMediaBase counter. events() rereads
 * that file on each call, and waitForEvent polls it until a line shows up.
 */
#include "phone_processes.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>

namespace zt::test {

namespace {

// 0 means not yet seeded; the first phone seeds it from the process id.
int nextMediaBase = 0;

// Starts `program` with `arguments`, behind the command prefix `place`.
void startIn(QProcess& process, const QStringList& place, const QString& program,
             const QStringList& arguments) {
    if (place.isEmpty()) {
        process.start(program, arguments);
    } else {
        // The first word of the prefix is run, with the rest of the prefix, then the program and
        // its arguments, as its arguments.
        process.start(place.front(), place.mid(1) + QStringList{program} + arguments);
    }
}

}  // namespace

QStringList inNamespace(const QString& name) {
    // An empty name gives no prefix, so the program runs in the current namespace.
    return name.isEmpty() ? QStringList{} : QStringList{"ip", "netns", "exec", name};
}

AgentProcess::AgentProcess(const QString& address, const QStringList& place, int tcp, int udp)
    : address(address) {
    startIn(process_, place, QStringLiteral(ZT_AGENT_BIN),
            {"--listen", address, "--tcp-port", QString::number(tcp), "--udp-port",
             QString::number(udp)});
    if (!process_.waitForStarted(5000) || !process_.waitForReadyRead(5000)) {
        // On a timeout the ports keep their initial values, and the tests see this through
        // started().
        return;
    }
    // "zt-agent tcp PORT udp PORT"
    const QStringList words = QString::fromUtf8(process_.readLine()).split(' ');
    if (words.size() == 5) {
        tcpPort = words[2].toInt();
        // readLine keeps the newline, and trimmed removes it before toInt reads the last word.
        udpPort = words[4].trimmed().toInt();
    }
}

void AgentProcess::kill() {
    process_.kill();
    // Waits up to 3 s so that the next step of the test meets an agent that has exited.
    process_.waitForFinished(3000);
}

AgentProcess::~AgentProcess() {
    process_.terminate();
    // Asks for a clean exit first and falls back to kill after 3 s.
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}

PhoneProcess::PhoneProcess(const AgentProcess& agent, const QString& folder, const QString& name,
                           QStringList arguments, const QStringList& place) {
    eventsFile_ = folder + "/" + name + ".events";
    // Media ports of their own per phone, away from those of other test runs.
    if (nextMediaBase == 0) {
        // For example, pid 12345 gives 12345 % 2000 = 345 and so a base of 20000 + 345 × 16 =
        // 25520; 16 ports per slot leave room for four phones before the next slot is reached.
        nextMediaBase = 20000 + int(QCoreApplication::applicationPid() % 2000) * 16;
    }
    const int base = nextMediaBase;
    // Four ports each: audio and video two apart, as the call tests check.
    nextMediaBase += 4;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the phone run without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ZINTARO_AGENT_UDP_PORT", QString::number(agent.udpPort));
    process_.setProcessEnvironment(env);
    // Started where the test's files are: what the phone leaves in its start folder shows.
    process_.setWorkingDirectory(folder);
    // The phone's standard error goes to the test's own standard error.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString agentAddress = agent.address + QStringLiteral(":%1").arg(agent.tcpPort);
    arguments = QStringList{"--agent",   agentAddress,   "--events",
                            eventsFile_, "--media-port", QString::number(base)} +
                arguments;
    // The fixed options come before the test's own ones.
    startIn(process_, place, QStringLiteral(ZT_PHONE_BIN), arguments);
    // The result is not checked; a phone that fails to start shows up as a missing event.
    process_.waitForStarted(5000);
}

PhoneProcess::~PhoneProcess() {
    // A phone that has already exited is left alone.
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
    // Drops empty lines, including the one after the final newline.
    lines.removeAll(QString());
    return lines;
}

bool PhoneProcess::waitForEvent(const QString& line, int ms) const {
    // Rereads the whole file on every poll until the line shows up or `ms` runs out.
    return waitUntil([&] { return events().contains(line); }, ms);
}

}  // namespace zt::test
