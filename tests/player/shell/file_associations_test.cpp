// File associations on a desktop of the test's own, checked with the desktop's own tools
// (xdg-mime, desktop-file-validate, the shared MIME database through QMimeDatabase).
#include <QApplication>
#include <QListWidget>
#include <QMimeDatabase>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <set>

#include "desktop_fixture.h"
#include "platform/mime_apps.h"
#include "platform/registry.h"
#include "player/core/settings_store.h"
#include "player/shell/config_page5_wnd.h"
#include "player/shell/extension_keys.h"
#include "player/shell/file_associations.h"
#include "player/shell/file_type_table.h"
#include "player/shell/first_run_setup.h"

namespace zt {
namespace {

using testing::DesktopFolders;

// Matches the table's extension text exactly, e.g. ".avi" or "*.m1v"; an unknown one throws
// std::invalid_argument carrying the text, which fails the test.
const FileType& typeOf(std::string_view extension) {
    for (const FileType& type : fileTypes()) {
        if (type.extension == extension) {
            return type;
        }
    }
    throw std::invalid_argument(std::string(extension));
}

// Each test gets fresh desktop folders; desktop is declared first so it exists before store and
// associations are built on its program folder.
class FileAssociationsTest : public ::testing::Test {
  protected:
    DesktopFolders desktop;
    SettingsStore store{desktop.program()};
    FileAssociations associations{desktop.program()};
};

TEST_F(FileAssociationsTest, FirstStartRegistersEveryTypeOnceAndSetsThePreferences) {
    const FirstRunResult first = firstRunSetup(store, associations);
    EXPECT_TRUE(first.registered);
    EXPECT_TRUE(first.preferencesSet);
    // The first run also marks ExtensionApply as 1 in the settings.
    EXPECT_EQ(store.readInt(SettingId::ExtensionApply), 1);
    // A sample of MIME types, each checked with xdg-mime against the desktop id.
    for (const char* mime : {"video/x-msvideo", "audio/mpeg", "video/mpeg", "video/x-k3g"}) {
        EXPECT_EQ(DesktopFolders::queryDefault(mime), "zintaro.desktop") << mime;
    }
    for (const FileType& type : fileTypes()) {
        EXPECT_EQ(readExtensionKey(store, type), 1) << type.extension;
    }
    using platform::RegistryHive;
    const char* key = "SOFTWARE\\Microsoft\\MediaPlayer\\Preferences";
    // The first run writes the MediaPlayer preferences too: UseTCP 1 and UseUDP 0.
    EXPECT_EQ(platform::readRegistryDword(RegistryHive::CurrentUser, key, "UseTCP"), 1u);
    EXPECT_EQ(platform::readRegistryDword(RegistryHive::CurrentUser, key, "UseUDP"), 0u);

    // The user takes a type back; the next start leaves that alone.
    ASSERT_TRUE(associations.setRegistered(typeOf(".avi"), false));
    associations.notifyDesktop();
    // The list is read after .avi is taken back, so the second run can be shown to have written
    // nothing: same bytes, and .avi still not ours.
    const std::string list = DesktopFolders::readFile(desktop.config() / "mimeapps.list");
    const FirstRunResult second = firstRunSetup(store, associations);
    EXPECT_FALSE(second.registered);
    EXPECT_FALSE(second.preferencesSet);
    EXPECT_EQ(DesktopFolders::readFile(desktop.config() / "mimeapps.list"), list);
    EXPECT_NE(DesktopFolders::queryDefault("video/x-msvideo"), "zintaro.desktop");
}

TEST_F(FileAssociationsTest, UnregisteringGivesBackWhatTheTypeHadBefore) {
    // Another application owns video/mp4 before we register it; video/x-ms-wmv has no owner.
    desktop.setOtherDefault("other-player.desktop", "video/mp4");
    struct Case {
        const char* extension;
        const char* mime;
        const char* userDefaultAfter;  // "" : the user's list says nothing about the type
    };
    for (const Case& c :
         {Case{".mp4", "video/mp4", "other-player.desktop;"}, Case{".wmv", "video/x-ms-wmv", ""}}) {
        SCOPED_TRACE(c.extension);
        const FileType& type = typeOf(c.extension);
        EXPECT_TRUE(associations.setRegistered(type, true));
        EXPECT_TRUE(associations.isRegistered(type));
        // Registering or unregistering into the state a type already has returns false, so the
        // result says whether anything changed.
        EXPECT_FALSE(associations.setRegistered(type, true)) << "already ours";
        EXPECT_EQ(DesktopFolders::queryDefault(c.mime), "zintaro.desktop");

        EXPECT_TRUE(associations.setRegistered(type, false));
        EXPECT_FALSE(associations.setRegistered(type, false)) << "already not ours";
        EXPECT_FALSE(associations.isRegistered(type));
        const std::string list = DesktopFolders::readFile(desktop.config() / "mimeapps.list");
        // For .mp4 the user's list must name the other player again with its trailing semicolon,
        // e.g. "video/mp4=other-player.desktop;"; for .wmv the MIME type must be gone from the
        // list.
        if (*c.userDefaultAfter) {
            EXPECT_NE(list.find(std::string(c.mime) + "=" + c.userDefaultAfter), std::string::npos)
                << list;
        } else {
            EXPECT_EQ(list.find(c.mime), std::string::npos) << list;
        }
    }
    // After the loop xdg-mime answers the other player again for video/mp4.
    EXPECT_EQ(DesktopFolders::queryDefault("video/mp4"), "other-player.desktop");
}

TEST_F(FileAssociationsTest, MovingTheProgramKeepsTheBackupOfTheOtherApplication) {
    desktop.setOtherDefault("other-player.desktop", "video/x-msvideo");
    const FileType& avi = typeOf(".avi");
    ASSERT_TRUE(associations.setRegistered(avi, true));

    // The same user runs the program from another folder: its entry is written again, but the
    // type's previous owner stays the other application, not our own older registration.
    FileAssociations moved(desktop.root() / "moved");
    EXPECT_TRUE(moved.setRegistered(avi, true));
    EXPECT_NE(DesktopFolders::readFile(FileAssociations::userEntryPath()).find("/moved/zintaro"),
              std::string::npos);
    EXPECT_TRUE(moved.setRegistered(avi, false));
    // Unregistering from the moved folder gives the type back to the other player, not to the
    // earlier registration from the first folder.
    EXPECT_EQ(platform::userDefaultApplication("video/x-msvideo"), "other-player.desktop");
}

// .mpg, .mpeg and *.m1v share a MIME type, so registering one marks all three, and unregistering
// any of them clears the others.
TEST_F(FileAssociationsTest, RowsThatShareAMimeTypeChangeTogether) {
    ASSERT_TRUE(associations.setRegistered(typeOf(".mpg"), true));
    EXPECT_TRUE(associations.isRegistered(typeOf(".mpeg")));
    EXPECT_TRUE(associations.isRegistered(typeOf("*.m1v")));
    EXPECT_TRUE(associations.setRegistered(typeOf("*.m1v"), false));
    EXPECT_FALSE(associations.isRegistered(typeOf(".mpg")));
}

// The types of the table are those the desktop gives the files, once our package is in.
TEST_F(FileAssociationsTest, TheTableNamesTheTypesTheDesktopGivesTheFiles) {
    for (const FileType& type : fileTypes()) {
        associations.setRegistered(type, true);
    }
    // After notifyDesktop the test expects mime.cache and mimeinfo.cache under the data folder.
    associations.notifyDesktop();
    EXPECT_TRUE(std::filesystem::exists(desktop.data() / "mime" / "mime.cache"));
    EXPECT_TRUE(std::filesystem::exists(desktop.data() / "applications" / "mimeinfo.cache"));

    // The only test of this program that reads the MIME database: a process's database keeps
    // the XDG_DATA_HOME of its first use.
    const QMimeDatabase db;
    for (const FileType& type : fileTypes()) {
        SCOPED_TRACE(type.extension);
        // A name such as "x" plus the row's suffix is matched; the names and aliases of every
        // matching type are collected, so a row naming its type by an alias also passes.
        const QString name = QStringLiteral("x") + QString::fromUtf8(fileTypeSuffix(type).data());
        std::set<std::string> found;
        for (const QMimeType& mime : db.mimeTypesForFileName(name)) {
            found.insert(mime.name().toStdString());
            for (const QString& alias : mime.aliases()) {
                found.insert(alias.toStdString());
            }
        }
        EXPECT_TRUE(found.count(std::string(type.mimeTypes[0]))) << name.toStdString();
    }
}

TEST_F(FileAssociationsTest, TheEntriesAreValidDesktopEntriesForEveryProgramFolder) {
    // Folder names with a blank, quote, dollar, backslash and percent sign, each of which the Exec
    // key must quote or escape; each entry must pass desktop-file-validate with exit code 0.
    for (const char* folder : {"plain", "with blank", "quote\"dollar$back\\slash", "per%cent"}) {
        SCOPED_TRACE(folder);
        FileAssociations at(desktop.root() / folder);
        const auto entry = desktop.root() / "check" / "zintaro.desktop";
        DesktopFolders::writeFile(entry, at.desktopEntry());
        QProcess validate;
        validate.start(QStringLiteral("desktop-file-validate"),
                       {QString::fromStdString(entry.string())});
        // A validator that does not finish within 20 s fails this folder.
        ASSERT_TRUE(validate.waitForFinished(20000));
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
    }
    // The installed entry offers every type of the table.
    const std::string installed = DesktopFolders::readFile(
        std::filesystem::path(ZT_SOURCE_DIR) / "assets" / "desktop" / "zintaro.desktop");
    // The MimeType line must equal allMimeTypes exactly; the newlines on both sides keep a longer
    // or shorter list from matching.
    EXPECT_NE(installed.find("\nMimeType=" + FileAssociations::allMimeTypes() + "\n"),
              std::string::npos);
}

// Expected values as the C++ literals spell them: a plain path stays bare; a blank only adds
// double quotes; inside quotes, a quote or dollar gets two backslashes before it, a backslash
// becomes four, and a percent sign is doubled.
TEST(DesktopExecArgument, QuotesOnlyWhatNeedsIt) {
    struct Case {
        const char* path;
        const char* argument;
    };
    for (const Case& c : {
             Case{"/opt/zintaro/zintaro", "/opt/zintaro/zintaro"},
             Case{"/opt/my apps/zintaro", "\"/opt/my apps/zintaro\""},
             Case{"/a\"b/zintaro", "\"/a\\\\\"b/zintaro\""},
             Case{"/a$b/zintaro", "\"/a\\\\$b/zintaro\""},
             Case{"/a\\b/zintaro", "\"/a\\\\\\\\b/zintaro\""},
             Case{"/100%/zintaro", "\"/100%%/zintaro\""},
         }) {
        EXPECT_EQ(desktopExecArgument(c.path), c.argument) << c.path;
    }
}

class ConfigPage5WndTest : public FileAssociationsTest {
  protected:
    // The suite makes its own QApplication for the widgets and deletes it after its last test;
    // argc and argv are static because QApplication keeps referring to them while it exists.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_player_shell_file_types";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        delete app;
        app = nullptr;
    }

