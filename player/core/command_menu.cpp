/*
 * Builds a QMenu from the command table each time one opens, filtered by isOffered, greyed by
 * isEnabled and checked by isChecked against the given state. It then runs at most one chosen
 * operation after exec returns.
 */
#include "player/core/command_menu.h"

#include <QMenu>

namespace zt {

void CommandMenu::exec(QWidget* parent, const CommandState& state, const QPoint& globalPos) {
    QMenu menu(parent);
    void (*chosen)(CommandContext&) = nullptr;
    for (const CommandEntry& entry : commandTable()) {
        if (!isOffered(entry, kind_, state)) {
            continue;
        }
        QAction* action = menu.addAction(entry.text);
        action->setEnabled(isEnabled(entry, state));
        if (entry.checked) {
            action->setCheckable(true);
            action->setChecked(isChecked(entry, state));
        }
        QObject::connect(action, &QAction::triggered, &menu,
                         [&chosen, run = entry.run] { chosen = run; });
        if (entry.separatorAfter) {
            menu.addSeparator();
        }
    }
    menu.exec(globalPos);
    // Run after the menu is gone: a command may close or re-create the window.
    if (chosen) {
        chosen(context_);
    }
}

}  // namespace zt
