#include "player/portal/flows/flow_context.h"

namespace zt {

bool FlowContext::call(ScriptCallId id, QStringList args) const {
    return calls.callPageScript(id, std::move(args)) != 0;
}

FlowSettings FlowContext::settings() const {
    return host.settings ? host.settings() : FlowSettings{};
}

void FlowContext::hideConnectingOnceRunning() const {
    if (!host.connectingShown || !host.connectingShown()) {
        return;
    }
    if (call(ScriptCallId::GetPlayStatus) && result().intValue != 0) {
        host.hideConnecting();
    }
}

void FlowContext::showConnecting(bool film) const {
    const QString system = QStringLiteral("시스템");
    if (film) {
        host.showStatus(system, QStringLiteral("서버에 접속 중입니다. 잠시만 기다려 주십시요."));
        host.showConnecting(QStringLiteral("동영상 서버에 접속중입니다."));
        return;
    }
    host.showStatus(
        system,
        QStringLiteral("서버에 접속 중입니다. 네트워크의 상태에 따라 시간이 걸릴 수 있습니다."));
    host.showConnecting(
        QStringLiteral("서버에 접속중입니다. \n 네트워크의 사정에 따라 시간이 걸릴 수 있습니다. "
                       "\n 잠시만 기다려주십시요."));
}

void FlowContext::replaceItem(const QString& item) const {
    host.stop();
    host.setContentId(item.left(kContentIdChars));
}

}  // namespace zt
