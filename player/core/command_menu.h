// The full menu and the short (tray and right-click) menu, built from the command table each
// time one opens, greyed and checked by the state of that moment.
#pragma once

#include <QPoint>

#include "player/core/command_table.h"

class QWidget;

namespace zt {

class CommandMenu {
  public:
    CommandMenu(MenuKind kind, CommandContext& context) : kind_(kind), context_(context) {}
    // Shows the menu at `globalPos` and runs the chosen command (modal until it closes).
    void exec(QWidget* parent, const CommandState& state, const QPoint& globalPos);

  private:
    MenuKind kind_;
    CommandContext& context_;
};

}  // namespace zt
