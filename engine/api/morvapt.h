/* libMorvaPTVFW.so: the video-phone engine. A host loads it by name from the program folder
 * and binds the exports below by name (MorvaPTLibrary at the end of this file does that for
 * C++ hosts); nothing links against it.
 *
 * Plain C ABI. Objects are opaque pointers owned by the engine and deleted only by their
 * delete export. A window argument ("parent", "host") is a QWidget*. Texts are zero-terminated
 * UTF-8; the engine copies what it keeps. Results: 1 done, 0 not done.
 *
 * Messages to the host. The engine delivers them synchronously on the host's UI thread, as the
 * player's window messages: a number with wParam and lParam. A host widget receives them
 * through platform::MessageTarget::onMessage, or, if it is not a MessageTarget, as a QEvent of
 * type QEvent::User + 0x5A54 (platform::MessageEvent: number, wParam, lParam). Pointers in
 * lParam are valid only while the message is being handled; a handler must not block.
 *
 *   MORVAPT_WM_AGENT_EVENT (11002)  wParam: event code (MORVAPT_EV_*), lParam: its value
 *   MORVAPT_WM_CHAT_TEXT   (20210)  wParam: const char* chat text, lParam: 0
 *   MORVAPT_WM_ZOOM_SIDE   (20211)  wParam: zoom side 0, 1 or 2, lParam: 0
 *
 * Agent events and their lParam:
 *   0 login result            1 success, 0 failure
 *   1 SET_RTP                 const MorvaPTRtpBlock* (the peer's medium), or 0 in a call
 *   2 RTP_DROP                1 the current call ended, 0 the drop concerned no current call
 *   3 CALL_ARRIVE             const char* caller text
 *   4 EV_ALERT_OTHER          1
 *   5 EV_CALL_CONNECT         1
 *   6 EV_CHANNEL_CONNECT      1
 *   7 REQ_LOGIN answered      1
 *   8 LOGOUT_FORCED           1
 *   9 refused while busy      const char* caller text
 *
 * The agent client sends its VPN_INFO datagrams to the agent's UDP port 5001; the environment
 * variable ZINTARO_AGENT_UDP_PORT names another port. Diagnostics go to the Qt logging category
 * "zintaro.engine.agent" (silent unless enabled).
 *
 * The call object carries voice and chat over RTP (G.711 A-law, payload type 8) and pictures
 * (baseline H.263 QCIF, intra only, payload type 34), and shows both pictures in its cam window
 * (skin images from the skin base folder's vdk_image/). Its camera is the system's first video
 * capture device; ZINTARO_PHONE_CAMERA (a GStreamer description, e.g. a test pattern) replaces
 * it. Its sound devices are the system's (GStreamer device names); ZINTARO_PHONE_AUDIO_SRC and
 * ZINTARO_PHONE_AUDIO_SINK (GStreamer descriptions) replace them. MorvaPT_AudioDevice returns a
 * NULL-terminated list of names. Snapshots are 24-bit BMP files named
 * cap_YYYYMMDD_HHMMSS_N.bmp in the snapshot folder. */
#ifndef MORVAPT_H
#define MORVAPT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define MORVAPT_API __attribute__((visibility("default")))
#else
#define MORVAPT_API
#endif

enum { MORVAPT_WM_AGENT_EVENT = 11002, MORVAPT_WM_CHAT_TEXT = 20210, MORVAPT_WM_ZOOM_SIDE = 20211 };

enum {
    MORVAPT_EV_LOGIN = 0,
    MORVAPT_EV_SET_RTP = 1,
    MORVAPT_EV_RTP_DROP = 2,
    MORVAPT_EV_CALL_ARRIVE = 3,
    MORVAPT_EV_ALERT_OTHER = 4,
    MORVAPT_EV_CALL_CONNECT = 5,
    MORVAPT_EV_CHANNEL_CONNECT = 6,
    MORVAPT_EV_REQ_LOGIN = 7,
    MORVAPT_EV_LOGOUT_FORCED = 8,
    MORVAPT_EV_BUSY_REFUSED = 9
};

/* The media ports used throughout the system (MorvaPT_CLSetBaseInfo). */
enum {
    MORVAPT_AUDIO_RTP_PORT = 50000,
    MORVAPT_AUDIO_RTCP_PORT = 50001,
    MORVAPT_VIDEO_RTP_PORT = 50002,
    MORVAPT_VIDEO_RTCP_PORT = 50003
};

