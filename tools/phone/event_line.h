// One line of zt-phone's event file for a WM_AGENT_EVENT: the event code, a space and the
// value: the lParam number; for codes 3 and 9 the caller text; for code 1 with a media block,
// its RTP address, RTP port and codec name, space-separated.
#pragma once

#include <QString>
#include <cstdint>

namespace zt::phone {

// The host's view of the call, from the events it has seen.
enum class CallView { LoggedOut, Connecting, Idle, Calling, Alerting, Ringing, Connected };

QString eventLine(uintptr_t code, intptr_t value);

// What the window's list says for a drop that ended the call while it stood at `before`, when
// the user did not hang up: the protocol gives no reason, where the call stood tells it. Empty
// for a drop of no call under way. `ownNumber`: the number dialled was the user's own.
QString dropText(CallView before, bool ownNumber);

}  // namespace zt::phone
