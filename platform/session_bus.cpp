/*
 * Gives the session bus connection only when the environment names a bus address or a socket
 * exists at $XDG_RUNTIME_DIR/bus, and only when connecting to it succeeds; otherwise nullopt.
 */
#include "platform/session_bus.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

namespace platform {

std::optional<QDBusConnection> sessionBus() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const bool socket =
        !runtime.isEmpty() &&
        QFileInfo(QString::fromLocal8Bit(runtime) + QStringLiteral("/bus")).exists();
    if (qgetenv("DBUS_SESSION_BUS_ADDRESS").isEmpty() && !socket) {
        return std::nullopt;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return std::nullopt;
    }
    return bus;
}

}  // namespace platform
