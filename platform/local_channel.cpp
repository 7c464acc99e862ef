#include "platform/local_channel.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QPointer>
#include <deque>

#include "platform/local_frame.h"

Q_LOGGING_CATEGORY(lcLocalChannel, "zintaro.platform.localchannel", QtWarningMsg)

namespace platform {

namespace {

// Creates `folder` with mode 0700 unless it exists; refuses a folder of another user or one
// that others can enter.
bool privateFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return false;
    }
    return info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

bool writeAll(QLocalSocket& socket, const QByteArray& bytes, const QDeadlineTimer& deadline) {
    if (socket.write(bytes) != bytes.size()) {
        return false;
    }
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime()))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<QString> localSocketPath(const QString& name) {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    QString base;
    if (!runtime.isEmpty() && QFileInfo(QString::fromLocal8Bit(runtime)).isDir()) {
        base = QString::fromLocal8Bit(runtime) + QStringLiteral("/zintaro");
    } else {
        base = QDir::tempPath() + QStringLiteral("/zintaro-%1").arg(::getuid());
    }
    if (!privateFolder(base)) {
        qCWarning(lcLocalChannel) << "no private folder for the local socket:" << base;
        return std::nullopt;
    }
    return base + QLatin1Char('/') + name;
}

LocalMessageServer::LocalMessageServer(QObject* target, QObject* parent)
    : QObject(parent), target_(target) {}

LocalMessageServer::~LocalMessageServer() {
    close();
}

LocalMessageServer::ListenResult LocalMessageServer::listen(const QString& name) {
    close();
    const auto path = localSocketPath(name);
    if (!path) {
        return ListenResult::Failed;
    }
    server_ = std::make_unique<QLocalServer>();
    // No socket options: with them Qt replaces an existing socket file by renaming, which
    // would silently take the name from a running player. The folder's mode 0700 keeps other
    // users out.
    if (!server_->listen(*path)) {
        if (server_->serverError() != QAbstractSocket::AddressInUseError) {
            qCWarning(lcLocalChannel) << "listen failed:" << server_->errorString();
            server_.reset();
            return ListenResult::Failed;
        }
        if (LocalMessageClient(name).isServerRunning(500)) {
            server_.reset();
            return ListenResult::AlreadyRunning;
        }
        // Left behind by a player that ended without closing it.
        QLocalServer::removeServer(*path);
        if (!server_->listen(*path)) {
            qCWarning(lcLocalChannel) << "listen failed:" << server_->errorString();
            server_.reset();
            return ListenResult::Failed;
        }
    }
    connect(server_.get(), &QLocalServer::newConnection, this,
            &LocalMessageServer::acceptConnections);
    return ListenResult::Listening;
}

void LocalMessageServer::close() {
    if (server_) {
        server_->close();
        server_.reset();
    }
}

void LocalMessageServer::stopListening() {
    if (server_) {
        server_->close();  // removes the socket file; the accepted sockets stay open
    }
}

bool LocalMessageServer::isListening() const {
    return server_ && server_->isListening();
}

void LocalMessageServer::acceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        serve(socket);
    }
}

// One client's connection: the frames read from it and not handled yet, oldest first.
struct LocalMessageServer::Connection {
    QPointer<QLocalSocket> socket;  // null once the socket has been deleted
    FrameDecoder decoder;
    std::deque<LocalFrame> pending;
    bool handling = false;  // handleFrames runs (a nested event loop may read more meanwhile)
};

// Frames are read in the socket's readyRead, but handled later from the event loop: the window
// may run an event loop of its own while it handles one (a modal message box), during which the
// peer may hang up and the socket be deleted; that must not happen inside the socket's own
// signal, whose code goes on using the socket after its slots return.
void LocalMessageServer::serve(QLocalSocket* socket) {
    auto connection = std::make_shared<Connection>();
    connection->socket = socket;
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, connection] {
        QLocalSocket* socket = connection->socket;  // alive: it is the sender
        connection->decoder.append(socket->readAll());
        while (auto frame = connection->decoder.next()) {
            connection->pending.push_back(std::move(*frame));
        }
        if (connection->decoder.failed()) {
            qCWarning(lcLocalChannel) << "malformed frame; connection dropped";
            socket->abort();
        }
        if (!connection->pending.empty() && !connection->handling) {
            connection->handling = true;
            QMetaObject::invokeMethod(
                this, [this, connection] { handleFrames(connection); }, Qt::QueuedConnection);
        }
    });
}

