/* The engine's public header compiles as plain C and its media block has the layout hosts
 * rely on. */
#include "engine/api/morvapt.h"

#include <stddef.h>

_Static_assert(sizeof(MorvaPTRtpBlock) == 200, "the media block is 200 bytes");
_Static_assert(offsetof(MorvaPTRtpBlock, rtcpAddress) == 32, "RTCP address at 32");
_Static_assert(offsetof(MorvaPTRtpBlock, rtpPort) == 64, "RTP port at 64");
_Static_assert(offsetof(MorvaPTRtpBlock, rtcpPort) == 68, "RTCP port at 68");
_Static_assert(offsetof(MorvaPTRtpBlock, codec) == 72, "codec name at 72");
_Static_assert(MORVAPT_WM_AGENT_EVENT == 0x2AFA, "WM_AGENT_EVENT");
_Static_assert(MORVAPT_WM_CHAT_TEXT == 0x4EF2, "WM_CHAT_TEXT");
_Static_assert(MORVAPT_WM_ZOOM_SIDE == 0x4EF3, "WM_ZOOM_SIDE");

#define MORVAPT_COUNT(name) +(sizeof(&name) > 0)
int morvaptDeclaredExports(void) {
    return 0 MORVAPT_EXPORTS(MORVAPT_COUNT);
}
