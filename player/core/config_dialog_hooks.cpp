/*
 * Keeps one replaceable message handler and one colour picker in function-local statics. Each
 * public call uses the installed function when it is non-empty, otherwise the real Qt dialog.
 */
#include "player/core/config_dialog_hooks.h"

#include <QColorDialog>

namespace zt {

namespace {

ConfigMessageHandler& messageHandler() {
    // Built on first use, so a handler installed before any dialog opens is the one seen.
    static ConfigMessageHandler handler;
    return handler;
}

ConfigColourPicker& colourPicker() {
    static ConfigColourPicker picker;
    return picker;
}

}  // namespace

void showConfigMessage(QWidget* parent, const ConfigMessage& message) {
    if (messageHandler()) {
        messageHandler()(parent, message);
        return;
    }
    QMessageBox box(message.icon, message.title, message.text, QMessageBox::Ok, parent);
    box.exec();
}

std::optional<QColor> pickConfigColour(QWidget* parent, QColor initial) {
    if (colourPicker()) {
        return colourPicker()(parent, initial);
    }
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // getColor returns an invalid colour on cancel; nullopt keeps that apart from any colour
    // actually chosen.
    return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
}

void setConfigMessageHandler(ConfigMessageHandler handler) {
    messageHandler() = std::move(handler);
}

void setConfigColourPicker(ConfigColourPicker picker) {
    colourPicker() = std::move(picker);
}

}  // namespace zt
