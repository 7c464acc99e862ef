/*
 * Answers HTTP requests by matching the decoded path against the routes in the order they were
 * added, letting the chosen handler build a Reply, and writing that Reply to the socket after
 * logging one stderr line for the request. In-memory bodies go out in one write. File replies are
 * opened as a slice, and their headers carry the slice's length. A FileSender then pushes the body
 * in chunks each time the socket reports bytes written. A file that cannot be opened turns into a
 * 500 text reply before the log line is built, so the log shows the status actually sent.
 */
#include "portal_server.h"

#include "file_slice.h"

#include <QMetaEnum>
#include <QPointer>
#include <QTcpSocket>

#include <cstdio>
#include <optional>

namespace portal {
namespace {

// Bytes of a streamed file kept queued on the socket, and read from disk per step.
constexpr qint64 kQueueLimit = 256 * 1024;
// With a 256 KiB queue limit and 64 KiB reads, a pump on an empty queue adds four chunks before it
// waits for the next bytesWritten.
constexpr qint64 kChunk = 64 * 1024;
// Bytes of a form post's body shown in the request log.
constexpr qsizetype kLoggedFormBytes = 256;

// A form body as one token of the log: bytes other than visible ASCII as %XX.
QByteArray printableForm(const QByteArray& body) {
    QByteArray text;
    for (const char c : body) {
        // Keeps only bytes 0x21 to 0x7e. Space, control bytes and every byte from 0x80 up are
        // escaped, whether char is signed or not.
        if (c > ' ' && c < 0x7f) {
            text += c;
        } else {
            // The uchar cast keeps high bytes from printing as negative numbers. For example, a
            // newline 0x0a becomes "a", is padded to "0a" and upper-cased to "%0A".
            text += '%' + QByteArray::number(uchar(c), 16).rightJustified(2, '0').toUpper();
        }
    }
    return text;
}

// Streams the body of a file reply in steps as the socket drains, so a large clip neither sits
// in memory nor blocks other connections. Lives until the body is out or the client leaves.
class FileSender : public QObject {
  public:
    FileSender(QHttpServerResponder&& responder, std::unique_ptr<FileSlice> slice,
               QTcpSocket* socket, QObject* parent)
        : QObject(parent),
          responder_(std::move(responder)),
          slice_(std::move(slice)),
          socket_(socket) {
        // Each drained write calls pump again, so the queue is topped up without a timer.
        connect(socket, &QTcpSocket::bytesWritten, this, &FileSender::pump);
        // A disconnect or the socket's destruction ends the sender, so a client that leaves
        // mid-body does not keep it alive.
        connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, &QObject::deleteLater);
    }

    void pump() {
        // QPointer turns null once the socket is destroyed, so a pump after that does nothing.
        if (!socket_) {
            return;
        }
        // Reads only while less than kQueueLimit is queued, so at most kQueueLimit plus one chunk
        // of the body sits in memory.
        while (socket_->bytesToWrite() < kQueueLimit && !slice_->atEnd()) {
            const QByteArray chunk = slice_->read(kChunk);
            // An empty read before atEnd means the disk read failed. Content-Length was already
            // sent, so the connection is aborted rather than finished short.
            if (chunk.isEmpty()) {
                std::fprintf(stderr, "zt-portal: reading %s failed, connection closed\n",
                             qPrintable(slice_->errorString()));
                socket_->abort();
                return;
            }
            responder_->writeBody(chunk);
        }
        // Once the whole slice is queued, the socket's signals are cut so no later bytesWritten or
        // disconnected reaches a sender that is being deleted.
        if (slice_->atEnd()) {
            disconnect(socket_, nullptr, this, nullptr);
            deleteLater();
        }
    }

  private:
    // The responder whose status line and headers send already wrote; every chunk goes out through
    // it.
    std::optional<QHttpServerResponder> responder_;
    std::unique_ptr<FileSlice> slice_;
    QPointer<QTcpSocket> socket_;
};

// Takes the enum's key name from Qt's meta-object data and upper-cases it for the log, so Get
// becomes GET. A value with no single key logs as UNKNOWN.
QByteArray methodName(QHttpServerRequest::Method method) {
    const char* key = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method));
    return key ? QByteArray(key).toUpper() : QByteArray("UNKNOWN");
}

}  // namespace

Reply Reply::text(Status status, const QByteArray& text) {
    Reply reply;
    reply.status = status;
    reply.body = text;
    return reply;
}

// Title and message are inserted as given, with the title in both the title element and the
// heading.
Reply Reply::html(Status status, const QString& title, const QString& message) {
    Reply reply;
    reply.status = status;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = QStringLiteral(
                     "<!DOCTYPE html>\n<html lang=\"ko\"><head><meta charset=\"utf-8\">"
                     "<title>%1</title><link rel=\"stylesheet\" href=\"/common/portal.css\">"
                     "</head>\n<body><h1>%1</h1><p>%2</p></body></html>\n")
                     .arg(title, message)
                     .toUtf8();
    return reply;
}

