#include "engine/agent/sock_object.h"
#include "engine/media/local_address.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netdb.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QUdpSocket>

#include "platform/message.h"

// The engine's diagnostic lines; silent unless enabled
// (QT_LOGGING_RULES="zintaro.engine.agent=true").
Q_LOGGING_CATEGORY(lcAgent, "zintaro.engine.agent", QtWarningMsg)

namespace agent {

namespace {

constexpr uint32_t WM_AGENT_EVENT = 11002;

int agentUdpPortFromEnvironment() {
    bool ok = false;
    const int port = qEnvironmentVariableIntValue("ZINTARO_AGENT_UDP_PORT", &ok);
    return ok && port > 0 && port < 65536 ? port : SockObject::kAgentUdpPort;
}

// The folder of the engine library: the engine's relative paths are taken from there.
void enterLibraryFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&enterLibraryFolder), &info) == 0 || !info.dli_fname) {
        return;
    }
    const QString folder = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    QDir::setCurrent(folder);
}

bool unusableAddress(const std::string& ip) {
    return ip.empty() || ip == "0.0.0.0" || ip.rfind("127.", 0) == 0;
}

}  // namespace

std::string announcedAddress(const std::string& hostLookup, const std::string& socketLocal) {
    if (unusableAddress(hostLookup) && !socketLocal.empty()) {
        return socketLocal;
    }
    return hostLookup;
}

SockObject::SockObject(QWidget* parent, int controlId)
    : QWidget(parent), controlId_(controlId), client_(*this) {
    setFixedSize(0, 0);
    hide();
    agentUdpPort_ = agentUdpPortFromEnvironment();
    enterLibraryFolder();
    timers_.onTimer = [this](int id) { client_.timerFired(id); };
    connect(&socket_, &QTcpSocket::connected, this, &SockObject::onConnected);
    connect(&socket_, &QTcpSocket::readyRead, this, &SockObject::onReadyRead);
    connect(&socket_, &QTcpSocket::disconnected, this, &SockObject::onDisconnected);
    connect(&socket_, &QTcpSocket::errorOccurred, this, &SockObject::onError);
}

SockObject::~SockObject() {
    timers_.killAll();
    socket_.disconnect(this);
    socket_.abort();
}

std::string SockObject::hostNameAddress() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) {
        return "0.0.0.0";
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &list) != 0 || !list) {
        return "0.0.0.0";
    }
    std::string last = "0.0.0.0";
    for (addrinfo* a = list; a; a = a->ai_next) {
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) {
            last = text;
        }
    }
    freeaddrinfo(list);
    return last;
}

void SockObject::refreshLocalIp() {
    std::string socketLocal;
    if (socket_.state() == QAbstractSocket::ConnectedState) {
        bool ok = false;
        const quint32 v4 = socket_.localAddress().toIPv4Address(&ok);
        if (ok) {
            socketLocal = QHostAddress(v4).toString().toStdString();
        }
    }
    // A host that chose the media's local address announces that one.
    const std::string chosen = media::localMediaAddress();
    client_.setLocalIp(chosen.empty() ? announcedAddress(hostNameIp_, socketLocal) : chosen);
}

void SockObject::setBaseInfo(QObject* host, const BaseInfo& info) {
    host_ = host;
    client_.setBaseInfo(info);
}

int SockObject::startClient(const QString& agentIp, int agentPort) {
    diagnostic("<< SYS >> OnStartClient(CString parm_agent_ip, int parm_agent_port) ");
    if (closed_) {
        diagnostic("<< SYS >> 소켓 객체가 생성되어 있지 않습니다.!!-OnStartClient()");
        return 0;
    }
    agentIp_ = agentIp;
    agentPort_ = agentPort;
    diagnostic(
        QStringLiteral("<< SYS >> Connect : %1 %2").arg(agentIp).arg(agentPort).toStdString());
    socket_.abort();
    reassembler_.clear();
    socket_.connectToHost(agentIp, quint16(agentPort));
    hostNameIp_ = hostNameAddress();
    refreshLocalIp();
    return 1;
}

