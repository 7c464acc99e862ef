#include <gtest/gtest.h>
#include <unistd.h>

#include <QFont>
#include <QGuiApplication>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/fonts.h"
#include "platform/launch.h"
#include "platform/x11_windows.h"
#include "x11_probe_window.h"

namespace {

TEST(Fonts, KoreanNamesMapOntoNanum) {
    platform::installKoreanFontSubstitutes();
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {{"굴림", "NanumGothic"},
                 {"돋움", "NanumGothic"},
                 {"굴림체", "NanumGothicCoding"},
                 {"돋움체", "NanumGothicCoding"}};
    for (const auto& c : cases) {
        EXPECT_EQ(QFont::substitute(QString::fromUtf8(c.name)).toLower(),
                  QString::fromUtf8(c.expected).toLower())
            << c.name;
    }
}

TEST(Launch, StartsProgramsWithoutAShellAndRefusesBadInput) {
    EXPECT_TRUE(platform::startProgram(QStringLiteral("/bin/true"), {QStringLiteral("; false")}));
    EXPECT_FALSE(platform::startProgram(QStringLiteral("/nonexistent/zintaro-none")));
    EXPECT_FALSE(platform::startProgram(QString()));
    EXPECT_FALSE(platform::openUrl(QStringLiteral("no address")));
}

TEST(X11Windows, FindsAWindowByTitleAndAsksItToClose) {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        EXPECT_TRUE(platform::findTopLevelWindows("Taluvo").empty());
        EXPECT_FALSE(platform::closeTopLevelWindow(1));
        GTEST_SKIP() << "no X11 display";
    }
    const std::string title = "Taluvo-test-" + std::to_string(::getpid());
    ASSERT_TRUE(openProbeWindow(title));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto found = platform::findTopLevelWindows(title);
    EXPECT_EQ(found.size(), 1u);
    EXPECT_TRUE(platform::findTopLevelWindows(title + "x").empty());
    EXPECT_EQ(platform::closeTopLevelWindows(title), int(found.size()));
    // Without a window manager the request comes to the window itself.
    EXPECT_TRUE(probeWindowAskedToClose(2000));
    closeProbeWindow();
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);  // fonts need the GUI application
    return RUN_ALL_TESTS();
}
