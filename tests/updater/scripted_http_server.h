// A small HTTP server on 127.0.0.1 (port 0) whose answers a test scripts per path: a file with
// or without a length, a status, a login challenge, a non-HTTP answer, a body that breaks off,
// or no answer at all. Every request is recorded. Runs on the test's thread.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTcpServer>

namespace zttest {

class ScriptedHttpServer : public QTcpServer {
  public:
    enum class Kind {
        File,        // 200 with Content-Length
        NoLength,    // 200 without Content-Length; the body ends when the connection closes
        Status,      // `status` with a short body
        Login,       // 401 with a Basic challenge unless the request carries `login`
        NotHttp,     // a line that is not HTTP, then close
        BrokenBody,  // 200 announcing the whole body, half of it sent, then close
        Stall,       // headers of a 200 with a length, then nothing
    };
    struct Answer {
        Answer(Kind k = Kind::File, QByteArray b = {}, int s = 200, QByteArray l = {})
            : kind(k), body(std::move(b)), status(s), login(std::move(l)) {}
        Kind kind = Kind::File;
        QByteArray body;
        int status = 200;
        QByteArray login;  // "user:password" for Kind::Login
    };
    struct Request {
        QByteArray path;  // with the query
        QByteArray authorization;
    };

    ScriptedHttpServer();

    void script(const QByteArray& path, const Answer& answer) { answers_[path] = answer; }
    quint16 port() const { return serverPort(); }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }
    QString url(const QString& path) const {
        return QStringLiteral("http://%1%2").arg(host(), path);
    }
    const QList<Request>& requests() const { return requests_; }
    // Connections the server still holds open (a stalled answer keeps its one).
    int openConnections() const { return open_; }

  private:
    void serve(QTcpSocket* socket, const QByteArray& head);
    QMap<QByteArray, Answer> answers_;
    QList<Request> requests_;
    int open_ = 0;
};

}  // namespace zttest
