// The player's side of the video phone: the engine binding, the number service (directly and
// as zt-phone asks it over the player's local socket), and the number assignment of the page
// "정보" against the demo portal.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ini.h"
#include "platform/local_channel.h"
#include "platform/message_box.h"
#include "player/core/player_settings.h"
#include "player/core/settings_store.h"
#include "player/phone/cam_user_info_page.h"
#include "player/phone/engine_binding.h"
#include "player/phone/number_service.h"
#include "player/phone/phone_front.h"
#include "player/phone/phone_settings.h"
#include "player/portal/bridge/xml_list_loader.h"
#include "player/portal/page_calls.h"
#include "portal_process.h"
#include "tests/phone/wait_until.h"

namespace zt {
namespace {

using zt::test::waitUntil;

// Code 1794 checks a number. An empty text or the digits 0 to 9 alone give 1795, anything else
// gives 1796, and the echo is cut to 127 bytes. Code 1793 trims trailing blanks from the id and
// looks it up. A found id answers 1795 with the number cut to 63 bytes, and a missing one answers
// 1796 with the trimmed id. Every other code gets no reply.
TEST(NumberService, AnswersAsTaluvoExpects) {
    std::vector<QString> asked;
    // Records each id the service looks up, so the test can show that lookups happen only for code
    // 1793 and only with trimmed ids.
    NumberService service([&](const QString& id) -> std::optional<QString> {
        asked.push_back(id);
        if (id == "kim") {
            return QStringLiteral("07011112222");
        }
        if (id == "long") {
            return QString(80, QLatin1Char('7'));
        }
        return std::nullopt;
    });
    struct Case {
        uint64_t code;
        QByteArray request;
        std::optional<NumberReply> reply;
    };
    const Case cases[] = {
        {1794, "01012345678", NumberReply{1795, "01012345678"}},
        {1794, "010-1234-5678", NumberReply{1796, "010-1234-5678"}},
        {1794, "", NumberReply{1795, ""}},
        {1794, "１２", NumberReply{1796, "１２"}},  // digits, but not 0 to 9
        {1794, QByteArray(300, '1'), NumberReply{1795, QByteArray(127, '1')}},
        {1793, "kim  \t ", NumberReply{1795, "07011112222"}},
        {1793, "nobody  ", NumberReply{1796, "nobody"}},
        {1793, "long", NumberReply{1795, QByteArray(63, '7')}},
        {1795, "kim", std::nullopt},
        {1796, "kim", std::nullopt},
        {0, "kim", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(service.answer(c.code, c.request), c.reply) << c.code << " " << c.request.data();
    }
    EXPECT_EQ(asked, (std::vector<QString>{"kim", "nobody", "long"}));
}

// Loading from a missing folder must fail and leave every entry null. Once loaded, the binding
// must hold 31 resolved exports. A later load call must return true without replacing them, and a
// name outside its export list must give null. Unload must bring the count back to zero.
TEST(EngineBinding, ResolvesTheExportsOnceAndForgetsThemAtUnload) {
    EngineBinding missing;
    EXPECT_FALSE(missing.load("/nonexistent-folder"));
    EXPECT_EQ(missing.entry("MorvaPT_CLLogin"), nullptr);

    EngineBinding engine;
    ASSERT_TRUE(engine.load(ZT_DIST_DIR));
    EXPECT_EQ(engine.resolvedCount(), 31);
    EXPECT_EQ(EngineBinding::exportNames().front(), std::string("MorvaPT_CreateCallObject"));
    void* login = engine.entry("MorvaPT_CLLogin");
    EXPECT_NE(login, nullptr);
    EXPECT_TRUE(engine.load("/nonexistent-folder")) << "a second request does nothing";
    EXPECT_EQ(engine.entry("MorvaPT_CLLogin"), login);
    EXPECT_EQ(engine.entry("MorvaPT_AudioGetVolume"), nullptr) << "not bound by the player";
    engine.unload();
    EXPECT_EQ(engine.resolvedCount(), 0);
}

// The mode page as the number assignment sees it: "GetUserid" answers the logged-in user.
struct ModePage : PageCalls {
    // Every call is counted and clears the previous result. Only GetUserid on a reachable page
    // succeeds, returning 1 with the configured id as its text. The count lets a test show that a
    // second opening of the page makes no script calls at all.
    int callPageScript(ScriptCallId id, QStringList) override {
        ++calls;
        result_.clear();
        if (id == ScriptCallId::GetUserid && reachable) {
            result_.text = userId;
            return 1;
        }
        return 0;
    }
    const ScriptResult& scriptResult() const override { return result_; }
    QString userId;
    bool reachable = true;
    int calls = 0;

  private:
    ScriptResult result_;
};

// Each test gets a fresh temporary settings folder and its own portal process. It also gets a new
// PhoneFront wired to the fake mode page, the list loader, the player settings and a callback that
// records the user id the portal was asked about.
class PhoneSide : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_player_phone";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() { delete app; }

    void SetUp() override {
        // A port of 0 means the portal process did not come up, and its output is printed to show
        // why.
        ASSERT_NE(portal.port(), 0) << portal.output().constData();
        std::filesystem::create_directories(folder() / "system");
        player.portalHost = "127.0.0.1:" + std::to_string(portal.port());
        front = std::make_unique<PhoneFront>(
            PhoneFront::Context{store, pages, [this] { return &lists; }, player,
                                [this](const QString& id) { portalUserId = id; }},
            ZT_DIST_DIR);
    }

    std::filesystem::path folder() const { return std::filesystem::path(dir.path().toStdString()); }
    std::string storedNumber() const {
        // The default "(none)" comes back only when the key was never written, which is how the
        // tests see that nothing was stored.
        return platform::getProfileString(folder() / "system" / "system.ini", "VOIP", "TALUVO",
                                          "(none)");
    }
    // The number the page shows when the configuration dialog opens it.
    QString openPage() {
        // The caller owns the created page, and the unique_ptr deletes it once its fields have
        // been read.
        std::unique_ptr<CamUserInfoPage> page(front->createInfoPage());
        EXPECT_TRUE(page->numberField()->isReadOnly());
        EXPECT_TRUE(page->number070Field()->isHidden());
        return page->numberField()->text();
    }

    static inline QApplication* app = nullptr;
    QTemporaryDir dir;
    // Members are built in declaration order, so dir must stay above store, which takes its path
    // from dir.
    SettingsStore store{std::filesystem::path(dir.path().toStdString())};
    zttest::PortalProcess portal{{}};
    ModePage pages;
    XmlListLoader lists;
    PlayerSettings player;
    QString portalUserId;
    std::unique_ptr<PhoneFront> front;
};

// An empty user id must stop the assignment before it reaches the portal. Nothing is stored, the
// callback is never run and no taluvo request appears in the portal's log.
TEST_F(PhoneSide, WithoutALoggedInUserThePageStaysEmptyAndWritesNothing) {
    pages.userId = "";
    EXPECT_EQ(openPage(), "");
    EXPECT_EQ(storedNumber(), "(none)");
    EXPECT_EQ(portalUserId, "");
    EXPECT_FALSE(portal.output().contains("taluvo"));
}

// The portal already has a number for this user, so that number is shown and stored without any
// request for a new one.
TEST_F(PhoneSide, AUserWithANumberKeepsItAndNoNewOneIsAsked) {
    pages.userId = "진";
    EXPECT_EQ(openPage(), "07012345678");
    EXPECT_EQ(storedNumber(), "07012345678");
    EXPECT_EQ(portalUserId, "진");
    EXPECT_FALSE(portal.output().contains("g_s_newtaluvo")) << portal.output().constData();
}

// The first opening asks the portal for a new number and stores it. The second opening finds the
// stored number, so neither the page script nor the portal is called again. The unchanged call
// count and taluvo count in the log show this.
TEST_F(PhoneSide, ANewUserGetsANumberOnceAndASecondOpeningAsksNothing) {
    pages.userId = "kim";
    EXPECT_EQ(openPage(), "07012345679");
    EXPECT_EQ(portalUserId, "kim");
    EXPECT_EQ(storedNumber(), "07012345679");
    const QByteArray log = portal.output();
    EXPECT_TRUE(log.contains("g_s_newtaluvo")) << log.constData();
    EXPECT_TRUE(log.contains("g_u_taluvo")) << log.constData();
    const int callsBefore = pages.calls;
    EXPECT_EQ(openPage(), "07012345679");
    EXPECT_EQ(pages.calls, callsBefore);
    EXPECT_EQ(portal.output().count("taluvo"), log.count("taluvo"));
}

// What zt-phone prints for one request to a player whose local socket this test serves.
struct Taluvo {
    // Runs the phone binary, waits up to 20 s for it to exit and returns its standard output
    // trimmed. A reply with empty text therefore prints as the bare code.
    static QString ask(const QStringList& arguments) {
        QProcess phone;
        phone.start(QStringLiteral(ZT_PHONE_BIN), arguments);
        waitUntil([&] { return phone.state() == QProcess::NotRunning; }, 20000);
        return QString::fromUtf8(phone.readAllStandardOutput()).trimmed();
    }
};

struct Window : QObject, platform::MessageTarget {
    // Only copy-data messages go to the phone front, and every other message is answered with 0.
    intptr_t onMessage(const platform::Message& m) override {
        return m.number == platform::WM_COPYDATA ? front->copyDataReceived(m) : 0;
    }
    PhoneFront* front = nullptr;
};

TEST_F(PhoneSide, ZtPhoneIsAnsweredOverThePlayersLocalSocket) {
    QTemporaryDir runtime;
    // The player's local socket is looked for under the runtime directory, so a temporary one
    // keeps this test apart from any other player. The child inherits both variables, and the
    // offscreen platform lets it start without a display.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Window window;
    window.front = front.get();
    platform::LocalMessageServer server(&window);
    ASSERT_EQ(server.listen(), platform::LocalMessageServer::ListenResult::Listening);
    struct Case {
        QStringList arguments;
        QString printed;
    };
    const Case cases[] = {
        {{"--ask-number", "진  "}, "1795 07012345678"},
        {{"--ask-number", "nobody"}, "1796 nobody"},
        {{"--check-number", "01012345678"}, "1795 01012345678"},
        {{"--check-number", "010-1234-5678"}, "1796 010-1234-5678"},
        {{"--check-number", ""}, "1795"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Taluvo::ask(c.arguments), c.printed) << c.arguments.join(' ').toStdString();
    }
    server.close();
    // Once the server is closed the phone finds no player and prints "none".
    EXPECT_EQ(Taluvo::ask({"--check-number", "1"}), "none") << "no player, no reply";
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

// The phone settings are read cut to their sizes (63 bytes a number, 31 the agent's address),
// never inside a character and never dropping one that fits.
TEST(PhoneSettings, AreCutToTheirSizesAtCharacterBoundaries) {
    // Twenty-one three-byte characters make exactly 63 bytes and are kept, while 22 (66 bytes) are
    // cut back to 21. An agent address of 11 such characters (33 bytes) keeps 10, because 31 bytes
    // would split the eleventh. The 070 number must come back unchanged.
    QTemporaryDir dir;
    const std::filesystem::path folder(dir.path().toStdString());
    std::filesystem::create_directories(folder / "system");
    const std::string ga = "가";  // three bytes
    auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            out += s;
        }
        return out;
    };
    struct Case {
        std::string number;
        std::string agent;
        QString number070;
        QString expectedNumber;
        QString expectedAgent;
    };
    const Case cases[] = {
        {repeat("7", 70), repeat("a", 40), "070", QString(63, '7'), QString(31, 'a')},
        {repeat(ga, 21), "10.0.0.1:5000", "070", QString::fromStdString(repeat(ga, 21)),
         "10.0.0.1:5000"},
        {repeat(ga, 22), repeat(ga, 11), "070", QString::fromStdString(repeat(ga, 21)),
         QString::fromStdString(repeat(ga, 10))},
    };
    for (const Case& c : cases) {
        platform::writeProfileString(folder / "system" / "system.ini", "VOIP", "TALUVO", c.number);
        platform::writeProfileString(folder / "system" / "system.ini", "VOIP", "TALUVO070",
                                     c.number070.toStdString());
        platform::writeProfileString(folder / "system" / "server.ini", "VOIP", "A_IP", c.agent);
        const PhoneSettings s = PhoneSettings::load(SettingsStore(folder));
        EXPECT_EQ(s.taluvoNumber.toStdString(), c.expectedNumber.toStdString());
        EXPECT_EQ(s.taluvo070.toStdString(), c.number070.toStdString());
        EXPECT_EQ(s.agentAddress.toStdString(), c.expectedAgent.toStdString());
    }
}

TEST(PhoneNotice, SaysThePhoneIsBeingImproved) {
    // The recorder answers Ok and keeps each requested box, so the title, icon and text of the one
    // notice can be checked.
    platform::ScopedMessageBoxRecorder boxes(platform::MessageAnswer::Ok);
    PhoneFront::showNotice(nullptr);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].title, "정보");
    EXPECT_EQ(boxes.requests()[0].icon, platform::MessageIcon::Information);
    EXPECT_TRUE(
        boxes.requests()[0].text.startsWith("안녕하세요!! 진타로지기입니다.\n\n타루보(TALUVO)"));
    EXPECT_TRUE(boxes.requests()[0].text.endsWith("다음버젼의 타루보을 기대해 주세요.!!!"));
}

}  // namespace
}  // namespace zt
