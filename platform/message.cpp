#include "platform/message.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace platform {

QEvent::Type MessageEvent::eventType() {
    // A fixed number, the same in every module: the program and each library loaded by name
    // link their own copy of this layer, and numbers registered per copy would differ.
    return QEvent::Type(QEvent::User + 0x5A54);
}

MessageEvent::MessageEvent(const Message& m) : QEvent(eventType()), message(m) {}

namespace {

intptr_t deliver(QObject* target, const Message& message) {
    if (auto* receiver = dynamic_cast<MessageTarget*>(target)) {
        return receiver->onMessage(message);
    }
    MessageEvent event(message);
    QCoreApplication::sendEvent(target, &event);
    return event.result;
}

}  // namespace

intptr_t send(QObject* target, const Message& message) {
    if (!target) {
        return 0;
    }
    if (target->thread() == QThread::currentThread()) {
        return deliver(target, message);
    }
    intptr_t result = 0;
    QMetaObject::invokeMethod(
        target, [&] { result = deliver(target, message); }, Qt::BlockingQueuedConnection);
    return result;
}

bool post(QObject* target, const Message& message) {
    if (!target) {
        return false;
    }
    QMetaObject::invokeMethod(
        target, [target, message] { deliver(target, message); }, Qt::QueuedConnection);
    return true;
}

}  // namespace platform