/* The peer's medium of a SET_RTP event (200 bytes, zero-filled). The codec name tells the
 * audio announcement from the video one. */
typedef struct MorvaPTRtpBlock {
    char rtpAddress[32];  /* dotted IPv4, NUL-terminated */
    char rtcpAddress[32]; /* dotted IPv4, NUL-terminated */
    int32_t rtpPort;
    int32_t rtcpPort;
    char codec[128]; /* NUL-terminated, at most 32 characters */
} MorvaPTRtpBlock;

/* Call object. */
MORVAPT_API void* MorvaPT_CreateCallObject(void* parent, int32_t controlId);
MORVAPT_API void MorvaPT_DeleteCallObject(void* obj);
MORVAPT_API char MorvaPT_Initialize(void* obj, int32_t startPreview);
MORVAPT_API int32_t MorvaPT_Finalize(void* obj);
MORVAPT_API void MorvaPT_SetConfiguration(void* obj, void* host, const char* skinBaseFolder,
                                          const char* snapshotFolder);
MORVAPT_API void MorvaPT_SetLocalInfo(void* obj, const char* localLabel);
MORVAPT_API void MorvaPT_SetRemoteInfo(void* obj, const char* remoteIp, const char* remoteLabel,
                                       const char* spare, int32_t videoPort, int32_t audioPort);
MORVAPT_API int32_t MorvaPT_RtpConnect(void* obj, const char* remoteIp, const char* remoteLabel,
                                       const char* spare, int32_t videoPort, int32_t audioPort);
MORVAPT_API int32_t MorvaPT_RtpDisconnect(void* obj);
MORVAPT_API int32_t MorvaPT_VideoOnOff(void* obj, int32_t on);
MORVAPT_API int32_t MorvaPT_AudioOnOff(void* obj, int32_t mode);
MORVAPT_API int32_t MorvaPT_SendRTPVideoOnOff(void* obj, int32_t unused);
MORVAPT_API int32_t MorvaPT_SendRTPAudioOnOff(void* obj, int32_t unused);
MORVAPT_API void MorvaPT_SetRemoteVideoFrame(void* obj, int32_t framesPerSecond);
MORVAPT_API int32_t MorvaPT_SendChatPacket(void* obj, const char* text);
MORVAPT_API int32_t MorvaPT_ZoomSide(void* obj, int32_t side);
MORVAPT_API int32_t MorvaPT_SetCapture(void* obj, int32_t side);
/* The engine's list of device names (0 microphones, nonzero speakers), NULL-terminated; valid
 * until MorvaPT_Finalize. */
MORVAPT_API const char* const* MorvaPT_AudioDevice(void* obj, int32_t output);
MORVAPT_API int32_t MorvaPT_AudioSetDevice(void* obj, int32_t output, const char* deviceName);
MORVAPT_API int32_t MorvaPT_AudioGetVolume(void* obj, int32_t output);
MORVAPT_API int32_t MorvaPT_AudioSetVolume(void* obj, int32_t output, int32_t volume);
MORVAPT_API void MorvaPT_SetVPNInfo(void* obj, const char* agentIp, int32_t* ports);
/* The local IPv4 address (dotted) that the media of every call bind, and that the agent client
 * announces; "" or NULL: any address (the default). Process-wide, like the media ports; set it
 * before logging in. 1 done, 0 not an address. */
MORVAPT_API int32_t MorvaPT_SetMediaAddress(const char* ip);

/* Agent client. */
MORVAPT_API void* MorvaPT_CLCreateSockObject(void* parent, int32_t controlId);
MORVAPT_API void MorvaPT_CLDeleteSockObject(void* obj);
MORVAPT_API int32_t MorvaPT_CLSetBaseInfo(void* obj, void* host, const char* userId,
                                          const char* phoneNumber, int32_t videoRtpPort,
                                          int32_t videoRtcpPort, int32_t audioRtpPort,
                                          int32_t audioRtcpPort, int32_t natFlag,
                                          int32_t vpnInfoFlag);
