/*
 * Turns a "remote:" command into its parts and then into a plan. The kind character selects a row
 * of kKinds, whose fields say which panel loads which portal URL, how its URL values come from the
 * command and settings, and which window, notice and title changes go with it. remoteCommandText
 * builds the command text from message values.
 */
#include "player/portal/flows/remote_command.h"

#include <algorithm>
#include <array>

namespace zt {

namespace {

const QString kRemote = QStringLiteral("remote:");
constexpr int kItemChars = 255;

enum class Values { Film, Tv, Item, PortalPage };

// One row per kind of remote start.
struct RemoteKind {
    char kind;
    PortalUrl url;
    RemoteTarget target;
    Values values;
    bool compact;
    RemoteNotice notice;
    bool titleReset;
};

// A kind not in this table, such as "3", finds no row, so planRemoteStart returns a plan with
// target None.
constexpr std::array<RemoteKind, 5> kKinds{{
    {'1', PortalUrl::MoviePlayForced, RemoteTarget::PlayPanel, Values::Film, true,
     RemoteNotice::FilmConnecting, false},
    {'2', PortalUrl::TvPlayRemote, RemoteTarget::PlayPanel, Values::Tv, true,
     RemoteNotice::Connecting, true},
    {'4', PortalUrl::ChannelPlay, RemoteTarget::PlayPanel, Values::Item, true,
     RemoteNotice::Connecting, true},
    {'5', PortalUrl::GamePlayRemote, RemoteTarget::PlayPanel, Values::Item, true,
     RemoteNotice::Silent, true},
    {'9', PortalUrl::MainRemotePage, RemoteTarget::ModePanel, Values::PortalPage, false,
     RemoteNotice::Silent, false},
}};

// A single digit as a number; anything else counts 0.
int digit(QChar c) {
    // digitValue gives -1 for a non-digit or a null QChar, so a missing option counts as 0.
    const int value = c.digitValue();
    return value < 0 ? 0 : value;
}

// Two characters of the item from `at` as a decimal number, minus 10 (a page number).
int pageNumber(const QString& item, int at) {
    bool ok = false;
    // For item "1512", offset 0 reads "15" and gives 5, offset 2 reads "12" and gives 2; a short
    // or non-numeric item gives -10.
    const int value = item.mid(at, 2).toInt(&ok);
    return (ok ? value : 0) - 10;
}

UrlValues valuesFor(Values kind, const RemoteCommand& command, const FlowSettings& settings) {
    switch (kind) {
        case Values::Film: {
            UrlValues values{command.force};
            values.append(fontQueryValues(settings.remoteFont, settings.captionLanguage));
            values.append(command.item);
            return values;
        }
        case Values::Tv: {
            UrlValues values = fontQueryValues(settings.remoteFont, settings.captionLanguage);
            values << command.item << digit(command.option);
            return values;
        }
        case Values::Item:
            return {command.item};
        case Values::PortalPage:
            return {pageNumber(command.item, 0), pageNumber(command.item, 2)};
    }
    return {};
}

}  // namespace

QString remoteCommandText(intptr_t item, intptr_t kindAndOption, intptr_t forceValue) {
    return QStringLiteral("remote:%1,%2,%3")
        .arg(qint64(item))
        .arg(qint64(kindAndOption))
        .arg(qint64(forceValue));
}

RemoteCommand parseRemoteCommand(const QString& command) {
    RemoteCommand parts;
    const qsizetype start = command.indexOf(kRemote);
    if (start < 0) {
        return parts;
    }
    // Anything before "remote:" is dropped: "x remote:77,21,abc" leaves "77,21,abc", giving item
    // "77", kind '2', option '1' and force "abc".
    const QString text = command.mid(start + kRemote.size());
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    parts.item = (comma < 0 ? text : text.left(comma)).left(kItemChars);
    if (comma < 0) {
        return parts;
    }
    // Past the end, at() returns a null QChar, so "remote:77,2" gives kind '2' and a null option.
    const auto at = [&text](qsizetype i) { return i < text.size() ? text.at(i) : QChar(); };
    parts.kind = at(comma + 1);
    parts.option = at(comma + 2);
    // The character at comma + 3 is skipped unread; force is set only when that character exists,
    // and may then be empty.
    if (comma + 4 <= text.size()) {
        parts.force = text.mid(comma + 4);
    }
    return parts;
}

RemotePlan planRemoteStart(const RemoteCommand& command, const FlowSettings& settings) {
    RemotePlan plan;
    const auto row = std::find_if(kKinds.begin(), kKinds.end(), [&](const RemoteKind& k) {
        return !command.kind.isNull() && command.kind == QLatin1Char(k.kind);
    });
    if (row == kKinds.end()) {
        return plan;
    }
    plan.target = row->target;
    plan.url = portalUrl(row->url, settings.site, valuesFor(row->values, command, settings));
    plan.filmPost = row->values == Values::Film;
    // Only film plans carry the option digit as sampleFlag; a TV start puts its option into the
    // URL values instead.
    plan.sampleFlag = plan.filmPost ? digit(command.option) : 0;
    plan.compactWindow = row->compact;
    // Only the portal-page kind clears contentId, since it plays no item.
    plan.clearContentId = row->values == Values::PortalPage;
    plan.notice = row->notice;
    plan.titleReset = row->titleReset;
    return plan;
}

}  // namespace zt
