/*
 * Tests the update rules and VersionCheck against a fake portal server. VersionCheck fetches the
 * version list through an XmlListLoader, compares versions, asks the user through hooks, starts
 * the updater, and posts start and exit user logs. The fixture's hooks record each question, error
 * and program start, so tests can check what the user would have seen without any dialog or
 * process.
 */
#include "player/portal/bridge/version_check.h"

#include <gtest/gtest.h>

#include "fake_portal_server.h"
#include "player/portal/bridge/xml_list_loader.h"

namespace zt {
namespace {

// The comparison is plain text against the program's own version, which these rows treat as 1.0.6.
// Only trailing blanks are trimmed, so "1.0.10" sorts before it, "1.0.6a" after it, and " 1.0.7"
// loses to its leading blank.
TEST(VersionRule, NewerOnlyWhenTheTextSortsAfter) {
    struct Case {
        const char* latest;
        bool newer;
    };
    const std::vector<Case> cases = {
        {"1.0.6", false},  {"1.0.6 ", false}, {"1.0.6\t \r\n", false},
        {"1.0.7", true},   {"1.0.5", false},  {"2", true},
        {"1.0.10", false},  // text, not numbers
        {"1.0.6a", true},  {"1.0", false},    {"", false},
        {" 1.0.7", false},  // leading blanks are not removed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isNewerVersion(c.latest, kProgramVersion), c.newer) << '"' << c.latest << '"';
    }
}

TEST(VersionRule, PromptText) {
    EXPECT_EQ(updatePromptText("1.0.6", "1.0.7"),
              QStringLiteral("새로운 버젼이 있습니다. 업데이트 하시겠습니까?\n\n"
                             "(현재버젼: 1.0.6   업데이트버젼: 1.0.7)"));
}

TEST(LocalAddress, FirstNonLoopbackIpv4) {
    const QHostAddress lo("127.0.0.1"), lo2("127.1.2.3"), v6("fe80::1"), a("192.168.0.7"),
        b("10.0.0.2");
    EXPECT_EQ(pickLocalAddress({lo, v6, a, b}), "192.168.0.7");
    EXPECT_EQ(pickLocalAddress({lo2, b}), "10.0.0.2");
    EXPECT_EQ(pickLocalAddress({lo, v6}), "127.0.0.1");
    EXPECT_EQ(pickLocalAddress({}), "127.0.0.1");
    EXPECT_FALSE(localAddress().isEmpty());
}

// Builds a one-row version list whose ver attribute carries the given version text.
QByteArray versionList(const char* version) {
    return QByteArray("<?xml version=\"1.0\"?><r><brivo_update ver=\"") + version +
           "\" url=\"http://x/setup.exe\"/></r>";
}

constexpr const char* kVersionTarget = "/gxml/template/g_s_lastversion.xml";

// answerOk and startWorks let a test choose the user's answer and whether the updater starts.
// programFolder ends in a slash because the updater path is that folder plus "Revamo", started
// with the current version as its argument.
class VersionCheckTest : public testing::Test {
  protected:
    VersionCheckTest() {
        hooks.askUpdate = [this](const QString& text, const QString& title) {
            questions.append(title + "|" + text);
            return answerOk;
        };
        hooks.showError = [this](const QString& text, const QString& title) {
            errors.append(title + "|" + text);
        };
        hooks.startProgram = [this](const QString& program, const QStringList& arguments) {
            started.append(program + " " + arguments.join(' '));
            return startWorks;
        };
        settings.portalHost = server.host();
        settings.programFolder = "/opt/zintaro/";
    }

