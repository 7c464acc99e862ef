// The player's message boxes: text, title, icon and buttons, returning the answer. Tests
// install a recorder that answers in place of the modal box.
#pragma once

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace platform {

enum class MessageIcon { None, Information, Warning, Critical, Question };
enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageBoxRequest {
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

// Shows the box modally (or asks the installed recorder) and returns the button pressed.
// Closing the box without a button counts as Cancel (or No, or Ok for a box with Ok only).
MessageAnswer messageBox(QWidget* parent, const QString& text, const QString& title,
                         MessageIcon icon = MessageIcon::None,
                         MessageButtons buttons = MessageButtons::Ok);

using MessageBoxRecorder = std::function<MessageAnswer(const MessageBoxRequest&)>;
// Installs `recorder` in place of real boxes; an empty one restores them. UI thread only.
void setMessageBoxRecorder(MessageBoxRecorder recorder);

// For tests: records every request and answers with `answer` while it lives.
class ScopedMessageBoxRecorder {
  public:
    explicit ScopedMessageBoxRecorder(MessageAnswer answer);
    ~ScopedMessageBoxRecorder();
    ScopedMessageBoxRecorder(const ScopedMessageBoxRecorder&) = delete;
    ScopedMessageBoxRecorder& operator=(const ScopedMessageBoxRecorder&) = delete;

    void setAnswer(MessageAnswer answer) { answer_ = answer; }
    const std::vector<MessageBoxRequest>& requests() const { return requests_; }

  private:
    MessageAnswer answer_;
    std::vector<MessageBoxRequest> requests_;
};

}  // namespace platform
