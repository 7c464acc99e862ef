// Window messages between the objects of one process: a message number with its two
// parameters, delivered to a QObject as an event. `send` waits for the receiver's answer, also
// from another thread (the receiver's thread runs it); `post` queues it and returns at once.
#pragma once

#include <QEvent>
#include <cstdint>

class QObject;

namespace platform {

// Numbers of the few system messages that cross our own boundaries.
constexpr uint32_t WM_COMMAND = 0x0111;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_COPYDATA = 0x004A;
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_USER = 0x0400;

struct Message {
    uint32_t number = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// The event that carries a Message. A receiver handles it in QObject::event() (or through
// MessageTarget below) and stores its answer in `result`.
class MessageEvent : public QEvent {
  public:
    static QEvent::Type eventType();
    explicit MessageEvent(const Message& message);

    Message message;
    intptr_t result = 0;
};

// Base for receivers: override onMessage; unknown messages return 0.
class MessageTarget {
  public:
    virtual ~MessageTarget() = default;
    virtual intptr_t onMessage(const Message& message) = 0;
};

// Delivers now and returns the receiver's answer. Across threads the caller blocks until the
// receiver's thread has handled it (like SendMessage). A null target returns 0.
intptr_t send(QObject* target, const Message& message);
inline intptr_t send(QObject* target, uint32_t number, uintptr_t wParam = 0, intptr_t lParam = 0) {
    return send(target, Message{number, wParam, lParam});
}

// Queues the message on the receiver's thread. Returns false for a null target.
bool post(QObject* target, const Message& message);
inline bool post(QObject* target, uint32_t number, uintptr_t wParam = 0, intptr_t lParam = 0) {
    return post(target, Message{number, wParam, lParam});
}

// Packs two 16-bit words the way WM_COMMAND carries (notification code, control id).
constexpr uintptr_t makeWParam(uint16_t low, uint16_t high) {
    return uintptr_t(low) | (uintptr_t(high) << 16);
}
constexpr uint16_t lowWord(uintptr_t v) {
    return uint16_t(v & 0xFFFF);
}
constexpr uint16_t highWord(uintptr_t v) {
    return uint16_t((v >> 16) & 0xFFFF);
}

}  // namespace platform
