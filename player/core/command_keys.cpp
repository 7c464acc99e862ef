/*
 * Routes the player's keys and pop-up menu through one filter installed on the whole application,
 * so a key reaches the command table whichever child widget has the focus. eventFilter screens
 * each event by its type, by shutdown, by its window and by the play list's focus. A surviving key
 * goes to handleKey, which gives Esc to the window and looks up any other key with commandForKey
 * against the current state. A context menu in the floating window opens the full CommandMenu.
 */
#include "player/core/command_keys.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

#include "player/core/command_menu.h"
#include "player/core/window_modes.h"
#include "player/playback/playlist/playlist_commands.h"

namespace zt {

CommandKeys::CommandKeys(Window window) : w_(std::move(window)) {
    qApp->installEventFilter(this);
}

CommandKeys::~CommandKeys() {
    qApp->removeEventFilter(this);
}

bool CommandKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    auto* widget = qobject_cast<QWidget*>(watched);
    // Returning false lets Qt deliver the event as usual.
    if ((type != QEvent::KeyPress && type != QEvent::ContextMenu) || w_.closing() || !widget) {
        return false;
    }
    // In transparent mode the floating window is the one the user sees: it takes the player's
    // keys and its pop-up menu.
    QWidget* floating = w_.transparent.active() ? w_.transparent.floatingWindow() : nullptr;
    if (type == QEvent::ContextMenu) {
        // Only the floating window's menu is taken here, and none opens before start-up ends.
        if (widget != floating || !w_.started()) {
            return false;
        }
        showMenu(MenuKind::Full, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    QWidget* top = widget->window();
    // A key in a dialog or any other top-level window stays with that window.
    if ((top != &w_.main && top != floating) || !top->isActiveWindow()) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (w_.playList.isAncestorOf(widget) && isPlaylistKey(key->key(), key->modifiers())) {
        return false;  // the pane's own keys while it has the focus
    }
    return handleKey(key->key(), key->modifiers());
}

bool CommandKeys::handleKey(int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        // Esc is checked before pageKeepsKeys, so it still leaves the modes while a page field is
        // being edited.
        w_.escape();
        return true;
    }
    if (w_.pageKeepsKeys()) {
        return false;
    }
    const CommandEntry* entry = commandForKey(key, modifiers, w_.state());
    if (!entry) {
        return false;
    }
    entry->run(w_.commands);
    return true;
}

void CommandKeys::showMenu(MenuKind kind, const QPoint& globalPos) {
    CommandMenu(kind, w_.commands).exec(&w_.main, w_.state(), globalPos);
}

}  // namespace zt