    // Every row's mark agrees with xdg-mime's answer for the row's type, and its key too.
    void expectRowsMatchTheDesktop(const ConfigPage5Wnd& page) {
        const auto types = fileTypes();
        ASSERT_EQ(page.list()->count(), int(types.size()));
        for (size_t i = 0; i < types.size(); ++i) {
            // A row counts as ours when xdg-mime names kDesktopId for its first MIME type; ■ must
            // mark exactly those rows, and the extension key must read 1 for them and 0 otherwise.
            const bool ours =
                DesktopFolders::queryDefault(types[i].mimeTypes[0]) == FileAssociations::kDesktopId;
            const QString text = page.list()->item(int(i))->text();
            EXPECT_EQ(text.startsWith(QStringLiteral("■")), ours) << text.toStdString();
            EXPECT_EQ(readExtensionKey(store, types[i]), ours ? 1 : 0) << types[i].extension;
        }
    }

    static inline QApplication* app = nullptr;
};

TEST_F(ConfigPage5WndTest, RowsFollowTheDesktopThroughDoubleClicksAndTheTwoButtons) {
    // The first run registers every type, then .wav is taken back, so row 11 starts unmarked while
    // rows 0 and 17 start marked.
    firstRunSetup(store, associations);
    ASSERT_TRUE(associations.setRegistered(typeOf(".wav"), false));
    associations.notifyDesktop();
    ConfigPage5Wnd page(store, associations);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_EQ(page.list()->currentRow(), 0);
    // A row is its mark, the extension padded to a fixed width, then the description; row 17 has
    // no description.
    EXPECT_EQ(page.list()->item(0)->text(), QStringLiteral("■ .avi       비디오(영화)파일"));
    EXPECT_EQ(page.list()->item(17)->text(), QStringLiteral("■ .skm       "));
    EXPECT_EQ(page.list()->item(11)->text(), QStringLiteral("□ .wav       음악파일"));
    expectRowsMatchTheDesktop(page);

    const QRect row0 = page.list()->visualItemRect(page.list()->item(0));
    // A double-click as the view sees one: a press on the row, then the second click.
    QTest::mousePress(page.list()->viewport(), Qt::LeftButton, {}, row0.center());
    // The double-click on row 0 takes .avi back from the desktop.
    QTest::mouseDClick(page.list()->viewport(), Qt::LeftButton, {}, row0.center());
    EXPECT_NE(DesktopFolders::queryDefault("video/x-msvideo"), "zintaro.desktop");
    expectRowsMatchTheDesktop(page);

    page.toggleRow(3);  // .mpg: .mpeg and *.m1v follow
    // Row 4 is .mpeg, unmarked together with .mpg.
    EXPECT_TRUE(page.list()->item(4)->text().startsWith(QStringLiteral("□")));
    expectRowsMatchTheDesktop(page);

    // Select all registers every type, including .wav; clear all then takes every type back.
    page.selectAllButton()->click();
    expectRowsMatchTheDesktop(page);
    EXPECT_EQ(DesktopFolders::queryDefault("audio/x-wav"), "zintaro.desktop");

    page.clearAllButton()->click();
    expectRowsMatchTheDesktop(page);
    EXPECT_NE(DesktopFolders::queryDefault("audio/midi"), "zintaro.desktop");
}

}  // namespace
}  // namespace zt
