/*
 * Keeps the window's title and status line in step. The status is remembered and passed to the
 * control bar, and a suffix change goes to the window, the title bar, the audio bar and the tray
 * tip at once.
 */
#include "player/core/window_title.h"

#include <QWidget>

#include "player/core/title_bar.h"
#include "player/core/tray_icon.h"
#include "player/ui/audio_mode_bar.h"
#include "player/ui/control_bar.h"

namespace zt {

const QString WindowTitle::kTitle = QStringLiteral("진타로(ZINTARO)");

WindowTitle::WindowTitle(Parts parts)
    : parts_(parts), tray_(std::make_unique<TrayIcon>(&parts.window)) {
    parts_.window.setWindowTitle(kTitle);
    parts_.titleBar.setTitle(kTitle);
}

WindowTitle::~WindowTitle() = default;

void WindowTitle::showStatusMessage(const QString& caption, const QString& text) {
    statusCaption_ = caption;
    statusText_ = text;
    parts_.controlBar.showStatusMessage(caption, text);
}

void WindowTitle::setSuffix(const QString& suffix) {
    const QString title = suffix.isEmpty() ? kTitle : QStringLiteral("%1-%2").arg(kTitle, suffix);
    parts_.window.setWindowTitle(title);
    parts_.titleBar.setTitle(title);
    // The audio bar gets only the suffix, not the whole title.
    parts_.audioBar.setTitle(suffix);
    tray_->setTip(title);
}

QString WindowTitle::trayTip() const {
    return tray_->added() ? tray_->tip() : QString();
}

}  // namespace zt
