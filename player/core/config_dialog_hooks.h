// The two modal helpers of the configuration dialog, replaceable so that tests can answer
// instead of showing a box: the message box of the server page and the colour dialog of the
// "변경" buttons.
#pragma once

#include <QColor>
#include <QMessageBox>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace zt {

struct ConfigMessage {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

using ConfigMessageHandler = std::function<void(QWidget* parent, const ConfigMessage& message)>;
// Returns the chosen colour, or nullopt when the user cancelled.
using ConfigColourPicker = std::function<std::optional<QColor>(QWidget* parent, QColor initial)>;

// A modal box with an OK button (or what the installed handler does).
void showConfigMessage(QWidget* parent, const ConfigMessage& message);
// The standard colour dialog (or what the installed picker answers).
std::optional<QColor> pickConfigColour(QWidget* parent, QColor initial);

// Install a replacement; an empty function restores the real dialog. UI thread only.
void setConfigMessageHandler(ConfigMessageHandler handler);
void setConfigColourPicker(ConfigColourPicker picker);

}  // namespace zt
