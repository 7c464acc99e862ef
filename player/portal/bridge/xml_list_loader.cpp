/*
 * Fetches a list document over HTTP or HTTPS by waiting in a local event loop, then parses it into
 * rows that are kept until the next load. load guards against being re-entered from that loop,
 * checks the address and hands the transfer to fetch. fetch ends on finish, on its deadline or on
 * an oversized download.
 */
#include "player/portal/bridge/xml_list_loader.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace zt {

Q_LOGGING_CATEGORY(lcXmlList, "zintaro.portal.xmllist", QtWarningMsg)

XmlListLoader::XmlListLoader(int timeoutMs) : timeoutMs_(timeoutMs) {}

XmlListLoader::~XmlListLoader() = default;

int XmlListLoader::load(const QString& url, const QString& tag, RowSource source) {
    // Timers still fire in the local loop, so a second load can arrive here. It must neither clear
    // rows_ nor start another nested loop.
    if (loading_) {
        qCWarning(lcXmlList) << "load of" << url << "refused: another load is waiting";
        return 0;
    }
    // The rows are cleared before the address check, so a refused address also leaves no rows.
    rows_.clear();
    const QUrl address(url);
    const QString scheme = address.scheme();
    if (!address.isValid() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qCWarning(lcXmlList) << "not a list address:" << url;
        return 0;
    }
    QByteArray body;
    loading_ = true;
    const bool fetched = fetch(address, body);
    loading_ = false;
    if (!fetched) {
        return 0;
    }
    rows_ = xmlListRows(body, tag, source);
    return rows_.isEmpty() ? 0 : 1;
}

bool XmlListLoader::fetch(const QUrl& url, QByteArray& body) {
    if (!network_) {
        network_ = std::make_unique<QNetworkAccessManager>();
    }
    QNetworkRequest request(url);
    // Redirects are followed, except from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    // No list is ever cached: every flow fetches its list again.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    // The reply is deleted when fetch returns, on every path.
    std::unique_ptr<QNetworkReply> reply(network_->get(request));

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    bool tooBig = false;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        // Aborting makes the reply emit finished, which quits the loop.
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, [&](qint64 received) {
        if (received > kMaxDocumentBytes) {
            tooBig = true;
            reply->abort();
        }
    });
    deadline.start(timeoutMs_);
    // A reply that has already finished emitted finished before the connection was made, so exec
    // would only return at the deadline.
    if (!reply->isFinished()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    deadline.stop();

    // Both aborts also set an error on the reply; the flags only choose which reason is logged.
    if (timedOut || tooBig || reply->error() != QNetworkReply::NoError) {
        qCWarning(lcXmlList) << "list" << url.toDisplayString() << "not fetched:"
                             << (timedOut ? QStringLiteral("timed out")
                                 : tooBig ? QStringLiteral("too big")
                                          : reply->errorString());
        return false;
    }
    body = reply->readAll();
    return true;
}

QString XmlListLoader::row(int row) const {
    if (row < 0 || row >= rows_.size()) {
        return {};
    }
    return QString::fromUtf8(rows_[row]);
}

QString XmlListLoader::cell(int row, int column) const {
    if (row < 0 || row >= rows_.size()) {
        return {};
    }
    return QString::fromUtf8(xmlRowCell(rows_[row], column));
}

}  // namespace zt
