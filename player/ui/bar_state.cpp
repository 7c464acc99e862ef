/*
 * Prefixes the shared tip label to timeText's hh:mm:ss text.
 */
#include "player/ui/bar_state.h"

namespace zt {

QString seekTipText(int seconds) {
    return QStringLiteral("위치시간: ") + timeText(seconds);
}

}  // namespace zt
