/*
 * Serves scripted HTTP answers on a loopback port chosen by the system. The constructor accepts
 * connections and adds each socket's bytes to a heap buffer until a blank line ends the request
 * head. The head goes to serve, which records the path and Authorization header, then writes the
 * answer scripted for that exact path, query included. Each socket's buffer lives until that
 * socket is destroyed. open_ counts connections from accept until the peer disconnects, so a
 * stalled answer keeps it above zero. An unscripted path gets a 404 and the connection is closed.
 */
#include "scripted_http_server.h"

#include <QTcpSocket>

namespace zttest {

namespace {

// Splits on '\n' alone, so each line keeps its '\r', which trimmed() removes. Names are compared
// in lower case. colon > 0 skips lines with no colon and lines that begin with one. The first
// matching line wins, and an absent header gives an empty array.
QByteArray headerValue(const QByteArray& head, const QByteArray& name) {
    for (const QByteArray& line : head.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower()) {
            return line.mid(colon + 1).trimmed();
        }
    }
    return {};
}

// Every code other than 200 gets the reason "Error", for example 401 becomes "HTTP/1.1 401
// Error\r\n".
QByteArray statusLine(int status) {
    return "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error") + "\r\n";
}

}  // namespace

ScriptedHttpServer::ScriptedHttpServer() {
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
        // Several connections can be pending when one newConnection signal arrives, so the loop
        // drains them all.
        while (QTcpSocket* socket = nextPendingConnection()) {
            ++open_;
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                --open_;
                // The socket is freed with deleteLater because this slot runs inside the socket's
                // own signal.
                socket->deleteLater();
            });
            auto* buffer = new QByteArray;
            connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                buffer->append(socket->readAll());
                // A head can arrive over several readyRead calls. Nothing is served until the
                // blank line is buffered, and any request body is never read.
                const int end = buffer->indexOf("\r\n\r\n");
                if (end < 0) {
                    return;
                }
                const QByteArray head = buffer->left(end);
                // Drops the head and the four bytes of the blank line, leaving any later bytes for
                // the next request.
                buffer->remove(0, end + 4);
                serve(socket, head);
            });
        }
    });
}

void ScriptedHttpServer::serve(QTcpSocket* socket, const QByteArray& head) {
    // For "GET /a?b HTTP/1.1" the path is "/a?b". value(1) gives an empty path if the request line
    // has no space.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QByteArray path = requestLine.value(1);
    // Every request is recorded before the lookup, including unscripted ones, so tests can check
    // which paths were asked for.
    requests_.append({path, headerValue(head, "Authorization")});
    const auto found = answers_.find(path);
    if (found == answers_.end()) {
        socket->write(statusLine(404) + "Content-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    const Answer& answer = *found;
    // The length always counts the whole body. BrokenBody announces the whole body but sends half
    // of it: a 500-byte body announces 500 and sends 250.
    const QByteArray length = "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    switch (answer.kind) {
        case Kind::File:
            socket->write(statusLine(200) + length + "Connection: close\r\n\r\n" + answer.body);
            break;
        case Kind::NoLength:
            socket->write(statusLine(200) + "Connection: close\r\n\r\n" + answer.body);
            break;
        case Kind::Status:
            socket->write(statusLine(answer.status) +
                          "Content-Length: 5\r\nConnection: "
                          "close\r\n\r\nerror");
            break;
        case Kind::Login: {
            // The header must equal "Basic " followed by the base64 of `login` byte for byte.
            // Anything else, including an absent header, gets the 401 challenge.
            const QByteArray expected = "Basic " + answer.login.toBase64();
            if (headerValue(head, "Authorization") == expected) {
                socket->write(statusLine(200) + length + "Connection: close\r\n\r\n" + answer.body);
                break;
            }
            socket->write(statusLine(401) +
                          "WWW-Authenticate: Basic realm=\"portal\"\r\nContent-Length: 6\r\n"
                          "Connection: close\r\n\r\ndenied");
            break;
        }
        case Kind::NotHttp:
            socket->write("this is not an answer\r\n\r\n");
            break;
        case Kind::BrokenBody:
            // Flushes before abort so the half body is handed to the system before the connection
            // is reset. It returns early to skip the graceful disconnect below.
            socket->write(statusLine(200) + length + "\r\n" +
                          answer.body.left(answer.body.size() / 2));
            socket->flush();
            socket->abort();
            return;
        case Kind::Stall:
            // The connection is neither closed nor disconnected, so open_ stays counted until the
            // client gives up.
            socket->write(statusLine(200) + length + "\r\n");
            return;  // the connection stays open, silent
    }
    // disconnectFromHost waits for pending writes to be sent before it closes.
    socket->disconnectFromHost();
}

}  // namespace zttest
