/*
 * Downloads one HTTP or HTTPS resource into a file in a given folder, driven by
 * QNetworkAccessManager signals. start checks the address and file name, creates the file anew and
 * sends the request. readBody appends the blocks of a 200 answer to the file and reports progress,
 * and finished or fail ends the run through the onEnded and onFailure callbacks. reply_ holds the
 * current request. cancel and fail clear it and disconnect it before aborting, and the handlers
 * return at once when it is null. Logins are requested through askCredentials when the server or
 * proxy asks for them.
 */
#include "updater/http_download.h"

#include <QAuthenticator>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>
#include <array>

#include "platform/message_box.h"
#include "updater/credentials_prompt.h"

namespace zt::update {

// Only warnings and above are logged by default.
Q_LOGGING_CATEGORY(lcDownload, "zintaro.update.download", QtWarningMsg)

namespace {

// The body is copied to the file in reads of at most this many bytes, each followed by a progress
// check.
constexpr qint64 kBlockBytes = 1024;

// Errors that mean the request never reached a server that answered: no connection, no
// name, no route, a proxy or TLS layer that refused. Without a status line, anything else is
// an answer that could not be read as HTTP.
constexpr std::array kConnectErrors = {
    QNetworkReply::ConnectionRefusedError,
    QNetworkReply::HostNotFoundError,
    QNetworkReply::TimeoutError,
    QNetworkReply::SslHandshakeFailedError,
    QNetworkReply::TemporaryNetworkFailureError,
    QNetworkReply::NetworkSessionFailedError,
    QNetworkReply::UnknownNetworkError,
    QNetworkReply::ProxyConnectionRefusedError,
    QNetworkReply::ProxyConnectionClosedError,
    QNetworkReply::ProxyNotFoundError,
    QNetworkReply::ProxyTimeoutError,
    QNetworkReply::UnknownProxyError,
};

// Linear search over the twelve listed errors, run at most once per finished reply.
bool isConnectError(QNetworkReply::NetworkError error) {
    return std::find(kConnectErrors.begin(), kConnectErrors.end(), error) != kConnectErrors.end();
}

// Requires a host as well as the scheme, so "http:foo" is refused.
bool isWebScheme(const QUrl& url) {
    return (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

}  // namespace

QUrl downloadUrl(const QString& text) {
    const QString trimmed = text.trimmed();
    const QUrl direct(trimmed, QUrl::StrictMode);
    if (direct.isValid() && isWebScheme(direct)) {
        return direct;
    }
    if (trimmed.contains(QLatin1String("://"))) {
        return {};  // another scheme: not something to prefix
    }
    const QUrl prefixed(QStringLiteral("http://") + trimmed, QUrl::StrictMode);
    return prefixed.isValid() && isWebScheme(prefixed) ? prefixed : QUrl();
}

// Keeps only the part after the last forward or back slash, so "..\dir/setup.exe" gives
// "setup.exe". An empty result, ".", or ".." gives an empty string, which start rejects.
QString safeFileName(const QString& name) {
    const QString last = name.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String("..")) {
        return {};
    }
    return last;
}

HttpDownload::HttpDownload(QObject* parent)
    : QObject(parent), network_(std::make_unique<QNetworkAccessManager>()) {
    // A redirect may not lead to another server: the caller checked this one.
    network_->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    // Defaults for the two callbacks that start and authenticate call without a null check: a
    // parentless modal login prompt, and a critical message box.
    askCredentials = [](const QString& host, bool proxy) {
        return CredentialsPrompt::ask(nullptr, host, proxy);
    };
    onFailure = [](const QString& text) {
        platform::messageBox(nullptr, text, QStringLiteral("에러"),
                             platform::MessageIcon::Critical);
    };
    // The server signal carries its reply. The proxy signal does not, so the proxy lambda passes
    // reply_, which authenticate then accepts as the current reply.
    connect(network_.get(), &QNetworkAccessManager::authenticationRequired, this,
            [this](QNetworkReply* reply, QAuthenticator* authenticator) {
                authenticate(reply, authenticator, false);
            });
    connect(network_.get(), &QNetworkAccessManager::proxyAuthenticationRequired, this,
            [this](const QNetworkProxy& proxy, QAuthenticator* authenticator) {
                Q_UNUSED(proxy);
                authenticate(reply_, authenticator, true);
            });
}

HttpDownload::~HttpDownload() {
    cancel();
}

// Cancels any earlier transfer first, which deletes its partial file, and resets the flags and
// error text before validating. A refused start returns false with ended_ still false and
// errorText_ set.
bool HttpDownload::start(const QString& url, const QString& fileName, const QString& folder) {
    cancel();
    done_ = false;
    ended_ = false;
    errorText_.clear();
    url_ = downloadUrl(url);
    const QString name = safeFileName(fileName);
    if (!url_.isValid() || name.isEmpty()) {
        qCWarning(lcDownload) << "unusable download:" << url << fileName;
        errorText_ =
            QString::fromLatin1(kSessionFailed)
                .arg(url_.isValid() ? QStringLiteral("no file name in \"%1\"").arg(fileName)
                                    : QStringLiteral("not an HTTP address \"%1\"").arg(url));
        onFailure(errorText_);
        return false;
    }
    QDir().mkpath(folder);
    file_.setFileName(QDir(folder).filePath(name));
    // The temporary folder is shared: whatever has the name (a file left from an earlier
    // download, or a link someone placed there) is removed, and the file is created anew
    // without following links, so that what runs is exactly what was received.
    QFile::remove(file_.fileName());
    // NewOnly makes the open fail, instead of reusing the file, if something took the name again
    // after the removal.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        errorText_ = QString::fromLatin1(kFileWriteError) + QString::number(errno);
        onFailure(errorText_);
        return false;
    }
    // -1 marks size and percent as unknown, so the first progress value always differs from
    // percent_ and is reported.
    received_ = 0;
    sizeKb_ = -1;
    percent_ = -1;
    sendRequest();
    return true;
}

void HttpDownload::sendRequest() {
    QNetworkRequest request(url_);
    // The cache attributes and the no-cache header together ask for a fresh copy from the network
    // instead of a stored one.
    request.setRawHeader("Accept", "*/*");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Connection", "Keep-Alive");
    reply_ = network_->get(request);
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        // Rounds the length to the nearest kilobyte: 1536 bytes give (1536 + 512) / 1024 = 2.
        sizeKb_ = length.isValid() ? (length.toLongLong() + 512) / 1024 : -1;
    });
    connect(reply_, &QNetworkReply::readyRead, this, &HttpDownload::readBody);
    connect(reply_, &QNetworkReply::finished, this, &HttpDownload::finished);
}

