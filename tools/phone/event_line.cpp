#include "event_line.h"

#include "engine/api/morvapt.h"

namespace zt::phone {

namespace {

// A caller never alerted dialled a number the agent does not know (or its own), or one whose
// user is in another call: the agent drops it at once, or once that client refused.
struct DropText {
    CallView before;
    const char* text;
};
constexpr DropText kDropTexts[] = {
    {CallView::Calling, "연결되지 않았습니다: 없는 번호이거나 상대방이 통화 중입니다"},
    {CallView::Alerting, "상대방이 전화를 받지 않았습니다"},
    {CallView::Ringing, "상대방이 전화를 끊었습니다"},
    {CallView::Connected, "상대방이 통화를 끝냈습니다"},
};
constexpr const char* kOwnNumberText = "자기 번호로는 걸 수 없습니다";

}  // namespace

QString dropText(CallView before, bool ownNumber) {
    if (before == CallView::Calling && ownNumber) {
        return QString::fromUtf8(kOwnNumberText);
    }
    for (const DropText& d : kDropTexts) {
        if (d.before == before) {
            return QString::fromUtf8(d.text);
        }
    }
    return {};
}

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
