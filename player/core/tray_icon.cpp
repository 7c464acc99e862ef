/*
 * Wraps a QSystemTrayIcon that exists only between add and remove, and only where the desktop has
 * a tray. The tip text and the added flag are kept either way. Double-clicks and context requests
 * are posted to the main window as UM_TRAY messages with kTrayIconId, so the window handles them
 * like its other messages. Other activation reasons are ignored, and the destructor removes the
 * icon.
 */
#include "player/core/tray_icon.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

#include "platform/message.h"
#include "player/core/private_messages.h"
#include "player/core/window_rules.h"

namespace zt {

namespace {

QIcon playerIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x3a, 0x7b, 0xd5));
    p.setPen(Qt::NoPen);
    p.drawEllipse(1, 1, 30, 30);
    p.setPen(Qt::white);
    QFont font;
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Z"));
    return QIcon(pixmap);
}

}  // namespace

TrayIcon::TrayIcon(QObject* window) : window_(window) {}

TrayIcon::~TrayIcon() {
    remove();
}

// added_ is set before the tray check, so setTip still updates tip_ on a desktop without a tray. A
// second add replaces the earlier icon, which the unique_ptr destroys.
void TrayIcon::add(const QString& tip) {
    tip_ = trayTipText(tip);
    added_ = true;
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        return;  // no notification area on this desktop: the tip is kept all the same
    }
    icon_ = std::make_unique<QSystemTrayIcon>(playerIcon());
    icon_->setToolTip(tip_);
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated, window_,
                     [window = window_](QSystemTrayIcon::ActivationReason reason) {
                         if (reason == QSystemTrayIcon::DoubleClick) {
                             platform::post(window, UM_TRAY, kTrayIconId, kTrayLeftDoubleClick);
                         } else if (reason == QSystemTrayIcon::Context) {
                             platform::post(window, UM_TRAY, kTrayIconId, kTrayRightButtonDown);
                         }
                     });
    icon_->show();
}

// Ignored before add and after remove.
void TrayIcon::setTip(const QString& text) {
    if (!added_) {
        return;
    }
    tip_ = trayTipText(text);
    if (icon_) {
        icon_->setToolTip(tip_);
    }
}

void TrayIcon::remove() {
    if (icon_) {
        icon_->hide();
        icon_.reset();
    }
    added_ = false;
}

}  // namespace zt
