// A screensaver service of the test's own on the session bus: org.freedesktop.ScreenSaver with
// Inhibit and UnInhibit, counting what it was asked. It has a bus connection of its own, so
// the program under test calls it as it would call the desktop's.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <map>

namespace zt::test {

class TestScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
  public:
    explicit TestScreenSaver(const QString& address)
        : bus_(QDBusConnection::connectToBus(address, QStringLiteral("test-screensaver"))) {
        bus_.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), this,
                            QDBusConnection::ExportAllSlots);
        registered_ = bus_.registerService(QStringLiteral("org.freedesktop.ScreenSaver"));
    }
    ~TestScreenSaver() override {
        bus_.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
        bus_.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
        QDBusConnection::disconnectFromBus(QStringLiteral("test-screensaver"));
    }

    bool registered() const { return registered_; }
    size_t active() const { return active_.size(); }
    // Held by `application` (the browser engine holds its own while a page's video plays).
    size_t activeFor(const QString& application) const {
        size_t count = 0;
        for (const auto& [cookie, holder] : active_) {
            count += holder == application ? 1 : 0;
        }
        return count;
    }
    int requests() const { return requests_; }

  public slots:
    uint Inhibit(const QString& application, const QString& reason) {
        lastApplication = application;
        lastReason = reason;
        ++requests_;
        active_.emplace(++nextCookie_, application);
        return nextCookie_;
    }
    void UnInhibit(uint cookie) { active_.erase(cookie); }

  public:
    QString lastApplication;
    QString lastReason;

  private:
    QDBusConnection bus_;
    bool registered_ = false;
    std::map<uint, QString> active_;  // cookie -> application
    uint nextCookie_ = 0;
    int requests_ = 0;
};

}  // namespace zt::test
