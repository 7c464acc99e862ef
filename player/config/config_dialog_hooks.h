// The colour dialog of the configuration dialog's "변경" buttons, replaceable so that tests can
// answer instead of showing it. (Message boxes go through platform/message_box.h.)
#pragma once

#include <QColor>
#include <functional>
#include <optional>

class QWidget;

namespace zt {

// Returns the chosen colour, or nullopt when the user cancelled.
using ConfigColourPicker = std::function<std::optional<QColor>(QWidget* parent, QColor initial)>;

// The standard colour dialog (or what the installed picker answers).
std::optional<QColor> pickConfigColour(QWidget* parent, QColor initial);

// Installs a replacement; an empty function restores the real dialog. UI thread only.
void setConfigColourPicker(ConfigColourPicker picker);

}  // namespace zt
