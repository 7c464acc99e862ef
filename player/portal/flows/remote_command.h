// "remote:" starts pushed from outside (the web installer control's messages 22007 and 22005):
// the command text, its parts, and what each kind of start asks of the panels. Pure logic.
//
// Command: "remote:<item>,<kind><option>,<force>": the item up to the first "," (at most 255
// characters), the kind character, the option digit, then, after one more character, the
// force text to the end. Kinds: "1" film (option: preview), "2" TV (option: tvtype),
// "4" channel, "5" game, "9" portal page (item "PPSS": page PP - 10, sub-page SS - 10).
#pragma once

#include <QString>
#include <cstdint>

#include "player/portal/flows/flow_host.h"

namespace zt {

// The command of message 22005 (wParam item, lParam kind * 10 + option) with the force value of
// the last message 22007: "remote:%d,%d,%ld".
QString remoteCommandText(intptr_t item, intptr_t kindAndOption, intptr_t forceValue);

struct RemoteCommand {
    QString item;   // becomes contentId
    QChar kind;     // null when the command ends before it
    QChar option;   // null when missing
    QString force;  // the film page's "force" value
};

// The parts of `command`, which holds "remote:" somewhere (what precedes it is ignored).
// Missing parts are empty.
RemoteCommand parseRemoteCommand(const QString& command);

enum class RemoteTarget { None, PlayPanel, ModePanel };
enum class RemoteNotice { Silent, Connecting, FilmConnecting };

// What one remote start does.
struct RemotePlan {
    RemoteTarget target = RemoteTarget::None;
    QString url;
    bool filmPost = false;        // POST "sample=%d" of sampleFlag (the film page)
    int sampleFlag = 0;           // films: the option digit
    bool compactWindow = false;   // list pane collapsed, window 421 x 550
    bool clearContentId = false;  // portal pages play nothing
    RemoteNotice notice = RemoteNotice::Silent;
    bool titleReset = false;
};

// The plan of `command`; a kind not listed plans nothing (RemoteTarget::None).
RemotePlan planRemoteStart(const RemoteCommand& command, const FlowSettings& settings);

}  // namespace zt
