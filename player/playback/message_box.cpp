/*
 * Sends every playback message box through one replaceable function held in a function-local
 * static. The default shows a modal QMessageBox with the chosen icon and buttons.
 */
#include "player/playback/message_box.h"

#include <QMessageBox>

namespace zt {

namespace {

BoxAnswer qtMessageBox(QWidget* parent, const QString& text, const QString& title, BoxIcon icon,
                       BoxButtons buttons) {
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
        case BoxIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case BoxIcon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case BoxIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case BoxIcon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
    }
    box.setStandardButtons(buttons == BoxButtons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                                           : QMessageBox::Ok);
    // Any close other than Ok, such as Cancel, Escape or closing the window, counts as Cancel.
    return box.exec() == QMessageBox::Ok ? BoxAnswer::Ok : BoxAnswer::Cancel;
}

MessageBoxFunction& current() {
    // Initialised to the QMessageBox version on first use; setMessageBoxFunction assigns into this
    // same object.
    static MessageBoxFunction function = qtMessageBox;
    return function;
}

}  // namespace

void setMessageBoxFunction(MessageBoxFunction function) {
    // An empty function restores the default, so showMessageBox never calls an empty
    // std::function.
    current() = function ? std::move(function) : MessageBoxFunction(qtMessageBox);
}

BoxAnswer showMessageBox(QWidget* parent, const QString& text, const QString& title, BoxIcon icon,
                         BoxButtons buttons) {
    return current()(parent, text, title, icon, buttons);
}

}  // namespace zt
