// The engine's flat exports. Objects cross the boundary as QWidget* turned into void*; every
// export checks for null and returns "not done" instead of failing.
#include "engine/api/morvapt.h"

#include <QString>
#include <QWidget>

#include "engine/agent/sock_object.h"

namespace {

// Objects leave as QWidget*, so the void* becomes a QWidget* again before the cast down to
// SockObject.
agent::SockObject* sockObject(void* obj) {
    return static_cast<agent::SockObject*>(static_cast<QWidget*>(obj));
}

QString text(const char* utf8) {
    return QString::fromUtf8(utf8 ? utf8 : "");
}

std::string stdText(const char* utf8) {
    return utf8 ? std::string(utf8) : std::string();
}

// Both delete exports: the object is a window, destroyed with its children.
void deleteWindowObject(void* obj) {
    delete static_cast<QWidget*>(obj);
}

}  // namespace

extern "C" {

// The call object's exports are in call_exports.cpp.

void* MorvaPT_CLCreateSockObject(void* parent, int32_t controlId) {
    // A failed allocation gives null, and every other export accepts null.
    auto* object = new (std::nothrow) agent::SockObject(static_cast<QWidget*>(parent), controlId);
    // Upcast before becoming void*, matching the cast back in sockObject.
    return static_cast<QWidget*>(object);
}

void MorvaPT_CLDeleteSockObject(void* obj) {
    deleteWindowObject(obj);
}

int32_t MorvaPT_CLSetBaseInfo(void* obj, void* host, const char* userId, const char* phoneNumber,
                              int32_t videoRtpPort, int32_t videoRtcpPort, int32_t audioRtpPort,
                              int32_t audioRtcpPort, int32_t natFlag, int32_t vpnInfoFlag) {
    if (!obj) {
        return 0;
    }
    // Null texts become empty strings; the ports and flags are passed on unchecked.
    agent::BaseInfo info;
    info.userId = stdText(userId);
    info.phoneNumber = stdText(phoneNumber);
    info.videoRtpPort = videoRtpPort;
    info.videoRtcpPort = videoRtcpPort;
    info.audioRtpPort = audioRtpPort;
    info.audioRtcpPort = audioRtcpPort;
    info.natFlag = natFlag;
    info.vpnInfoFlag = vpnInfoFlag;
    sockObject(obj)->setBaseInfo(static_cast<QWidget*>(host), info);
    return 1;
}

int32_t MorvaPT_CLStartClient(void* obj, const char* agentIp, int32_t agentPort) {
    return obj ? sockObject(obj)->startClient(text(agentIp), agentPort) : 0;
}

void MorvaPT_CLStopClient(void* obj) {
    if (obj) {
        sockObject(obj)->stopClient();
    }
}

int32_t MorvaPT_CLLogin(void* obj, const char* agentIp, int32_t agentPort) {
    return obj ? sockObject(obj)->login(text(agentIp), agentPort) : 0;
}

void MorvaPT_CLLogout(void* obj) {
    if (obj) {
        sockObject(obj)->logout();
    }
}

int32_t MorvaPT_CLSendVPNInfo(void* obj) {
    return obj ? sockObject(obj)->sendVpnInfo() : 0;
}

void MorvaPT_CLCall(void* obj, const char* number) {
    if (obj) {
        sockObject(obj)->call(text(number));
    }
}

void MorvaPT_CLCallDrop(void* obj) {
    if (obj) {
        sockObject(obj)->callDrop();
    }
}

// Takes no object, does nothing and always reports not done.
int32_t MorvaPT_CLSend(void) {
    return 0;
}
int32_t MorvaPT_CLUDPSend(void) {
    return 0;
}

int32_t MorvaPT_CLGetState(void* obj) {
    // A null object reports agent::NotLoggedIn, not 0; the header gives -1 for that case.
    return obj ? sockObject(obj)->client().state() : agent::NotLoggedIn;
}

}  // extern "C"
