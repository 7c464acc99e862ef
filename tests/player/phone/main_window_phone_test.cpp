// The main window hands the phone's messages and commands to its phone side: a copy-data
// request of the number service is answered back to the asker, other codes are not the
// phone's, and the phone command shows the notice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "platform/local_channel.h"
#include "platform/message.h"
#include "platform/message_box.h"
#include "player/core/main_window.h"
#include "player/core/window_modes.h"
#include "player/core/window_settings.h"
#include "player/playback/playback_router.h"

namespace {

class MainWindowPhone : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_player_main_window_phone";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() { delete app; }
    void SetUp() override { QDir(folder.path()).mkpath("system"); }

    static inline QApplication* app = nullptr;
    QTemporaryDir folder;
};

TEST_F(MainWindowPhone, NumberServiceRequestsAreAnsweredBackToTheAsker) {
    zt::MainWindow window(zt::MainWindow::Options{folder.path().toStdString(), {}, false});
    window.initialise();
    struct Case {
        uint64_t code;
        QByteArray text;
        intptr_t result;
        QByteArray reply;  // "CODE TEXT", empty: none
    };
    const Case cases[] = {
        {1794, "01012345678", 1, "1795 01012345678"},
        {1794, "010-1234", 1, "1796 010-1234"},
        {1793, "nobody", 1, "1796 nobody"},  // no portal lists without web panels
        {1795, "01012345678", 0, ""},
    };
    for (const Case& c : cases) {
        QByteArray reply;
        platform::CopyData data{c.code, c.text, [&](uint64_t code, const QByteArray& text) {
                                    reply = QByteArray::number(code) + ' ' + text;
                                    return true;
                                }};
        EXPECT_EQ(platform::send(&window, platform::WM_COPYDATA, 0, intptr_t(&data)), c.result);
        EXPECT_EQ(reply, c.reply) << c.code;
    }
}

TEST_F(MainWindowPhone, ThePhoneCommandShowsTheNotice) {
    zt::MainWindow window(zt::MainWindow::Options{folder.path().toStdString(), {}, false});
    window.initialise();
    platform::ScopedMessageBoxRecorder boxes(platform::MessageAnswer::Ok);
    const zt::CommandEntry* phone =
        zt::commandForKey(Qt::Key_P, Qt::NoModifier, window.commandState());  // "화상통신"
    ASSERT_NE(phone, nullptr);
    phone->run(window.commands());
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].title, "정보");
    EXPECT_TRUE(boxes.requests()[0].text.contains("타루보(TALUVO)"));
}

}  // namespace