void LocalMessageServer::handleFrames(const std::shared_ptr<Connection>& connection) {
    const QPointer<LocalMessageServer> self(this);
    while (!connection->pending.empty()) {
        const LocalFrame frame = std::move(connection->pending.front());
        connection->pending.pop_front();
        const std::optional<intptr_t> result = handle(frame, connection->socket);
        if (!self) {
            return;  // the player is going away
        }
        QLocalSocket* socket = connection->socket;
        // A peer that left while its message was handled gets no answer.
        if (result && socket && socket->state() == QLocalSocket::ConnectedState) {
            LocalFrame reply;
            reply.kind = FrameKind::Reply;
            reply.result = *result;
            socket->write(encodeFrame(reply));
        }
    }
    connection->handling = false;
}

std::optional<intptr_t> LocalMessageServer::handle(const LocalFrame& frame,
                                                   const QPointer<QLocalSocket>& asker) {
    switch (frame.kind) {
        case FrameKind::Send:
            return platform::send(
                target_, Message{frame.number, uintptr_t(frame.wParam), intptr_t(frame.lParam)});
        case FrameKind::Post:
            platform::post(target_,
                           Message{frame.number, uintptr_t(frame.wParam), intptr_t(frame.lParam)});
            return std::nullopt;
        case FrameKind::CopyData: {
            CopyData data{frame.code, frame.data, {}};
            // An answer written while the asker still waits in its request; a peer that has
            // gone gets none.
            data.reply = [asker](uint64_t code, const QByteArray& bytes) {
                LocalFrame back;
                back.kind = FrameKind::CopyData;
                back.code = code;
                back.data = bytes;
                const QByteArray encoded = encodeFrame(back);
                return asker && asker->state() == QLocalSocket::ConnectedState &&
                       !encoded.isEmpty() && asker->write(encoded) == encoded.size();
            };
            return platform::send(target_, Message{WM_COPYDATA, 0, intptr_t(&data)});
        }
        case FrameKind::Raise:
            if (onRaise) {
                onRaise();
            }
            return 1;
        case FrameKind::Reply:
            break;  // not ours to receive
    }
    return std::nullopt;
}

bool LocalMessageClient::isServerRunning(int timeoutMs) const {
    const auto path = localSocketPath(name_);
    if (!path) {
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(*path);
    return socket.waitForConnected(timeoutMs);
}

std::optional<intptr_t> LocalMessageClient::request(
    const QByteArray& frame, bool wantReply, int timeoutMs,
    const std::function<void(const CopyData&)>& onCopyData) const {
    const auto path = localSocketPath(name_);
    if (!path || frame.isEmpty()) {
        return std::nullopt;
    }
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(*path);
    if (!socket.waitForConnected(int(deadline.remainingTime()))) {
        return std::nullopt;
    }
    if (!writeAll(socket, frame, deadline)) {
        return std::nullopt;
    }
    if (!wantReply) {
        socket.disconnectFromServer();
        return 0;
    }
    FrameDecoder decoder;
    while (!deadline.hasExpired()) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime()))) {
            return std::nullopt;
        }
        decoder.append(socket.readAll());
        while (auto reply = decoder.next()) {
            if (reply->kind == FrameKind::CopyData) {
                if (onCopyData) {
                    onCopyData(CopyData{reply->code, reply->data, {}});
                }
                continue;
            }
            if (reply->kind != FrameKind::Reply) {
                return std::nullopt;
            }
            return intptr_t(reply->result);
        }
        if (decoder.failed()) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<intptr_t> LocalMessageClient::send(const Message& message, int timeoutMs) const {
    LocalFrame frame;
    frame.kind = FrameKind::Send;
    frame.number = message.number;
    frame.wParam = message.wParam;
    frame.lParam = message.lParam;
    return request(encodeFrame(frame), true, timeoutMs);
}

bool LocalMessageClient::post(const Message& message, int timeoutMs) const {
    LocalFrame frame;
    frame.kind = FrameKind::Post;
    frame.number = message.number;
    frame.wParam = message.wParam;
    frame.lParam = message.lParam;
    return request(encodeFrame(frame), false, timeoutMs).has_value();
}

std::optional<intptr_t> LocalMessageClient::copyData(
    uint64_t code, const QByteArray& bytes, int timeoutMs,
    const std::function<void(const CopyData&)>& onReply) const {
    LocalFrame frame;
    frame.kind = FrameKind::CopyData;
    frame.code = code;
    frame.data = bytes;
    return request(encodeFrame(frame), true, timeoutMs, onReply);
}

bool LocalMessageClient::raise(int timeoutMs) const {
    LocalFrame frame;
    frame.kind = FrameKind::Raise;
    return request(encodeFrame(frame), true, timeoutMs).value_or(0) == 1;
}

}  // namespace platform
