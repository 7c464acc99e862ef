/*
 * A minimal HTTP server for the portal tests. Each new connection is read until its request head
 * ends with a blank line, then gets one fixed page whose script defines GetWebPage0 returning 0,
 * and the server closes it. requests() counts complete heads, so a test can tell that pages were
 * asked for.
 */
#include "tiny_http_server.h"

#include <QTcpSocket>

bool TinyHttpServer::start(quint16 port) {
    if (!listen(QHostAddress::LocalHost, port)) {
        return false;
    }
    connect(this, &QTcpServer::newConnection, this, &TinyHttpServer::answer);
    return true;
}

void TinyHttpServer::answer() {
    // One signal can stand for several waiting connections, so all of them are taken.
    while (QTcpSocket* socket = nextPendingConnection()) {
        // Each socket deletes itself once the peer or the server has closed it.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            const QByteArray request = socket->readAll();
            if (!request.contains("\r\n\r\n")) {
                return;  // the rest of the head is still coming
            }
            ++requests_;
            const QByteArray body =
                "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>portal</title>"
                "<script>function GetWebPage0(){return 0;}</script></head><body>portal</body>"
                "</html>";
            // Content-Length is the body's size in bytes and the connection is marked close, so
            // the browser knows where the page ends.
            socket->write(
                "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                "Connection: close\r\nContent-Length: " +
                QByteArray::number(body.size()) + "\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    }
}
