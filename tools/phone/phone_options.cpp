/*
 * Turns the program's arguments into a PhoneOptions value with QCommandLineParser, checking as it
 * goes. It returns nullopt with a message in error at the first problem. Plain strings and flags
 * are copied across, the four numeric options share one table checked by the local number()
 * helper, and the agent address, local address and snapshot side have their own checks. Paths for
 * the events file and snapshot folder become absolute during parsing, and a final check requires
 * --id whenever --agent is given.
 */
#include "phone_options.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QHostAddress>

namespace zt::phone {

namespace {

// A whole number within [low, high]; nullopt otherwise.
std::optional<int> number(const QString& text, int low, int high) {
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt fails on empty text, a decimal point or overflow. Example: with range [1, 65535],
    // "70000" parses but is out of range, and "5s" does not parse.
    if (!ok || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<PhoneOptions> parsePhoneOptions(const QStringList& arguments, QString& error) {
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Taluvo: the video-phone host"));
    cli.addHelpOption();
    const QCommandLineOption agent(QStringLiteral("agent"), QStringLiteral("agent server"),
                                   QStringLiteral("HOST:PORT"));
    const QCommandLineOption id(QStringLiteral("id"), QStringLiteral("user id"),
                                QStringLiteral("USERID"));
    const QCommandLineOption own(QStringLiteral("number"), QStringLiteral("own phone number"),
                                 QStringLiteral("NUMBER"));
    const QCommandLineOption call(QStringLiteral("call"), QStringLiteral("number to dial"),
                                  QStringLiteral("NUMBER"));
    // These two are flags without a value; isSet alone decides them.
    const QCommandLineOption answer(QStringLiteral("answer"), QStringLiteral("answer calls"));
    const QCommandLineOption reject(QStringLiteral("reject"), QStringLiteral("reject calls"));
    const QCommandLineOption hangup(QStringLiteral("hangup-after"),
                                    QStringLiteral("hang up this long after connecting"),
                                    QStringLiteral("SECONDS"));
    const QCommandLineOption quit(QStringLiteral("quit-after"),
                                  QStringLiteral("quit this long after starting"),
                                  QStringLiteral("SECONDS"));
    const QCommandLineOption vpn(QStringLiteral("vpn-info"),
                                 QStringLiteral("send VPN_INFO datagrams"));
    const QCommandLineOption events(QStringLiteral("events"),
                                    QStringLiteral("append every agent event to FILE"),
                                    QStringLiteral("FILE"));
    const QCommandLineOption media(QStringLiteral("media-port"),
                                   QStringLiteral("first of the four local media ports"),
                                   QStringLiteral("BASE"));
    const QCommandLineOption askNumber(QStringLiteral("ask-number"),
                                       QStringLiteral("ask the player for a user's number"),
                                       QStringLiteral("USERID"));
    const QCommandLineOption checkNumber(QStringLiteral("check-number"),
                                         QStringLiteral("ask the player to check a number"),
                                         QStringLiteral("NUMBER"));
    const QCommandLineOption localIp(QStringLiteral("local-ip"),
                                     QStringLiteral("local address of the media"),
                                     QStringLiteral("ADDRESS"));
    const QCommandLineOption chat(QStringLiteral("chat"),
                                  QStringLiteral("chat text sent once the call is connected"),
                                  QStringLiteral("TEXT"));
    const QCommandLineOption micOff(QStringLiteral("mic-off-after"),
                                    QStringLiteral("microphone off this long after connecting"),
                                    QStringLiteral("SECONDS"));
    const QCommandLineOption snapshot(QStringLiteral("snapshot"),
                                      QStringLiteral("snapshot 3 s after connecting"),
                                      QStringLiteral("local|remote"));
    const QCommandLineOption snapshotDir(QStringLiteral("snapshot-dir"),
                                         QStringLiteral("folder of the snapshots"),
                                         QStringLiteral("DIR"));
    // Options must be registered before parse(); otherwise they would be reported as unknown.
    cli.addOptions({agent, id, own, call, answer, reject, hangup, quit, vpn, events, media,
                    askNumber, checkNumber, localIp, chat, micOff, snapshot, snapshotDir});
    // parse() fails on an unknown option or a missing value, and errorText() gives the reason.
    if (!cli.parse(arguments)) {
        error = cli.errorText();
        return std::nullopt;
    }
    PhoneOptions o;
    if (cli.isSet(agent)) {
        const QString value = cli.value(agent);
        // The last colon splits host from port. Example: "agent:7000" gives host "agent" and port
        // 7000. ":7000" has colon 0 and fails. Text without a colon gives -1, so the whole text is
        // tried as the port, and colon <= 0 rejects it anyway.
        const qsizetype colon = value.lastIndexOf(QLatin1Char(':'));
        const auto port = number(value.mid(colon + 1), 1, 65535);
        if (colon <= 0 || !port) {
            error = QStringLiteral("--agent wants HOST:PORT, not %1").arg(value);
            return std::nullopt;
        }
        o.agentHost = value.left(colon);
        o.agentPort = *port;
    }
    o.userId = cli.value(id);
    o.number = cli.value(own);
    o.call = cli.value(call);
    o.answer = cli.isSet(answer);
    o.reject = cli.isSet(reject);
    o.vpnInfo = cli.isSet(vpn);
    // These optionals stay nullopt when the option is absent, so a given but empty text still
    // counts as asked.
    if (cli.isSet(askNumber)) {
        o.askNumberOf = cli.value(askNumber);
    }
    if (cli.isSet(checkNumber)) {
        o.checkNumber = cli.value(checkNumber);
    }
    // Each entry ties an option to the PhoneOptions field it fills and to its allowed range; an
    // unset option keeps the field's default of -1, or 50000 for the media base.
    const struct {
        const QCommandLineOption& option;
        int& field;
        // The media base stops at 65532 so that base + 3, the last of the four ports, is at most
        // 65535; 86400 seconds is one day.
        int low, high;
    } numbers[] = {{hangup, o.hangupAfter, 0, 86400},
                   {quit, o.quitAfter, 0, 86400},
                   {media, o.mediaPortBase, 1, 65532},
                   {micOff, o.micOffAfter, 0, 86400}};
    for (const auto& n : numbers) {
        if (!cli.isSet(n.option)) {
            continue;
        }
        const auto value = number(cli.value(n.option), n.low, n.high);
        if (!value) {
            // Example message: "--media-port: not a number from 1 to 65532", using the option's
            // first name.
            error = QStringLiteral("--%1: not a number from %2 to %3")
                        .arg(n.option.names().first())
                        .arg(n.low)
                        .arg(n.high);
            return std::nullopt;
        }
        // field is a reference into o, so this writes the parsed value straight into the result.
        n.field = *value;
    }
    if (cli.isSet(events)) {
        // Absolute now: the engine moves the current folder to its own.
        o.eventsFile = QFileInfo(cli.value(events)).absoluteFilePath();
    }
    // An unset --chat gives an empty string, which CallPanel treats as no scripted chat.
    o.chat = cli.value(chat);
    if (cli.isSet(localIp)) {
        o.localIp = cli.value(localIp);
        // Text that does not parse as IPv4, such as an IPv6 address or a host name, is rejected.
        if (QHostAddress(o.localIp).protocol() != QAbstractSocket::IPv4Protocol) {
            error = QStringLiteral("--local-ip wants a dotted IPv4 address, not %1").arg(o.localIp);
            return std::nullopt;
        }
    }
    if (cli.isSet(snapshot)) {
        const QString side = cli.value(snapshot);
        // Only the exact words "local" and "remote" map to 1 and 2. Anything else gives 0, which
        // the next check rejects, so a set option is never left at 0.
        o.snapshot = side == QLatin1String("local") ? 1 : side == QLatin1String("remote") ? 2 : 0;
        if (!o.snapshot) {
            error = QStringLiteral("--snapshot wants local or remote, not %1").arg(side);
            return std::nullopt;
        }
    }
    if (cli.isSet(snapshotDir)) {
        // Absolute now: the engine moves the current folder to its own.
        o.snapshotDir = QFileInfo(cli.value(snapshotDir)).absoluteFilePath();
    }
    // Checked last, after every value has parsed; --id without --agent is accepted.
    if (!o.agentHost.isEmpty() && o.userId.isEmpty()) {
        error = QStringLiteral("--agent needs --id");
        return std::nullopt;
    }
    return o;
}

}  // namespace zt::phone
