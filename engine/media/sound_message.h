// A thread message of the sound threads as a queued event: the message number, wParam, and the
// bytes that lParam pointed to (a payload, a buffer of samples), owned by the event so that a
// message still queued when its thread ends is freed with it.
#pragma once

#include <QByteArray>
#include <QEvent>
#include <cstdint>

namespace media {

class SoundMessage : public QEvent {
  public:
    static QEvent::Type type() {
        static const auto registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }
    SoundMessage(uint32_t number, uintptr_t wParam, QByteArray data)
        : QEvent(type()), number(number), wParam(wParam), data(std::move(data)) {}

    uint32_t number;
    uintptr_t wParam;
    QByteArray data;
    int waitingSamples = 0;  // what this payload adds to its receiver's count of waiting sound
};

}  // namespace media
