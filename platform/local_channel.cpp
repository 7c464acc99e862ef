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

#include "platform/local_frame.h"

Q_LOGGING_CATEGORY(lcLocalChannel, "zt.platform.localchannel", QtWarningMsg)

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

bool LocalMessageServer::isListening() const {
    return server_ && server_->isListening();
}

void LocalMessageServer::acceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        serve(socket);
    }
}

void LocalMessageServer::serve(QLocalSocket* socket) {
    auto decoder = std::make_shared<FrameDecoder>();
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, decoder] {
        decoder->append(socket->readAll());
        while (auto frame = decoder->next()) {
            LocalFrame reply;
            reply.kind = FrameKind::Reply;
            switch (frame->kind) {
                case FrameKind::Send:
                    reply.result = platform::send(
                        target_,
                        Message{frame->number, uintptr_t(frame->wParam), intptr_t(frame->lParam)});
                    break;
                case FrameKind::Post:
                    platform::post(target_, Message{frame->number, uintptr_t(frame->wParam),
                                                    intptr_t(frame->lParam)});
                    continue;
                case FrameKind::CopyData: {
                    CopyData data{frame->code, frame->data, {}};
                    QPointer<QLocalSocket> asker(socket);
                    data.reply = [asker](uint64_t code, const QByteArray& bytes) {
                        LocalFrame back;
                        back.kind = FrameKind::CopyData;
                        back.code = code;
                        back.data = bytes;
                        const QByteArray encoded = encodeFrame(back);
                        return asker && !encoded.isEmpty() &&
                               asker->write(encoded) == encoded.size();
                    };
                    reply.result =
                        platform::send(target_, Message{WM_COPYDATA, 0, intptr_t(&data)});
                    break;
                }
                case FrameKind::Raise:
                    if (onRaise) {
                        onRaise();
                    }
                    reply.result = 1;
                    break;
                case FrameKind::Reply:
                    continue;  // not ours to receive
            }
            socket->write(encodeFrame(reply));
        }
        if (decoder->failed()) {
            qCWarning(lcLocalChannel) << "malformed frame; connection dropped";
            socket->abort();
        }
    });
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
