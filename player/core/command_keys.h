// The player's keys and pop-up menu wherever they arrive in the program: a key pressed in the
// main window, or in the floating window of transparent mode, runs its entry of the command
// table (Esc leaves the modes, in order); the play list keeps its own keys while it has the
// focus, and a text field of the portal page being edited keeps its. Installed on the
// application while it lives. UI thread only.
#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

#include "player/core/command_table.h"

class QWidget;

namespace zt {

class TransparentMode;

class CommandKeys : public QObject {
  public:
    struct Window {
        QWidget& main;
        QWidget& playList;
        const TransparentMode& transparent;  // its floating window takes the keys and the menu
        CommandContext& commands;
        std::function<bool()> closing;        // no keys once shutdown has begun
        std::function<bool()> started;        // the start-up wait is over: the menu may open
        std::function<bool()> pageKeepsKeys;  // a portal page's text field is being edited
        std::function<CommandState()> state;
        std::function<void()> escape;
    };

    explicit CommandKeys(Window window);
    ~CommandKeys() override;

    // Esc leaves the modes; another key runs the command table's entry. False when the key is
    // not the player's.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    // The pop-up menu of the command table (the full one, or the tray's short one).
    void showMenu(MenuKind kind, const QPoint& globalPos);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Window w_;
};

}  // namespace zt
