/*
 * Serves canned HTTP replies on a loopback port. Each accepted socket feeds serve(), which buffers
 * bytes until the headers end, records the request target and, unless silent, writes the table's
 * answer or a 404 before closing. Tests register answers before the client fetches, and read
 * requests() afterwards.
 */
#include "fake_portal_server.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTcpSocket>

namespace zt::test {

// Creates the application only when none exists; the statics keep argc and argv alive for as long
// as that object refers to them.
void ensureCoreApplication() {
    static int argc = 1;
    static char name[] = "zintaro-test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        new QCoreApplication(argc, argv);
    }
}

FakePortalServer::FakePortalServer() {
    ensureCoreApplication();
    // Port 0 lets the system pick a free port, which host() then reports.
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

QString FakePortalServer::host() const {
    return QStringLiteral("127.0.0.1:%1").arg(server_.serverPort());
}

void FakePortalServer::answer(const QString& target, const QByteArray& body, int status) {
    answers_.insert(target, Answer{status, body});
}

void FakePortalServer::serve(QTcpSocket* socket) {
    // A request may arrive over several readyRead signals, so the partial text is kept as a
    // property on the socket until the blank line after the headers appears.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n")) {
        return;
    }
    // "GET <target> HTTP/1.1"
    const QList<QByteArray> parts = request.left(request.indexOf("\r\n")).split(' ');
    const QString target = parts.size() >= 2 ? QString::fromUtf8(parts[1]) : QString();
    requests_.append(target);
    if (silent_) {
        return;
    }
    const Answer answer = answers_.value(target, Answer{404, "not found"});
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) +
                       (answer.status == 200 ? " OK" : " Error") +
                       "\r\nContent-Type: text/xml\r\nConnection: close\r\nContent-Length: " +
                       QByteArray::number(answer.body.size()) + "\r\n\r\n" + answer.body;
    socket->write(reply);
    socket->disconnectFromHost();
}

}  // namespace zt::test