// Does nothing when no transfer runs, which lets start and the destructor call it freely. reply_
// is cleared and disconnected before abort, so signals the abort may emit never reach this object.
// The partial file is then removed.
void HttpDownload::cancel() {
    if (!reply_) {
        return;
    }
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    file_.close();
    file_.remove();
}

// Ignores requests that come for any reply other than the current one. A cancelled prompt leaves
// the authenticator untouched.
void HttpDownload::authenticate(QNetworkReply* reply, QAuthenticator* authenticator, bool proxy) {
    if (!reply || reply != reply_) {
        return;
    }
    const QString host = proxy ? QStringLiteral("proxy") : reply->url().host();
    if (const auto login = askCredentials(host, proxy)) {
        authenticator->setUser(login->user);
        authenticator->setPassword(login->password);
    }
    // Left empty, the request ends with its 401 or 407, reported as a refused answer.
}

// Runs on every readyRead and once more from finished. Each block is written whole, or the
// transfer fails and the file is removed.
void HttpDownload::readBody() {
    if (!reply_) {
        return;
    }
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200) {
        return;  // the body of an error answer is not the installer
    }
    // A missing Content-Length reads as 0, which reportProgress treats as unknown, so no progress
    // is reported.
    const qint64 length = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    while (reply_->bytesAvailable() > 0) {
        const QByteArray block = reply_->read(kBlockBytes);
        if (file_.write(block) != block.size()) {
            fail(kTransferFailed, file_.errorString(), true);
            return;
        }
        received_ += block.size();
        reportProgress(received_, length);
    }
}

void HttpDownload::reportProgress(qint64 received, qint64 total) {
    if (total <= 0 || !onProgress) {
        return;
    }
    // Clamped at 100 in case more bytes arrive than were announced. 512 of 2048 bytes gives 25,
    // and the callback fires only when this whole number changes.
    const int percent = int(std::min<qint64>(received * 100 / total, 100));
    if (percent != percent_) {
        percent_ = percent;
        onProgress(percent);
    }
}

void HttpDownload::finished() {
    if (!reply_) {
        return;
    }
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply_->error();
    // No valid status means no HTTP answer arrived. A connection-type error is reported with Qt's
    // text; anything else is reported as an unreadable answer, and the closed file is left in
    // place.
    if (!status.isValid()) {
        if (isConnectError(error)) {
            fail(kConnectFailed, reply_->errorString(), true);
        } else {
            fail(kNoValidResponse, {}, false);
        }
        return;
    }
    if (status.toInt() != 200) {
        fail(kBadHttpStatus, {}, true);
        return;
    }
    // Drains any bytes that arrived after the last readyRead, before the file is flushed.
    readBody();
    if (!reply_) {
        return;  // the last block could not be written
    }
    if (error != QNetworkReply::NoError) {
        fail(kTransferFailed, reply_->errorString(), true);
        return;
    }
    if (!file_.flush()) {
        fail(kTransferFailed, file_.errorString(), true);
        return;
    }
    // On success the file is closed and kept and the reply is released. done_ and ended_ record
    // that the run is over.
    file_.close();
    reply_->deleteLater();
    reply_ = nullptr;
    done_ = true;
    ended_ = true;
    if (onEnded) {
        onEnded(true);
    }
}

// Releases the reply and closes the file. The detail is inserted only when the message text has a
// %1 slot; other messages are shown as they are.
void HttpDownload::fail(const char* text, const QString& detail, bool removeFile) {
    if (reply_) {
        QNetworkReply* reply = reply_;
        reply_ = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    file_.close();
    if (removeFile) {
        file_.remove();
    }
    errorText_ = QString::fromLatin1(text);
    if (errorText_.contains(QLatin1String("%1"))) {
        errorText_ = errorText_.arg(detail);
    }
    qCWarning(lcDownload) << url_.toString() << errorText_;
    // ended_ is set before the callbacks run, so a handler that inspects this object sees the run
    // as over.
    ended_ = true;
    // The reports may run a modal box or destroy this object: nothing of it is touched after.
    const auto report = onFailure;
    const auto ended = onEnded;
    const QString shown = errorText_;
    if (report) {
        report(shown);
    }
    if (ended) {
        ended(false);
    }
}

}  // namespace zt::update
