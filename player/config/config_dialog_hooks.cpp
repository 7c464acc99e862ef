/*
 * Sends colour requests to the installed picker when one is set, otherwise to QColorDialog; the
 * picker lives in a function-local static.
 */
#include "player/config/config_dialog_hooks.h"

#include <QColorDialog>

namespace zt {

namespace {

ConfigColourPicker& colourPicker() {
    static ConfigColourPicker picker;
    return picker;
}

}  // namespace

std::optional<QColor> pickConfigColour(QWidget* parent, QColor initial) {
    if (colourPicker()) {
        return colourPicker()(parent, initial);
    }
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // getColor returns an invalid colour on cancel.
    return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
}

void setConfigColourPicker(ConfigColourPicker picker) {
    colourPicker() = std::move(picker);
}

}  // namespace zt
