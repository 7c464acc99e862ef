#include "player/ui/bar_state.h"

namespace zt {

QString timeText(int seconds) {
    const int s = seconds < 0 ? 0 : seconds;
    return QString::asprintf("%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
}

QString seekTipText(int seconds) {
    return QStringLiteral("위치시간: ") + timeText(seconds);
}

}  // namespace zt
