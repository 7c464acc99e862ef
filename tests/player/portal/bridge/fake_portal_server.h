// A tiny HTTP server on 127.0.0.1 standing in for the portal's template service: it answers
// GET requests from a table of paths (with query) and records every request it gets.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QTcpServer>

namespace zt::test {

// Tests that fetch need an application object for their event loops.
void ensureCoreApplication();

class FakePortalServer : public QObject {
  public:
    struct Answer {
        int status = 200;
        QByteArray body;
    };

    FakePortalServer();

    // "127.0.0.1:<port>", the portal host of the tests.
    QString host() const;
    // Answer `target` (path and query, as in the request line) with `body`.
    void answer(const QString& target, const QByteArray& body, int status = 200);
    // Read requests but never answer them (for timeouts).
    void setSilent(bool silent) { silent_ = silent; }

    // Request targets in order of arrival.
    const QList<QString>& requests() const { return requests_; }

  private:
    void serve(QTcpSocket* socket);

    QTcpServer server_;
    QHash<QString, Answer> answers_;
    QList<QString> requests_;
    bool silent_ = false;
};

}  // namespace zt::test
