// The command line of zt-phone, for a person and for scripted runs alike:
//   zt-phone --agent HOST:PORT --id USERID --number NUMBER [--call NUMBER] [--answer]
//            [--hangup-after SECONDS] [--quit-after SECONDS] [--vpn-info] [--events FILE]
//            [--reject] [--media-port BASE] [--ask-number USERID] [--check-number NUMBER]
//            [--local-ip ADDRESS] [--chat TEXT] [--mic-off-after SECONDS]
//            [--snapshot local|remote] [--snapshot-dir DIR]
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace zt::phone {

struct PhoneOptions {
    QString agentHost;  // empty: no login at start
    int agentPort = 0;
    QString userId;
    QString number;
    QString call;          // number to dial once logged in
    bool answer = false;   // answer a ringing call at once
    bool reject = false;   // reject a ringing call at once
    int hangupAfter = -1;  // seconds after the call connects; -1 never
    int quitAfter = -1;    // seconds after start; -1 never
    bool vpnInfo = false;
    QString eventsFile;  // absolute; empty: no event file
    // Local media ports: audio RTP = base, audio RTCP base + 1, video RTP base + 2, video
    // RTCP base + 3 (50000 as throughout the system; another base lets several phones share
    // one machine).
    int mediaPortBase = 50000;
    std::optional<QString> askNumberOf;  // a user id whose number the player is asked (1793)
    std::optional<QString> checkNumber;  // a text the player is asked to check (1794)
    QString localIp;       // the address the media bind and the agent is told; empty: any
    QString chat;          // chat text sent once the call is connected
    int micOffAfter = -1;  // seconds after the call connects: microphone off; -1 never
    int snapshot = 0;      // snapshot asked 3 s after the call connects: 1 local, 2 remote
    QString snapshotDir;   // the engine's snapshot folder (absolute); empty: "."
};

// The options, or nullopt with `error` set.
std::optional<PhoneOptions> parsePhoneOptions(const QStringList& arguments, QString& error);

}  // namespace zt::phone
