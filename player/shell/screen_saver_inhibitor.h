// Holds the screensaver off through the session's org.freedesktop.ScreenSaver service while
// asked to, and lets it go when no longer asked or when destroyed. Without the service (or
// without a session bus) it does nothing. The calls do not wait for the service: a request
// whose answer comes after it was withdrawn is given back at once. UI thread only.
#pragma once

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QObject>
#include <optional>

namespace zt {

class ScreenSaverInhibitor : public QObject {
  public:
    static constexpr const char* kService = "org.freedesktop.ScreenSaver";
    static constexpr const char* kPath = "/org/freedesktop/ScreenSaver";

    explicit ScreenSaverInhibitor(std::optional<QDBusConnection> bus, QObject* parent = nullptr);
    ~ScreenSaverInhibitor() override;

    // Idempotent.
    void setInhibited(bool on);
    bool wanted() const { return wanted_; }
    // The service granted the request (its cookie is held).
    bool held() const { return cookie_.has_value(); }

  private:
    void request();
    void release(bool wait);
    void answered(const QDBusPendingCall& call);

    std::optional<QDBusConnection> bus_;
    bool wanted_ = false;
    std::optional<QDBusPendingCall> pending_;  // an Inhibit call that awaits its answer
    std::optional<uint> cookie_;  // the service's cookie while it holds the screensaver off
};

}  // namespace zt
