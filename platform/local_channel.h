// The player's user-private local socket "ZINTARO": how other processes (a second start of the
// player, the installer control, the updater, the video-phone program) reach the running
// player. The server turns frames into platform::Message sends and posts to the main window;
// the client sends one request and waits, with a bounded timeout, for the answer.
#pragma once

#include <QByteArray>
#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/local_frame.h"
#include "platform/message.h"

class QLocalServer;
class QLocalSocket;

namespace platform {

constexpr const char* kPlayerSocketName = "ZINTARO";

// The socket's full path: $XDG_RUNTIME_DIR/zintaro/<name> when that runtime folder exists
// (it is private to the user), else <temp>/zintaro-<uid>/<name>. The folder is created with
// mode 0700; nullopt when it cannot be created or is not owned by this user.
std::optional<QString> localSocketPath(const QString& name = kPlayerSocketName);

// What a WM_COPYDATA message carries: lParam of that message points at one of these, valid
// only while the message is being handled.
struct CopyData {
    uint64_t code = 0;
    QByteArray bytes;
    // A WM_COPYDATA back to the asker, delivered before its request returns (the asker waits
    // in its send meanwhile); false when the asker is gone. Empty for a local delivery.
    std::function<bool(uint64_t code, const QByteArray& bytes)> reply;
};

class LocalMessageServer : public QObject {
  public:
    enum class ListenResult { Listening, AlreadyRunning, Failed };

    // Messages go to `target` (the main window) on the caller's thread.
    explicit LocalMessageServer(QObject* target, QObject* parent = nullptr);
    ~LocalMessageServer() override;

    // Takes the name. A socket file left by a crashed player (nobody accepts on it) is removed
    // and the name taken; a live one gives AlreadyRunning.
    ListenResult listen(const QString& name = kPlayerSocketName);
    void close();
    // Takes no new connections and gives the name up; connections already open are served
    // to their end (their requests still get answers).
    void stopListening();
    bool isListening() const;

    // Called for a raise request (bring the window to the front).
    std::function<void()> onRaise;

  private:
    struct Connection;
    void acceptConnections();
    void serve(QLocalSocket* socket);
    // Handles the connection's pending frames in order and answers those that want an answer.
    void handleFrames(const std::shared_ptr<Connection>& connection);
    // The window's answer to `frame`; nullopt when it gets none.
    std::optional<intptr_t> handle(const LocalFrame& frame, const QPointer<QLocalSocket>& asker);

    QObject* target_;
    std::unique_ptr<QLocalServer> server_;
};

// Client calls. `timeoutMs` bounds the connection and the wait for the answer together.
class LocalMessageClient {
  public:
    explicit LocalMessageClient(const QString& name = kPlayerSocketName) : name_(name) {}

    // True when a player accepts connections on the name.
    bool isServerRunning(int timeoutMs = 1000) const;
    // SendMessage: the receiver's answer, nullopt when there is no player or no answer in time.
    std::optional<intptr_t> send(const Message& message, int timeoutMs = 5000) const;
    // PostMessage: true once the frame has been written.
    bool post(const Message& message, int timeoutMs = 2000) const;
    // WM_COPYDATA with `code` (dwData) and `bytes`; the receiver's answer. Copy-data the
    // receiver sends back while handling it reach `onReply` before this returns.
    std::optional<intptr_t> copyData(
        uint64_t code, const QByteArray& bytes, int timeoutMs = 5000,
        const std::function<void(const CopyData&)>& onReply = {}) const;
    // Brings the player's window to the front; true when the player confirmed.
    bool raise(int timeoutMs = 2000) const;

  private:
    std::optional<intptr_t> request(
        const QByteArray& frame, bool wantReply, int timeoutMs,
        const std::function<void(const CopyData&)>& onCopyData = {}) const;

    QString name_;
};

}  // namespace platform
