// A private session bus for one test program: a dbus-daemon of its own, started before anything
// connects (the program's session bus is the one of DBUS_SESSION_BUS_ADDRESS at first use) and
// stopped at the end; and `gdbus call` on it, run while the event loop goes on serving the
// program's own bus objects.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace zt::test {

class TestSessionBus {
  public:
    // Starts the daemon and points DBUS_SESSION_BUS_ADDRESS at it.
    TestSessionBus();
    ~TestSessionBus();
    bool running() const { return !address_.isEmpty(); }
    const QString& address() const { return address_; }

  private:
    QProcess daemon_;
    QString address_;
};

// `gdbus call --session --dest DEST --object-path PATH --method METHOD ARGS...`; its output,
// or "error: ..." when it failed.
QString gdbusCall(const QString& dest, const QString& path, const QString& method,
                  const QStringList& arguments = {});

}  // namespace zt::test
