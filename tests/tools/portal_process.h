// Starts zt-portal on a free loopback port for a test and talks HTTP/1.1 to it over a raw socket,
// so that the exact request line and headers reach the server.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QStringList>

namespace zttest {

struct HttpAnswer {
    int status = 0;                        // 0: no answer in time
    QMap<QByteArray, QByteArray> headers;  // names lower-cased
    QByteArray body;
};

class PortalProcess {
  public:
    // Starts the portal with `arguments` (after --port 0) and waits up to 10 s for its
    // "listening" line. port() is 0 when that failed; output() then tells why.
    explicit PortalProcess(const QStringList& arguments);
    ~PortalProcess();

    quint16 port() const { return port_; }
    QByteArray output();  // stderr so far (the request log)

    // One request; `target` is sent as it stands in the request line. Waits at most 5 s.
    HttpAnswer request(const QByteArray& method, const QByteArray& target,
                       const QList<QPair<QByteArray, QByteArray>>& headers = {},
                       const QByteArray& body = {});
    HttpAnswer get(const QByteArray& target,
                   const QList<QPair<QByteArray, QByteArray>>& headers = {}) {
        return request("GET", target, headers);
    }

  private:
    QProcess process_;
    QByteArray log_;
    quint16 port_ = 0;
};

}  // namespace zttest
