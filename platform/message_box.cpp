/*
 * Shows a modal QMessageBox built from the platform's icon and button enums, or hands the request
 * to a recorder kept in a function-local static slot. setMessageBoxRecorder replaces the slot.
 * ScopedMessageBoxRecorder installs a recorder that refers to itself by pointer and empties the
 * slot when destroyed.
 */
#include "platform/message_box.h"

#include <QMessageBox>

namespace platform {

namespace {

MessageBoxRecorder& recorderSlot() {
    // Built on first use. An empty std::function here means real boxes are shown.
    static MessageBoxRecorder recorder;
    return recorder;
}

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

MessageAnswer messageBox(QWidget* parent, const QString& text, const QString& title,
                         MessageIcon icon, MessageButtons buttons) {
    if (const auto& recorder = recorderSlot()) {
        // A non-empty recorder answers instead of the box, and no widget is created.
        return recorder(MessageBoxRequest{text, title, icon, buttons});
    }
    QMessageBox box(qtIcon(icon), title, text, QMessageBox::NoButton, parent);
    switch (buttons) {
        case MessageButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            // The escape button decides the answer when the user presses Escape or closes the box.
            box.setEscapeButton(QMessageBox::Ok);
            break;
        case MessageButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case MessageButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setEscapeButton(QMessageBox::No);
            break;
    }
    // exec returns the standard button pressed. Any other result falls through to the fallback
    // below.
    switch (box.exec()) {
        case QMessageBox::Ok:
            return MessageAnswer::Ok;
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        default:
            break;
    }
    // Fallback answers: YesNo gives No, Ok gives Ok, and OkCancel gives Cancel.
    if (buttons == MessageButtons::YesNo) {
        return MessageAnswer::No;
    }
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

void setMessageBoxRecorder(MessageBoxRecorder recorder) {
    recorderSlot() = std::move(recorder);
}

ScopedMessageBoxRecorder::ScopedMessageBoxRecorder(MessageAnswer answer) : answer_(answer) {
    // The lambda holds this. The class cannot be copied, so the pointer stays valid until the
    // destructor empties the slot, whichever recorder the slot then holds.
    setMessageBoxRecorder([this](const MessageBoxRequest& request) {
        requests_.push_back(request);
        return answer_;
    });
}

ScopedMessageBoxRecorder::~ScopedMessageBoxRecorder() {
    setMessageBoxRecorder({});
}

}  // namespace platform
