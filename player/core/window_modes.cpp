#include "player/core/window_modes.h"

#include <QGuiApplication>
#include <QPalette>
#include <QVBoxLayout>
#include <QWidget>

#include "player/core/window_rules.h"

namespace zt {

FullScreenMode::~FullScreenMode() {
    showCursor();
}

void FullScreenMode::enter(const QRect& normal, const QRect& screen) {
    active_ = true;
    normal_ = normal;
    screen_ = screen;
    lastCursor_ = QPoint(-1, -1);
}

QRect FullScreenMode::leave() {
    active_ = false;
    showCursor();
    return normal_;
}

void FullScreenMode::tick(const QPoint& cursor) {
    if (!active_) {
        return;
    }
    const bool hide = shouldHideCursor(cursor, lastCursor_, screen_);
    lastCursor_ = cursor;
    if (hide && !cursorHidden_) {
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
        cursorHidden_ = true;
    } else if (!hide) {
        showCursor();
    }
}

void FullScreenMode::showCursor() {
    if (cursorHidden_) {
        QGuiApplication::restoreOverrideCursor();
        cursorHidden_ = false;
    }
}

QRect AudioMode::enter(const QRect& normal, bool rightPanelShown, const QRect& area) {
    active_ = true;
    normal_ = normal;
    rightPanelShown_ = rightPanelShown;
    return centred(QSize(kAudioModeWidth, kAudioModeHeight), area);
}

QRect AudioMode::leave() {
    active_ = false;
    return normal_;
}

TransparentMode::TransparentMode(const QString& title) : floating_(new QWidget) {
    floating_->setObjectName(QStringLiteral("transparentWindow"));
    floating_->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    floating_->setWindowTitle(title);
    floating_->setAutoFillBackground(true);
    QPalette palette = floating_->palette();
    palette.setColor(QPalette::Window, QColor(0x1e, 0x1e, 0x21));
    floating_->setPalette(palette);
    auto* layout = new QVBoxLayout(floating_);
    layout->setContentsMargins(0, 0, 0, 0);
}

TransparentMode::~TransparentMode() {
    delete floating_.data();
}

void TransparentMode::enter(QWidget& window, QWidget& picture) {
    if (active_) {
        return;
    }
    active_ = true;
    restore_ = window.geometry();
    floating_->setGeometry(textWindowRect_.isValid() ? textWindowRect_ : QRect(0, 0, 430, 250));
    picture.setParent(floating_);
    floating_->layout()->addWidget(&picture);
    picture.show();
    floating_->show();
    window.setWindowOpacity(1.0 / 255.0);
    window.setMinimumSize(0, 0);
    window.resize(1, 1);
}

void TransparentMode::leave(QWidget& window) {
    if (!active_) {
        return;
    }
    active_ = false;
    window.setWindowOpacity(254.0 / 255.0);
    textWindowRect_ = floating_->geometry();
    floating_->hide();
    for (QWidget* child : floating_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setParent(&window);
        child->show();
    }
    window.setGeometry(restore_);
}

void TransparentMode::resizePicture(const QSize& size, const QRect& available) {
    if (!active_ || size.isEmpty()) {
        return;
    }
    floating_->setGeometry(keptOnScreen(QRect(floating_->pos(), size), available));
}

}  // namespace zt