    test::FakePortalServer server;
    XmlListLoader loader{2000};
    UpdateHooks hooks;
    VersionCheckSettings settings;
    bool answerOk = true;
    bool startWorks = true;
    QStringList questions, errors, started;
};

// The result is 1 only when the updater was started. The recorded question is the title, a bar,
// and the prompt built from the current and latest versions.
TEST_F(VersionCheckTest, NewerVersionAcceptedStartsTheUpdater) {
    server.answer(kVersionTarget, versionList("1.0.7"));
    VersionCheck check(loader, hooks);
    EXPECT_EQ(check.checkForUpdate(settings), 1);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QStringLiteral("버젼확인|") + updatePromptText("1.0.6", "1.0.7"));
    EXPECT_EQ(started, QStringList{"/opt/zintaro/Revamo 1.0.6"});
    EXPECT_TRUE(errors.isEmpty());
}

// Each check still makes its one request even when no question follows, hence three requests for
// three versions.
TEST_F(VersionCheckTest, NoQuestionWithoutANewerVersion) {
    for (const char* version : {"1.0.6 ", "1.0.5", "1.0.10"}) {
        server.answer(kVersionTarget, versionList(version));
        VersionCheck check(loader, hooks);
        EXPECT_EQ(check.checkForUpdate(settings), 0) << version;
    }
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(server.requests().size(), 3);
}

// Declining the prompt returns 0 and starts nothing.
TEST_F(VersionCheckTest, CancelStartsNothing) {
    server.answer(kVersionTarget, versionList("2"));
    answerOk = false;
    VersionCheck check(loader, hooks);
    EXPECT_EQ(check.checkForUpdate(settings), 0);
    EXPECT_EQ(questions.size(), 1);
    EXPECT_TRUE(started.isEmpty());
}

// The player must not close for nothing when the updater is missing: it says so and stays.
TEST_F(VersionCheckTest, UpdaterThatCannotStartKeepsThePlayerOpen) {
    // The start is tried once. Its failure gives 0 and a single error that names the updater's
    // full path.
    server.answer(kVersionTarget, versionList("1.0.7"));
    startWorks = false;
    VersionCheck check(loader, hooks);
    EXPECT_EQ(check.checkForUpdate(settings), 0);
    EXPECT_EQ(started.size(), 1);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(
        errors[0].startsWith(QStringLiteral("버젼확인|업데이트 프로그램을 실행할 수 없습니다.")));
    EXPECT_TRUE(errors[0].contains("/opt/zintaro/Revamo"));
}

// A null startProgram falls back to a real process start, which fails for a missing folder and
// reports one error.
TEST_F(VersionCheckTest, DefaultStartOfAMissingUpdaterFails) {
    server.answer(kVersionTarget, versionList("1.0.7"));
    hooks.startProgram = nullptr;  // the real process start
    settings.programFolder = "/nonexistent-zintaro-folder";
    VersionCheck check(loader, hooks);
    EXPECT_EQ(check.checkForUpdate(settings), 0);
    EXPECT_EQ(errors.size(), 1);
}

// updateCheck 0 returns before any request. A list without a row and an unparsable body each cost
// one request and give 0. An empty portalHost sends nothing, so only two requests reach the
// server.
TEST_F(VersionCheckTest, NothingAskedWhenSwitchedOffOrUnanswered) {
    VersionCheck check(loader, hooks);
    settings.updateCheck = 0;
    server.answer(kVersionTarget, versionList("9"));
    EXPECT_EQ(check.checkForUpdate(settings), 0);
    EXPECT_TRUE(server.requests().isEmpty());  // UPDATECHK 0 asks nothing at all

    settings.updateCheck = 1;
    server.answer(kVersionTarget, "<r/>");  // no row
    EXPECT_EQ(check.checkForUpdate(settings), 0);
    server.answer(kVersionTarget, "garbage");
    EXPECT_EQ(check.checkForUpdate(settings), 0);
    settings.portalHost.clear();
    EXPECT_EQ(check.checkForUpdate(settings), 0);
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_TRUE(questions.isEmpty());
}

// Each log is a GET with a fixed userid, the ip and a type: 3 for start and 4 for exit, as the
// URLs show. Without an ip this machine's localAddress is sent, and an empty portalHost sends
// nothing.
TEST_F(VersionCheckTest, StartAndExitLogs) {
    VersionCheck check(loader, hooks);
    check.sendUserLog(settings, kUserLogStart, "10.1.2.3");
    check.sendUserLog(settings, kUserLogExit, "10.1.2.3");
    check.sendUserLog(settings, kUserLogStart);  // this machine's own address
    ASSERT_EQ(server.requests().size(), 3);
    EXPECT_EQ(server.requests()[0],
              "/gxml/template/g_i_zintaro.xml?userid=zintar_log&ip=10.1.2.3&type=3");
    EXPECT_EQ(server.requests()[1],
              "/gxml/template/g_i_zintaro.xml?userid=zintar_log&ip=10.1.2.3&type=4");
    EXPECT_EQ(server.requests()[2],
              "/gxml/template/g_i_zintaro.xml?userid=zintar_log&ip=" + localAddress() + "&type=3");
    settings.portalHost.clear();
    check.sendUserLog(settings, kUserLogExit);
    EXPECT_EQ(server.requests().size(), 3);
}

}  // namespace
}  // namespace zt
