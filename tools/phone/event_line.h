// One line of zt-phone's event file for a WM_AGENT_EVENT: the event code, a space and the
// value: the lParam number; for codes 3 and 9 the caller text; for code 1 with a media block,
// its RTP address, RTP port and codec name, space-separated.
#pragma once

#include <QString>
#include <cstdint>

namespace zt::phone {

QString eventLine(uintptr_t code, intptr_t value);

}  // namespace zt::phone
