// The message boxes of playback, through one replaceable function so that tests (and the main
// window, which may have its own) can answer instead of a modal box.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace zt {

enum class BoxIcon { Information, Error, Question, Warning };
enum class BoxButtons { Ok, OkCancel };
enum class BoxAnswer { Ok, Cancel };

using MessageBoxFunction = std::function<BoxAnswer(QWidget* parent, const QString& text,
                                                   const QString& title, BoxIcon, BoxButtons)>;

// Installs a replacement (an empty function restores the QMessageBox one).
void setMessageBoxFunction(MessageBoxFunction function);
BoxAnswer showMessageBox(QWidget* parent, const QString& text, const QString& title, BoxIcon icon,
                         BoxButtons buttons = BoxButtons::Ok);

}  // namespace zt
