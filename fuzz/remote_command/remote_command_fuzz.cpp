// Parses and plans any command text: no crash, the item never longer than 255 characters, and
// a planned start always has a URL on the portal's host.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "player/portal/flows/remote_command.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString command =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const zt::RemoteCommand parts = zt::parseRemoteCommand(command);
    if (parts.item.size() > 255) {
        std::abort();
    }
    zt::FlowSettings settings;
    settings.site = {QStringLiteral("portal.example:8350"), QStringLiteral("ZintarSection")};
    settings.remoteFont = {QStringLiteral("굴림"), QStringLiteral("FFFFFF"), 10, 1};
    const zt::RemotePlan plan = zt::planRemoteStart(parts, settings);
    if (plan.target != zt::RemoteTarget::None &&
        !plan.url.startsWith(QStringLiteral("http://portal.example:8350/ZintarSection/Process/"))) {
        std::abort();
    }
    return 0;
}
