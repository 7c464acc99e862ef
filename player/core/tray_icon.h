// The notification-area icon: added with its tip, the tip replaced when the title changes,
// removed at shutdown. Clicks come back to the main window as UM_TRAY messages.
#pragma once

#include <QString>
#include <memory>

class QObject;
class QSystemTrayIcon;

namespace zt {

class TrayIcon {
  public:
    explicit TrayIcon(QObject* window);
    ~TrayIcon();

    void add(const QString& tip);
    void setTip(const QString& text);  // cut by trayTipText
    void remove();
    bool added() const { return added_; }
    const QString& tip() const { return tip_; }

  private:
    QObject* window_;
    std::unique_ptr<QSystemTrayIcon> icon_;
    QString tip_;
    bool added_ = false;
};

}  // namespace zt
