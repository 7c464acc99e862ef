// "remote:" commands: their parts, and the page each kind of start asks for, byte for byte.
#include "player/portal/flows/remote_command.h"

#include <gtest/gtest.h>

#include <vector>

namespace zt {
namespace {

// Every plan below is built from these settings. The site's host and section give the Process
// prefix, and the remote font gives the tfont, cfont, sfont and bfont values. Weight 1 shows as
// "bold", and caption language 0 shows as "Korea Captions" in the expected URLs.
FlowSettings demoSettings() {
    FlowSettings s;
    s.site = {QStringLiteral("portal.example:8350"), QStringLiteral("ZintarSection")};
    s.remoteFont = {QStringLiteral("굴림"), QStringLiteral("FFFFFF"), 10, 1};
    s.captionLanguage = 0;
    return s;
}

TEST(RemoteCommand, TextOfTheInstallerMessages) {
    // The three numbers follow "remote:" joined by commas. A negative force keeps its sign.
    EXPECT_EQ(remoteCommandText(123, 11, 5), QStringLiteral("remote:123,11,5"));
    EXPECT_EQ(remoteCommandText(77, 20, 0), QStringLiteral("remote:77,20,0"));
    EXPECT_EQ(remoteCommandText(1213, 90, -1), QStringLiteral("remote:1213,90,-1"));
}

// The first digit of the second field is the kind and its second digit the option. Missing pieces
// come back as a null QChar or empty text. Example: "remote:1213,90," gives item "1213", kind '9',
// option '0' and force "".
TEST(RemoteCommand, Parts) {
    struct Case {
        QString command;
        QString item;
        QChar kind;
        QChar option;
        QString force;
    };
    const std::vector<Case> cases = {
        {"remote:123,11,5", "123", '1', '1', "5"},
        {"remote:77,20,0", "77", '2', '0', "0"},
        {"remote:1213,90,", "1213", '9', '0', ""},
        // The force text starts two characters after the option digit, whatever is between.
        {"remote:9,21;abc,d", "9", '2', '1', "abc,d"},
        // Whatever precedes "remote:" is not part of the command.
        {"/path/remote:5,40,1", "5", '4', '0', "1"},
        {"remote:5,4", "5", '4', QChar(), ""},
        {"remote:5", "5", QChar(), QChar(), ""},
        {"remote:", "", QChar(), QChar(), ""},
    };
    for (const Case& c : cases) {
        const RemoteCommand parts = parseRemoteCommand(c.command);
        EXPECT_EQ(parts.item, c.item) << c.command.toStdString();
        EXPECT_EQ(parts.kind, c.kind) << c.command.toStdString();
        EXPECT_EQ(parts.option, c.option) << c.command.toStdString();
        EXPECT_EQ(parts.force, c.force) << c.command.toStdString();
    }
    // An item of 300 digits is cut to 255 characters.
    EXPECT_EQ(parseRemoteCommand("remote:" + QString(300, '7') + ",10,").item.size(), 255);
}

// Kind 1 posts to the film page with force, fonts and the caption item, and its sample flag
// follows the option digit (11 gives 1, 10 gives 0). Kind 2 opens the TV page with tvtype set to
// the option. Kinds 4 and 5 open the channel and game pages, and kind 9 loads the main page in the
// mode panel. Kind 3, or a command with no kind, plans nothing and leaves the URL empty.
TEST(RemoteCommand, EachKindStartsItsPage) {
    const QString process = QStringLiteral("http://portal.example:8350/ZintarSection/Process/");
    const QString fonts =
        QStringLiteral("tfont=굴림&cfont=FFFFFF&sfont=10&bfont=bold&lang=Korea Captions");
    struct Case {
        QString command;
        RemoteTarget target;
        QString url;
        bool post;
        int sampleFlag;
        bool compact;
        RemoteNotice notice;
    };
    using enum RemoteTarget;
    using enum RemoteNotice;
    const std::vector<Case> cases = {
        {"remote:123,11,5", PlayPanel,
         process + "zt_movieplay.asp?force=5&" + fonts + "&caption=123", true, 1, true,
         FilmConnecting},
        {"remote:123,10,", PlayPanel, process + "zt_movieplay.asp?force=&" + fonts + "&caption=123",
         true, 0, true, FilmConnecting},
        {"remote:77,20,0", PlayPanel, process + "zt_tvplay.asp?" + fonts + "&num=77&tvtype=0",
         false, 0, true, Connecting},
        {"remote:77,23,0", PlayPanel, process + "zt_tvplay.asp?" + fonts + "&num=77&tvtype=3",
         false, 0, true, Connecting},
        {"remote:55,40,0", PlayPanel, process + "zt_ztchannelplay.asp?num=55", false, 0, true,
         Connecting},
        {"remote:66,50,0", PlayPanel, process + "g_gameplay.asp?num=66", false, 0, true, Silent},
        {"remote:1213,90,", ModePanel, process + "g_main.asp?page=2&subpage=3&ifmpage=0", false, 0,
         false, Silent},
        {"remote:10,90,", ModePanel, process + "g_main.asp?page=0&subpage=-10&ifmpage=0", false, 0,
         false, Silent},
        {"remote:66,30,0", None, "", false, 0, false, Silent},
        {"remote:66", None, "", false, 0, false, Silent},
    };
    for (const Case& c : cases) {
        // Every command is parsed and planned with the same settings, so the expected URLs differ
        // only by what each command carries.
        const RemotePlan plan = planRemoteStart(parseRemoteCommand(c.command), demoSettings());
        EXPECT_EQ(plan.target, c.target) << c.command.toStdString();
        EXPECT_EQ(plan.url, c.url) << c.command.toStdString();
        EXPECT_EQ(plan.filmPost, c.post) << c.command.toStdString();
        EXPECT_EQ(plan.sampleFlag, c.sampleFlag) << c.command.toStdString();
        EXPECT_EQ(plan.compactWindow, c.compact) << c.command.toStdString();
        EXPECT_EQ(plan.notice, c.notice) << c.command.toStdString();
    }
}

}  // namespace
}  // namespace zt
