/*
 * Starts a dbus-daemon of the test's own, makes it this process's session bus, and runs gdbus
 * calls against it. The constructor reads the daemon's address from the first line it prints and
 * exports it in DBUS_SESSION_BUS_ADDRESS, so it has to run before anything opens the session bus.
 * The destructor terminates the daemon and kills it if it has not exited within 5 s. gdbusCall
 * keeps this process's event loop running while gdbus waits, so services served by this process
 * can still answer.
 */
#include "test_session_bus.h"

#include <stdlib.h>

#include <QCoreApplication>
#include <QElapsedTimer>

namespace zt::test {

TestSessionBus::TestSessionBus() {
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"),
                   QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    // If the daemon does not start, the address stays empty and the environment is left as it was.
    if (!daemon_.waitForStarted(10000)) {
        return;
    }
    QElapsedTimer clock;
    clock.start();
    // If no line arrives within 10 s, readLine gives nothing and the exported address is empty.
    while (!daemon_.canReadLine() && clock.elapsed() < 10000) {
        daemon_.waitForReadyRead(200);
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8().constData(), 1);
}

TestSessionBus::~TestSessionBus() {
    daemon_.terminate();
    if (!daemon_.waitForFinished(5000)) {
        daemon_.kill();
        daemon_.waitForFinished(2000);
    }
}

QString gdbusCall(const QString& dest, const QString& path, const QString& method,
                  const QStringList& arguments) {
    QProcess gdbus;
    gdbus.start(QStringLiteral("gdbus"),
                QStringList{QStringLiteral("call"), QStringLiteral("--session"),
                            QStringLiteral("--dest"), dest, QStringLiteral("--object-path"), path,
                            QStringLiteral("--method"), method} +
                    arguments);
    QElapsedTimer clock;
    clock.start();
    // The player answers on this thread, so blocking in waitForFinished alone would hold back its
    // reply; waiting ends after 20 s. A crash or nonzero exit gives "error: " followed by gdbus's
    // stderr (e.g. a ServiceUnknown message), otherwise the trimmed stdout.
    while (gdbus.state() != QProcess::NotRunning && clock.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        gdbus.waitForFinished(5);
    }
    if (gdbus.exitStatus() != QProcess::NormalExit || gdbus.exitCode() != 0) {
        return QStringLiteral("error: ") + QString::fromUtf8(gdbus.readAllStandardError());
    }
    return QString::fromUtf8(gdbus.readAllStandardOutput()).trimmed();
}

}  // namespace zt::test