MORVAPT_API int32_t MorvaPT_CLStartClient(void* obj, const char* agentIp, int32_t agentPort);
MORVAPT_API void MorvaPT_CLStopClient(void* obj);
MORVAPT_API int32_t MorvaPT_CLLogin(void* obj, const char* agentIp, int32_t agentPort);
MORVAPT_API void MorvaPT_CLLogout(void* obj);
MORVAPT_API int32_t MorvaPT_CLSendVPNInfo(void* obj);
MORVAPT_API void MorvaPT_CLCall(void* obj, const char* number);
MORVAPT_API void MorvaPT_CLCallDrop(void* obj);
MORVAPT_API int32_t MorvaPT_CLSend(void);
MORVAPT_API int32_t MorvaPT_CLUDPSend(void);
/* The client's call state: -1 not logged in, 0 idle, 1 calling, 2 a call arriving, 3 ringing,
 * 4 the other party alerted, 5 connected; -1 for a null object. The client sends the host no
 * event when the server closes the connection (the state just falls back to -1, and the object
 * never connects again), so a host that keeps its user logged in asks, and makes a new client
 * to log in again. */
MORVAPT_API int32_t MorvaPT_CLGetState(void* obj);

/* Every export by name, for loaders: X(name) once per function. */
#define MORVAPT_EXPORTS(X)         \
    X(MorvaPT_CreateCallObject)    \
    X(MorvaPT_DeleteCallObject)    \
    X(MorvaPT_Initialize)          \
    X(MorvaPT_Finalize)            \
    X(MorvaPT_SetConfiguration)    \
    X(MorvaPT_SetLocalInfo)        \
    X(MorvaPT_SetRemoteInfo)       \
    X(MorvaPT_RtpConnect)          \
    X(MorvaPT_RtpDisconnect)       \
    X(MorvaPT_VideoOnOff)          \
    X(MorvaPT_AudioOnOff)          \
    X(MorvaPT_SendRTPVideoOnOff)   \
    X(MorvaPT_SendRTPAudioOnOff)   \
    X(MorvaPT_SetRemoteVideoFrame) \
    X(MorvaPT_SendChatPacket)      \
    X(MorvaPT_ZoomSide)            \
    X(MorvaPT_SetCapture)          \
    X(MorvaPT_AudioDevice)         \
    X(MorvaPT_AudioSetDevice)      \
    X(MorvaPT_AudioGetVolume)      \
    X(MorvaPT_AudioSetVolume)      \
    X(MorvaPT_SetVPNInfo)          \
    X(MorvaPT_SetMediaAddress)     \
    X(MorvaPT_CLCreateSockObject)  \
    X(MorvaPT_CLDeleteSockObject)  \
    X(MorvaPT_CLSetBaseInfo)       \
    X(MorvaPT_CLStartClient)       \
    X(MorvaPT_CLStopClient)        \
    X(MorvaPT_CLLogin)             \
    X(MorvaPT_CLLogout)            \
    X(MorvaPT_CLSendVPNInfo)       \
    X(MorvaPT_CLCall)              \
    X(MorvaPT_CLCallDrop)          \
    X(MorvaPT_CLSend)              \
    X(MorvaPT_CLUDPSend)           \
    X(MorvaPT_CLGetState)

#ifdef __cplusplus
}

#include <dlfcn.h>

#include <string>

/* Binds the library by name: every export resolved into a table of function pointers; a
 * missing library or export leaves that pointer null. */
class MorvaPTLibrary {
  public:
    struct Api {
#define MORVAPT_POINTER(name) decltype(&::name) name = nullptr;
        MORVAPT_EXPORTS(MORVAPT_POINTER)
#undef MORVAPT_POINTER
    };

    MorvaPTLibrary() = default;
    MorvaPTLibrary(const MorvaPTLibrary&) = delete;
    MorvaPTLibrary& operator=(const MorvaPTLibrary&) = delete;
    ~MorvaPTLibrary() {
        unload();
    }

    /* Opens folder/libMorvaPTVFW.so; a second load while loaded does nothing. True when the
     * library is open (missing exports leave their pointers null). */
    bool load(const std::string& folder) {
        if (handle_) {
            return true;
        }
        const std::string path = folder + "/libMorvaPTVFW.so";
        /* Stays mapped after dlclose: Qt objects of the engine may be torn down late. */
        handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!handle_) {
            return false;
        }
#define MORVAPT_RESOLVE(name) \
    api_.name = reinterpret_cast<decltype(api_.name)>(dlsym(handle_, #name));
        MORVAPT_EXPORTS(MORVAPT_RESOLVE)
#undef MORVAPT_RESOLVE
        return true;
    }

    void unload() {
        api_ = Api{};
        if (handle_) {
            dlclose(handle_);
            handle_ = nullptr;
        }
    }

    bool loaded() const {
        return handle_ != nullptr;
    }
    const Api& api() const {
        return api_;
    }

  private:
    void* handle_ = nullptr;
    Api api_;
};

#endif /* __cplusplus */

#endif /* MORVAPT_H */
