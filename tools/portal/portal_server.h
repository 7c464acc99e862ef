#pragma once

#include <QtHttpServer/QAbstractHttpServer>
#include <QtHttpServer/QHttpServerRequest>
#include <QtHttpServer/QHttpServerResponder>

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace portal {

// Where the portal's files are. All paths absolute.
struct SiteConfig {
    QString siteRoot;   // pages under Process/, templates under gxml/template/, common/
    QString mediaRoot;  // files served under /media/; empty serves none
    QString section = QStringLiteral("ZintarSection");  // first folder of the "Process" pages
    QString installersRoot;  // installer files served under /Update/files/; empty serves none
    QString latestVersion = QStringLiteral("1.0.6");  // the version the lists announce
};

// One answer. Either `body` (small, in memory) or `file` with the span [offset, offset+length)
// streamed from disk.
struct Reply {
    using Status = QHttpServerResponder::StatusCode;
    Status status = Status::Ok;
    QByteArray contentType = "text/plain; charset=utf-8";
    QByteArray body;
    QString file;
    qint64 offset = 0;
    qint64 length = 0;
    std::vector<std::pair<QByteArray, QByteArray>> headers;  // extra headers, in order

    static Reply text(Status status, const QByteArray& text);
    static Reply html(Status status, const QString& title, const QString& message);
    static Reply notFound();
};

// The demo portal: a table of routes, each a method set, a path pattern and a handler that
// turns a request into a Reply. The first matching route answers; a path no route matches gets
// 404, a matching path with another method 405. Every request is logged to stderr in one line.
class PortalServer : public QAbstractHttpServer {
  public:
    using Methods = QHttpServerRequest::Methods;
    using Handler = std::function<Reply(const QHttpServerRequest&, const QRegularExpressionMatch&)>;

    explicit PortalServer(SiteConfig config, QObject* parent = nullptr);

    const SiteConfig& config() const { return config_; }

    // `pattern` is matched against the whole decoded path (anchors are added).
    void addRoute(Methods methods, const QString& pattern, Handler handler);

  protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

  private:
    struct Route {
        Methods methods;
        QRegularExpression pattern;
        Handler handler;
    };

    Reply dispatch(const QHttpServerRequest& request) const;
    void send(const QHttpServerRequest& request, QTcpSocket* socket, Reply reply);

    SiteConfig config_;
    std::vector<Route> routes_;
};

// The portal's own routes: /health, the "Process" pages, the XML templates, the shared page
// files under /common/, the media under /media/ (with byte ranges), the update page under
// /Update/ and the installers under /Update/files/.
void addPortalRoutes(PortalServer& server);

}  // namespace portal
