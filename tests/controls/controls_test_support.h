// Shared pieces of the controls tests: the application object, the default images of the
// program folder, and a parent window that records the messages its controls send.
#pragma once

#include "platform/message.h"

#include <QImage>
#include <QWidget>

#include <vector>

namespace skivo_test {

// A top-level window that records every message sent to it.
class RecordingParent : public QWidget, public platform::MessageTarget {
  public:
    RecordingParent();
    intptr_t onMessage(const platform::Message& message) override;

    std::vector<platform::Message> messages;
    int commandCount() const;
};

// The widget as painted now (its own pixels over the parent's background).
QImage grab(QWidget* widget);

}  // namespace skivo_test
