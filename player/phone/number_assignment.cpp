/*
 * Resolves the user's phone number through portal list requests. firstCell builds a portal
 * address, loads it synchronously and returns the first cell of the first row. assign chains these
 * calls after asking the mode page's script for the user id. The context's callbacks publish that
 * id, pause between registering and reading back, and store the number found.
 */
#include "player/phone/number_assignment.h"

#include "player/portal/bridge/portal_urls.h"
#include "player/portal/bridge/xml_list_loader.h"
#include "player/portal/page_calls.h"

namespace zt {

namespace {

std::optional<QString> firstCell(XmlListLoader& lists, PortalUrl id, const QString& host,
                                 const UrlValues& values) {
    const QString url = portalUrl(id, PortalSite{host, {}}, values);
    // An empty address, a list without rows and an empty first cell all end in nullopt, so callers
    // see a single kind of failure.
    if (url.isEmpty() || lists.load(url, QString::fromUtf8(portalUrlFormat(id).listTag)) == 0) {
        return std::nullopt;
    }
    const QString cell = lists.cell(0, 0);
    return cell.isEmpty() ? std::nullopt : std::optional(cell);
}

}  // namespace

std::optional<QString> NumberAssignment::numberOf(const QString& userId) {
    return firstCell(c_.lists, PortalUrl::TaluvoNumber, c_.portalHost, {userId});
}

std::optional<QString> NumberAssignment::assign() {
    if (c_.pages.callPageScript(ScriptCallId::GetUserid) == 0) {
        return std::nullopt;
    }
    const QString userId = c_.pages.scriptResult().text;
    if (userId.isEmpty()) {
        return std::nullopt;
    }
    c_.setPortalUserId(userId);
    auto number = numberOf(userId);
    if (!number) {
        const auto fresh =
            firstCell(c_.lists, PortalUrl::NewTaluvoNumber, c_.portalHost, {QStringLiteral("1")});
        if (!fresh) {
            return std::nullopt;
        }
        // The registration's own reply is ignored; success is judged only by reading the number
        // back after the wait.
        firstCell(c_.lists, PortalUrl::RegisterTaluvo, c_.portalHost, {userId, *fresh});
        c_.wait(kRegisterWaitMs);
        number = numberOf(userId);
    }
    if (number) {
        c_.storeNumber(*number);
    }
    return number;
}

}  // namespace zt