Reply Reply::notFound() {
    return html(Status::NotFound, QStringLiteral("404 - 페이지를 찾을 수 없습니다"),
                QStringLiteral("요청하신 페이지가 없습니다."));
}

PortalServer::PortalServer(SiteConfig config, QObject* parent)
    : QAbstractHttpServer(parent), config_(std::move(config)) {}

void PortalServer::addRoute(Methods methods, const QString& pattern, Handler handler) {
    // Anchoring makes a match cover the whole path, so "/media/(.*)" does not match "/x/media/a".
    // An invalid pattern trips the assertion only in debug builds.
    QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
    Q_ASSERT(expression.isValid());
    routes_.push_back({methods, std::move(expression), std::move(handler)});
}

// The first route whose pattern and method both fit answers. A path that some route matches, but
// no matching route allows the method, gets 405 (a POST to a GET-only path, for example). No
// pattern match at all gives 404.
Reply PortalServer::dispatch(const QHttpServerRequest& request) const {
    const QString path = request.url().path();
    bool pathKnown = false;
    for (const Route& route : routes_) {
        const QRegularExpressionMatch match = route.pattern.match(path);
        if (!match.hasMatch()) {
            continue;
        }
        pathKnown = true;
        if (route.methods.testFlag(request.method())) {
            return route.handler(request, match);
        }
    }
    if (pathKnown) {
        return Reply::text(Reply::Status::MethodNotAllowed, "method not allowed\n");
    }
    return Reply::notFound();
}

bool PortalServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Returns true for every request, since dispatch always yields a reply, 404 included.
    send(request, socket, dispatch(request));
    return true;
}

void PortalServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    send(request, socket, Reply::notFound());
}

void PortalServer::send(const QHttpServerRequest& request, QTcpSocket* socket, Reply reply) {
    std::unique_ptr<FileSlice> slice;
    if (!reply.file.isEmpty()) {
        slice = std::make_unique<FileSlice>(reply.file, reply.offset, reply.length);
        if (!slice->open(QIODevice::ReadOnly)) {
            const QByteArray reason = slice->errorString().toUtf8();
            std::fprintf(stderr, "zt-portal: %s\n", reason.constData());
            slice.reset();
            // The reassignment also empties reply.file, so the request continues as a plain
            // in-memory 500 whose body is the reason.
            reply = Reply::text(Reply::Status::InternalServerError, reason + '\n');
        }
    }
    const bool head = request.method() == QHttpServerRequest::Method::Head;
    const bool streamed = !reply.file.isEmpty();
    // Content-Length is the slice length, not the file size: a range reply with offset 1000 and
    // length 500 declares 500.
    const qint64 length = streamed ? reply.length : reply.body.size();

    QByteArray line = "zt-portal: " + request.remoteAddress().toString().toUtf8() + ' ' +
                      methodName(request.method()) + ' ' +
                      request.url().toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) + ' ' +
                      QByteArray::number(int(reply.status)) + ' ' + QByteArray::number(length);
    // A Content-Range header added by a handler is appended in parentheses, so partial replies
    // stand out in the log.
    for (const auto& [name, value] : reply.headers) {
        if (name == "Content-Range") {
            line += " (" + value + ')';
        }
    }
    // A form post shows its fields (a film page's "sample" comes only this way), escaped so
    // that a client's bytes cannot break the one-line-per-request log.
    if (request.method() == QHttpServerRequest::Method::Post &&
        request.value("Content-Type").startsWith("application/x-www-form-urlencoded")) {
        // Only the first kLoggedFormBytes bytes of the body are shown.
        line += " form " + printableForm(request.body().left(kLoggedFormBytes));
    }
    std::fprintf(stderr, "%s\n", line.constData());

    auto responder = makeResponder(request, socket);
    responder.writeStatusLine(reply.status);
    responder.writeHeader("Content-Type", reply.contentType);
    responder.writeHeader("Content-Length", QByteArray::number(length));
    for (const auto& [name, value] : reply.headers) {
        responder.writeHeader(name, value);
    }
    // HEAD still declares the full Content-Length but sends no body.
    if (head || length == 0) {
        responder.writeBody("", 0);
        return;
    }
    if (!streamed) {
        responder.writeBody(reply.body);
        return;
    }
    responder.writeBody("", 0);
    // The sender is parented to the server and deletes itself when the slice is out or the socket
    // goes. The first pump runs right away rather than waiting for a bytesWritten.
    auto* sender = new FileSender(std::move(responder), std::move(slice), socket, this);
    sender->pump();
}

}  // namespace portal
