/*
 * Checks the desktop helpers under one QApplication. Korean font names must map onto Nanum
 * families, and Qt's own dialog and button texts must come out in Hangul. Programs must start
 * without a shell, and bad paths or addresses must be refused. A top-level X11 window must be
 * found by its exact title and asked to close. The X11 test makes its own window through the probe
 * functions; with no display it only checks that the lookups come back empty, then skips.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/fonts.h"
#include "platform/launch.h"
#include "platform/translations.h"
#include "platform/x11_windows.h"
#include "x11_probe_window.h"

namespace {

TEST(Fonts, KoreanNamesMapOntoNanum) {
    // The substitutes must be in place before any lookup; both sides are lowercased, so only the
    // family name counts, not its case.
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

// One character in the precomposed Hangul syllables block is enough, so a text that also carries
// Latin letters or an accelerator still passes.
bool hasHangul(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; });
}

TEST(Translations, QtsOwnDialogsAndButtonsSpeakKorean) {
    // Asserted, because without the translators every check below would fail for the same reason.
    ASSERT_TRUE(platform::installKoreanQtTranslations(*qApp));
    const struct {
        const char* context;
        const char* source;
    } texts[] = {{"QFileDialog", "Look in:"},      {"QFileDialog", "File &name:"},
                 {"QFileDialog", "&Open"},         {"QFileDialog", "Files of type:"},
                 {"QColorDialog", "Select Color"}, {"QPlatformTheme", "OK"},
                 {"QPlatformTheme", "Cancel"},     {"QFontDialog", "Select Font"}};
    for (const auto& t : texts) {
        EXPECT_TRUE(hasHangul(QCoreApplication::translate(t.context, t.source)))
            << t.context << " " << t.source;
    }
    // Real widgets as well as bare translate lookups: the buttons take their texts from the
    // platform theme when they are built.
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_TRUE(hasHangul(box.button(QDialogButtonBox::Ok)->text()));
    EXPECT_TRUE(hasHangul(box.button(QDialogButtonBox::Cancel)->text()));
    QColorDialog colours;
    EXPECT_TRUE(hasHangul(colours.windowTitle())) << colours.windowTitle().toStdString();
}

TEST(Launch, StartsProgramsWithoutAShellAndRefusesBadInput) {
    // Given to a shell, "; false" would separate a second command; passed as one plain argument,
    // /bin/true still succeeds.
    EXPECT_TRUE(platform::startProgram(QStringLiteral("/bin/true"), {QStringLiteral("; false")}));
    EXPECT_FALSE(platform::startProgram(QStringLiteral("/nonexistent/zintaro-none")));
    EXPECT_FALSE(platform::startProgram(QString()));
    EXPECT_FALSE(platform::openUrl(QStringLiteral("no address")));
}

TEST(X11Windows, FindsAWindowByTitleAndAsksItToClose) {
    const char* name = std::getenv("DISPLAY");
    // With no display there is nothing to find or close, so both calls must fail quietly before
    // the test is skipped.
    if (!name || !*name) {
        EXPECT_TRUE(platform::findTopLevelWindows("Taluvo").empty());
        EXPECT_FALSE(platform::closeTopLevelWindow(1));
        GTEST_SKIP() << "no X11 display";
    }
    // The process id keeps the titles of parallel runs apart, so no run matches another run's
    // window.
    const std::string title = "Taluvo-test-" + std::to_string(::getpid());
    ASSERT_TRUE(openProbeWindow(title));
    // Gives the X server time to map the window before it is looked up.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto found = platform::findTopLevelWindows(title);
    EXPECT_EQ(found.size(), 1u);
    // A query longer than the window's title finds nothing, so matching is on the whole title and
    // not on a prefix.
    EXPECT_TRUE(platform::findTopLevelWindows(title + "x").empty());
    // The return value is the number of windows asked to close, which must equal the number found.
    EXPECT_EQ(platform::closeTopLevelWindows(title), int(found.size()));
    // Without a window manager the request comes to the window itself.
    EXPECT_TRUE(probeWindowAskedToClose(2000));
    closeProbeWindow();
}

}  // namespace

// gtest takes its own flags out of argc and argv first, so QApplication only sees what is left.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);  // fonts need the GUI application, dialogs the widgets
    return RUN_ALL_TESTS();
}
