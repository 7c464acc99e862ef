// The time texts of the whole player: "%02d:%02d:%02d" (hours, minutes, seconds).
#pragma once

#include <QString>
#include <QtGlobal>

namespace zt {

// Negative times show as 00:00:00.
inline QString timeText(qint64 seconds) {
    seconds = seconds < 0 ? 0 : seconds;
    return QString::asprintf("%02d:%02d:%02d", int(seconds / 3600), int(seconds / 60 % 60),
                             int(seconds % 60));
}

}  // namespace zt
