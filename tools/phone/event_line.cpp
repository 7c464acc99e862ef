#include "event_line.h"

#include "engine/api/morvapt.h"

namespace zt::phone {

QString eventLine(uintptr_t code, intptr_t value) {
    const QString head = QString::number(code) + QLatin1Char(' ');
    const bool text = code == MORVAPT_EV_CALL_ARRIVE || code == MORVAPT_EV_BUSY_REFUSED;
    if (text && value) {
        return head + QString::fromUtf8(reinterpret_cast<const char*>(value));
    }
    if (code == MORVAPT_EV_SET_RTP && value) {
        const auto* block = reinterpret_cast<const MorvaPTRtpBlock*>(value);
        return head + QString::fromUtf8(block->rtpAddress) + QLatin1Char(' ') +
               QString::number(block->rtpPort) + QLatin1Char(' ') + QString::fromUtf8(block->codec);
    }
    return head + QString::number(value);
}

}  // namespace zt::phone
