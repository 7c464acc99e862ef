// HttpDownload: fetches one installer over HTTP into a local file, with progress, the
// credentials prompt for 401/407 and one failure report. It is the download window that the
// updater and the installer helper share. UI thread only: the transfer is asynchronous, so
// progress, the end and every failure message arrive on the UI thread.
//
// Failures (each reported once through onFailure, then onEnded(false)):
//   kSessionFailed      the address or file name cannot be used               nothing made
//   kConnectFailed      connection, request or sending failed                file removed
//   kBadHttpStatus      an answer other than 200 (also a refused login)      file removed
//   kNoValidResponse    no HTTP status could be read                         file kept
//   kTransferFailed     the body broke off or the file could not be written  file removed
// "%1" in a text is replaced by the failing step's own error text.
#pragma once

#include <QFile>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QAuthenticator;
class QNetworkAccessManager;

namespace zt::update {

inline constexpr const char* kSessionFailed =
    "An error occurred while attempting to download the file, Error:%1";
inline constexpr const char* kConnectFailed =
    "An error occurred connecting to the server, Error:%1";
inline constexpr const char* kBadHttpStatus =
    "Failed to receive a valid HTTP response from the server";
inline constexpr const char* kNoValidResponse =
    "Failed to receive a valid response from the server";
inline constexpr const char* kTransferFailed =
    "An error occurred while downloading the file, Error:%1";
inline constexpr const char* kFileWriteError = "File Write Error ";

// What the user typed into the credentials prompt.
struct Credentials {
    QString user;
    QString password;
};

// The address as the download uses it: `text` itself when it names an http or https server,
// else "http://" + text; invalid when neither does.
QUrl downloadUrl(const QString& text);

// The last path segment of `name` when it is a plain file name to create in the download
// folder; empty for "", ".", ".." or a name that ends in a separator.
QString safeFileName(const QString& name);

class HttpDownload : public QObject {
  public:
    explicit HttpDownload(QObject* parent = nullptr);
    // Aborts a running transfer at once (a stalled server does not hold the caller).
    ~HttpDownload() override;

    // Asks for a login for `host` (proxy: the proxy's); nullopt when the user declines.
    // Default: the CredentialsPrompt dialog.
    std::function<std::optional<Credentials>(const QString& host, bool proxy)> askCredentials;
    // Shows a failure text to the user. Default: a message box titled "에러".
    std::function<void(const QString& text)> onFailure;
    // Percent 0..100, each time it changes; never called when the size is not known.
    std::function<void(int percent)> onProgress;
    // Once per transfer: true when the whole file is on disk.
    std::function<void(bool ok)> onEnded;

    // Creates `folder`/`fileName` (folder created when missing) and starts the GET. False,
    // reported once, when the address or name cannot be used (kSessionFailed) or the file
    // cannot be created (kFileWriteError with the system's error number); onEnded is not
    // called then.
    bool start(const QString& url, const QString& fileName, const QString& folder);
    // Stops the transfer without a report; the partial file is removed.
    void cancel();

    bool isDone() const { return done_; }
    bool isRunning() const { return reply_ != nullptr; }
    QString localPath() const { return file_.fileName(); }
    // Kilobytes announced by the server, rounded; -1 when it sent no length.
    qint64 sizeKb() const { return sizeKb_; }
    // The text of the failure, empty while none happened.
    const QString& errorText() const { return errorText_; }

  private:
    void sendRequest();
    void readBody();
    void finished();
    void authenticate(QNetworkReply* reply, QAuthenticator* authenticator, bool proxy);
    void fail(const char* text, const QString& detail, bool removeFile);
    void reportProgress(qint64 received, qint64 total);

    std::unique_ptr<QNetworkAccessManager> network_;
    QPointer<QNetworkReply> reply_;  // owned by network_; null when no transfer runs
    QUrl url_;
    QFile file_;
    qint64 received_ = 0;  // bytes written
    qint64 sizeKb_ = -1;
    int percent_ = -1;  // last percent reported
    bool done_ = false;
    bool ended_ = false;  // onEnded was called
    QString errorText_;
};

}  // namespace zt::update
