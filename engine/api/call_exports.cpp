// The call object's flat exports: each checks for null and forwards to the CallObject.
#include <arpa/inet.h>
#include <QString>
#include <QWidget>

#include "engine/api/call_object.h"
#include "engine/api/morvapt.h"
#include "engine/media/local_address.h"

namespace {

// Handles are the QWidget pointers returned by MorvaPT_CreateCallObject. They are turned back into
// QWidget* before the downcast so that the pointer adjustment matches the one made at creation.
api::CallObject* call(void* obj) {
    return static_cast<api::CallObject*>(static_cast<QWidget*>(obj));
}

// A null C string becomes an empty QString, so callees never see null.
QString text(const char* utf8) {
    return QString::fromUtf8(utf8 ? utf8 : "");
}

}  // namespace

extern "C" {

void* MorvaPT_CreateCallObject(void* parent, int32_t controlId) {
    // With nothrow, a failed allocation yields null, and every other export treats a null handle
    // as having no object.
    auto* object = new (std::nothrow) api::CallObject(static_cast<QWidget*>(parent), controlId);
    return static_cast<QWidget*>(object);
}

void MorvaPT_DeleteCallObject(void* obj) {
    // Deleting through QWidget* uses QWidget's virtual destructor. A null handle makes this a
    // no-op.
    delete static_cast<QWidget*>(obj);
}

char MorvaPT_Initialize(void* obj, int32_t startPreview) {
    // Without an object this returns the character '1' rather than a number.
    return obj ? call(obj)->initialize(startPreview) : '1';
}

int32_t MorvaPT_Finalize(void* obj) {
    return obj ? call(obj)->finalize() : 0;
}

void MorvaPT_SetConfiguration(void* obj, void* host, const char* skinBaseFolder,
                              const char* snapshotFolder) {
    if (obj) {
        call(obj)->setConfiguration(static_cast<QWidget*>(host), text(skinBaseFolder),
                                    text(snapshotFolder));
    }
}

void MorvaPT_SetLocalInfo(void* obj, const char* localLabel) {
    if (obj) {
        call(obj)->setLocalInfo(text(localLabel));
    }
}

void MorvaPT_SetRemoteInfo(void* obj, const char* remoteIp, const char* remoteLabel,
                           const char* spare, int32_t videoPort, int32_t audioPort) {
    if (obj) {
        call(obj)->setRemoteInfo(text(remoteIp), text(remoteLabel), text(spare), videoPort,
                                 audioPort);
    }
}

int32_t MorvaPT_RtpConnect(void* obj, const char* remoteIp, const char* remoteLabel,
                           const char* spare, int32_t videoPort, int32_t audioPort) {
    return obj ? call(obj)->rtpConnect(text(remoteIp), text(remoteLabel), text(spare), videoPort,
                                       audioPort)
               : 0;
}

int32_t MorvaPT_RtpDisconnect(void* obj) {
    return obj ? call(obj)->rtpDisconnect() : 0;
}

int32_t MorvaPT_VideoOnOff(void* obj, int32_t on) {
    return obj ? call(obj)->videoOnOff(on) : 0;
}

int32_t MorvaPT_AudioOnOff(void* obj, int32_t mode) {
    return obj ? call(obj)->audioOnOff(mode) : 0;
}

// The second argument is ignored because the call object's method takes none.
int32_t MorvaPT_SendRTPVideoOnOff(void* obj, int32_t) {
    return obj ? call(obj)->sendRtpVideoOnOff() : 0;
}

int32_t MorvaPT_SendRTPAudioOnOff(void* obj, int32_t) {
    return obj ? call(obj)->sendRtpAudioOnOff() : 0;
}

void MorvaPT_SetRemoteVideoFrame(void* obj, int32_t framesPerSecond) {
    if (obj) {
        call(obj)->setRemoteVideoFrame(framesPerSecond);
    }
}

int32_t MorvaPT_SendChatPacket(void* obj, const char* chat) {
    return obj ? call(obj)->sendChatPacket(chat) : 0;
}

int32_t MorvaPT_ZoomSide(void* obj, int32_t side) {
    return obj ? call(obj)->zoomSide(side) : 0;
}

int32_t MorvaPT_SetCapture(void* obj, int32_t side) {
    return obj ? call(obj)->setCapture(side) : 0;
}

const char* const* MorvaPT_AudioDevice(void* obj, int32_t output) {
    return obj ? call(obj)->audioDevices(output) : nullptr;
}

int32_t MorvaPT_AudioSetDevice(void* obj, int32_t output, const char* deviceName) {
    return obj ? call(obj)->audioSetDevice(output, deviceName) : 0;
}

int32_t MorvaPT_AudioGetVolume(void* obj, int32_t output) {
    // The volume exports answer -1 for a null handle, whereas the other int exports answer 0.
    return obj ? call(obj)->audioGetVolume(output) : -1;
}

int32_t MorvaPT_AudioSetVolume(void* obj, int32_t output, int32_t volume) {
    return obj ? call(obj)->audioSetVolume(output, volume) : -1;
}

void MorvaPT_SetVPNInfo(void*, const char*, int32_t*) {}

int32_t MorvaPT_SetMediaAddress(const char* ip) {
    const std::string value = ip ? ip : "";
    in_addr parsed{};
    if (!value.empty() && inet_pton(AF_INET, value.c_str(), &parsed) != 1) {
        return 0;
    }
    media::setLocalMediaAddress(value);
    return 1;
}

}  // extern "C"
