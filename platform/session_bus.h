// The desktop session's message bus, when the session has one. Without an address in
// DBUS_SESSION_BUS_ADDRESS or a bus socket at $XDG_RUNTIME_DIR/bus there is none: the bus
// library would otherwise try to start a bus of its own for the X display.
#pragma once

#include <QDBusConnection>
#include <optional>

namespace platform {

std::optional<QDBusConnection> sessionBus();

}  // namespace platform
