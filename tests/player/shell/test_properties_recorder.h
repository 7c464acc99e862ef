// Records the PlaybackStatus values that PropertiesChanged signals announce.
#pragma once

#include <QDBusArgument>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace zt::test {

class PropertiesRecorder : public QObject {
    Q_OBJECT
  public slots:
    // Argument 1 of PropertiesChanged is the map of changed properties; only signals whose map
    // holds PlaybackStatus add to statuses, in the order they arrive.
    void changed(const QDBusMessage& message) {
        const QVariantMap map = qdbus_cast<QVariantMap>(message.arguments().value(1));
        if (map.contains(QStringLiteral("PlaybackStatus"))) {
            statuses << map.value(QStringLiteral("PlaybackStatus")).toString();
        }
    }

  public:
    QStringList statuses;
};

}  // namespace zt::test