void SockObject::stopClient() {
    if (closed_) {
        diagnostic("<< SYS >> 소켓 객체가 생성되어 있지 않습니다.!!-OnStopClient()");
    }
    closeConnection();
    client_.stopped();
}

int SockObject::login(const QString& agentIp, int agentPort) {
    if (client_.baseInfo().userId.empty()) {
        return client_.beginLogin() ? 1 : 0;
    }
    startClient(agentIp, agentPort);
    client_.beginLogin();
    return 1;
}

void SockObject::logout() {
    client_.logout();
    stopClient();
}

int SockObject::sendVpnInfo() {
    client_.sendVpnInfo();
    return 1;
}

void SockObject::sendFrame(const AgentFrame& frame) {
    // As the agent protocol has it, a frame written before the connection stands is lost.
    if (socket_.state() != QAbstractSocket::ConnectedState) {
        return;
    }
    socket_.write(frame.bytes().data(), qint64(frame.bytes().size()));
}

void SockObject::sendDatagram(const AgentFrame& frame, int localPort) {
    // From the media port it announces, and from the media's own address when the host chose
    // one: the agent takes the datagram's source for the address the peer's media go to, and
    // from any address the system would pick its own (on one machine 127.0.0.1, where no phone
    // listens).
    const std::string chosen = media::localMediaAddress();
    const QHostAddress local = chosen.empty() ? QHostAddress(QHostAddress::AnyIPv4)
                                              : QHostAddress(QString::fromStdString(chosen));
    QUdpSocket udp;
    if (!udp.bind(local, quint16(localPort))) {
        qCInfo(lcAgent) << "VPN_INFO: local port" << localPort << "not free:" << udp.errorString();
        return;
    }
    QByteArray datagram(kVpnInfoPrefix.data(), qsizetype(kVpnInfoPrefix.size()));
    datagram.append(frame.bytes().data(), qsizetype(frame.bytes().size()));
    // The agent is named by its address; a host name is resolved by the TCP connection.
    QHostAddress agent(agentIp_);
    if (agent.isNull()) {
        agent = socket_.peerAddress();
    }
    udp.writeDatagram(datagram, agent, quint16(agentUdpPort_));
    udp.close();
}

void SockObject::notifyHost(int code, intptr_t value) {
    platform::send(host_.data(), WM_AGENT_EVENT, uintptr_t(code), value);
}

void SockObject::closeConnection() {
    closed_ = true;
    closing_ = true;
    // Frames already written (a CALL_DROP at logout) still leave; nothing is read any more.
    socket_.flush();
    socket_.disconnectFromHost();
    closing_ = false;
    reassembler_.clear();
}

void SockObject::diagnostic(const std::string& line) {
    qCInfo(lcAgent).noquote() << QString::fromStdString(line);
}

void SockObject::onConnected() {
    diagnostic("연결되었습니다.");
    refreshLocalIp();
}

void SockObject::onReadyRead() {
    const QByteArray bytes = socket_.readAll();
    reassembler_.append(bytes.constData(), size_t(bytes.size()));
    // A host may delete this object from inside its event handler.
    QPointer<SockObject> alive(this);
    while (alive && !closed_) {
        const auto frame = reassembler_.next();
        if (!frame) {
            break;
        }
        client_.frameReceived(*frame);
    }
}

void SockObject::onDisconnected() {
    if (closing_ || closed_) {
        return;
    }
    client_.serverClosed();
}

void SockObject::onError(QAbstractSocket::SocketError error) {
    if (error == QAbstractSocket::RemoteHostClosedError) {
        return;  // onDisconnected resets
    }
    diagnostic("<< SYSTEM >> CONNECTION FAIL...");
    diagnostic(QStringLiteral("<< SYSTEM >> ERROR NUM %1\n").arg(int(error)).toStdString());
}

}  // namespace agent
