/*
 * Runs the portal binary as a child process and speaks raw HTTP/1.1 to it over loopback. The
 * constructor asks for port 0 and takes the real port from the listening line the portal prints on
 * standard output. request() connects to that port, so after a failed start port_ stays 0 and
 * every request comes back with status 0. output() appends standard error to log_, so each call
 * returns everything logged so far, and the destructor kills a process that is still running.
 */
#include "portal_process.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTcpSocket>

namespace zttest {

PortalProcess::PortalProcess(const QStringList& arguments) {
    // Putting --port 0 first lets the portal choose a free port, which is known only from the line
    // it prints.
    process_.start(QStringLiteral(ZT_PORTAL_BIN), QStringList{"--port", "0"} + arguments);
    QDeadlineTimer deadline(10000);
    QByteArray out;
    // Static, so the pattern is compiled once for every instance; the captured group holds the
    // decimal port.
    static const QRegularExpression listening(
        QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)/"));
    // Leaving the loop when the process exits means a portal that refuses its arguments does not
    // cost the full 10 s.
    while (!deadline.hasExpired() && process_.state() != QProcess::NotRunning) {
        process_.waitForReadyRead(100);
        // Output is accumulated and matched again as a whole, because the listening line may
        // arrive split over several reads.
        out += process_.readAllStandardOutput();
        const auto match = listening.match(QString::fromUtf8(out));
        if (match.hasMatch()) {
            // On success the constructor returns at once; if the deadline passes first, port_
            // keeps its default of 0.
            port_ = quint16(match.captured(1).toUInt());
            return;
        }
    }
}

PortalProcess::~PortalProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        // Waits up to 5 s for the killed process to end before process_ is destroyed.
        process_.waitForFinished(5000);
    }
}

QByteArray PortalProcess::output() {
    if (process_.state() != QProcess::NotRunning) {
        // The short wait gives the portal time to write the log line for a request it has just
        // answered.
        process_.waitForReadyRead(50);
    }
    log_ += process_.readAllStandardError();
    return log_;
}

HttpAnswer PortalProcess::request(const QByteArray& method, const QByteArray& target,
                                  const QList<QPair<QByteArray, QByteArray>>& headers,
                                  const QByteArray& body) {
    HttpAnswer answer;
    QTcpSocket socket;
    // When the connection fails, for example because port_ is 0, the default answer with status 0
    // is returned.
    socket.connectToHost(QStringLiteral("127.0.0.1"), port_);
    if (!socket.waitForConnected(5000)) {
        return answer;
    }
    // Connection: close asks the server to end the connection after one answer, so a closed socket
    // also marks the end of the data.
    QByteArray text = method + ' ' + target +
                      " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port_) +
                      "\r\nConnection: close\r\n";
    for (const auto& [name, value] : headers) {
        text += name + ": " + value + "\r\n";
    }
    // Content-Length is sent only with a body, so a request without a body carries no length
    // header.
    if (!body.isEmpty()) {
        text += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    }
    text += "\r\n" + body;
    socket.write(text);

    // Read the head, then exactly Content-Length bytes (none for HEAD).
    QDeadlineTimer deadline(5000);
    QByteArray data;
    qsizetype headEnd = -1;
    qint64 wanted = -1;
    while (!deadline.hasExpired()) {
        // Leaves the loop only when nothing is buffered, nothing arrives within 100 ms and the
        // peer is no longer connected; while the peer stays connected the loop waits until the
        // deadline.
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(100) &&
            socket.state() != QAbstractSocket::ConnectedState) {
            break;
        }
        data += socket.readAll();
        // The head is parsed once, when the blank line first appears; later rounds only wait for
        // body bytes.
        if (headEnd < 0 && (headEnd = data.indexOf("\r\n\r\n")) >= 0) {
            const QList<QByteArray> lines = data.left(headEnd).split('\n');
            // The status is the second space-separated word of the first line, e.g. "HTTP/1.1 206
            // Partial Content" gives 206.
            answer.status = lines.value(0).split(' ').value(1).toInt();
            for (qsizetype i = 1; i < lines.size(); ++i) {
                // trimmed() removes the '\r' left over from splitting on '\n' alone, and
                // lower-casing the names lets callers look up "content-length" whatever case the
                // server used.
                const qsizetype colon = lines[i].indexOf(':');
                answer.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                      lines[i].mid(colon + 1).trimmed());
            }
            // An answer without Content-Length counts as 0 body bytes; a HEAD answer carries a
            // length but never a body.
            wanted = method == "HEAD" ? 0 : answer.headers.value("content-length").toLongLong();
        }
        // The +4 skips the blank line, e.g. a head ending at offset 120 with a length of 10 needs
        // data.size() to reach 134.
        if (headEnd >= 0 && data.size() - (headEnd + 4) >= wanted) {
            answer.body = data.mid(headEnd + 4, wanted);
            return answer;
        }
    }
    // Reached on timeout or on an early close; status 0 marks the answer incomplete even when the
    // head was already read.
    answer.status = 0;  // incomplete
    return answer;
}

}  // namespace zttest
