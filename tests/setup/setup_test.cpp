// The installer: the program folder it carries, installing it (files, settings kept, the
// machine hive, the `zintaro:` scheme in the desktop's own database) and its window going
// through its pages by itself. XDG folders and the hive are the test's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "installation.h"
#include "platform/registry.h"
#include "scheme_registration.h"
#include "setup_payload.h"
#include "setup_wizard.h"

namespace {

// Creates any missing parent folders first. A failed open ends only this helper through ASSERT,
// while the calling test goes on and fails later. `executable` adds the owner's execute bit to the
// existing permissions.
void writeFile(const QString& path, const QByteArray& bytes, bool executable = false) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    if (executable) {
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    }
}

// A missing or unreadable file reads as empty, so the comparison fails instead of the test
// crashing.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A small program folder: a program, a library, a skin bitmap, settings and a demo.
setup::Payload samplePayload(const QTemporaryDir& source, const QString& kind = "full") {
    // The "*demo*" exclusion drops caption_demo, so the payload holds the five other files.
    writeFile(source.filePath("zintaro"), "#!/bin/sh\necho player\n", true);
    writeFile(source.filePath("MorvaFinder"), "#!/bin/sh\n", true);
    writeFile(source.filePath("libMorvaGDI.so"), QByteArray(5000, 'L'));
    writeFile(source.filePath("vdk_image/m_close_up.bmp"), "BM....");
    writeFile(source.filePath("system/server.ini"), "[SITE]\nSITE1=new.example\n");
    writeFile(source.filePath("caption_demo"), "demo", true);
    return setup::collectFolder(source.path(), "1.0.7", kind, {"*demo*"}).value();
}

// Reads a value under the install key of the machine hive, which main() points into a temporary
// folder.
std::optional<std::string> installed(const char* name) {
    return platform::readRegistryString(platform::RegistryHive::LocalMachine, setup::kInstallKey,
                                        name);
}

}  // namespace

// The file list comes back in byte order, uppercase first, without the excluded demo.
TEST(SetupPayload, TheInstallerFileCarriesTheFolder) {
    QTemporaryDir source;
    QTemporaryDir out;
    const setup::Payload payload = samplePayload(source);
    QStringList paths;
    for (const auto& file : payload.files) {
        paths << file.path;
    }
    EXPECT_EQ(paths, (QStringList{"MorvaFinder", "libMorvaGDI.so", "system/server.ini",
                                  "vdk_image/m_close_up.bmp", "zintaro"}));

    // The installer is the program's bytes with the payload appended. readInstaller() must give
    // back every file's path, data and executable flag, and a file with nothing appended gives
    // nothing (checked further down).
    const QString installer = out.filePath("ZintaroSetup");
    writeFile(out.filePath("program"),
              "\x7f"
              "ELF pretend program");
    ASSERT_TRUE(setup::writeInstaller(out.filePath("program"), payload, installer));
    EXPECT_TRUE(QFileInfo(installer).isExecutable());
    EXPECT_TRUE(
        readFile(installer).startsWith("\x7f"
                                       "ELF pretend program"));
    const auto back = setup::readInstaller(installer);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->version, "1.0.7");
    EXPECT_EQ(back->kind, "full");
    ASSERT_EQ(back->files.size(), payload.files.size());
    for (qsizetype i = 0; i < back->files.size(); ++i) {
        EXPECT_EQ(back->files[i].path, payload.files[i].path);
        EXPECT_EQ(back->files[i].data, payload.files[i].data);
        EXPECT_EQ(back->files[i].executable, payload.files[i].executable);
    }
    // The upgrade leaves the settings folder out.
    const auto upgrade =
        setup::collectFolder(source.path(), "1.0.7", "upgrade", {"*demo*", "system"});
    ASSERT_TRUE(upgrade);
    for (const auto& file : upgrade->files) {
        EXPECT_FALSE(file.path.startsWith("system")) << file.path.toStdString();
    }
    EXPECT_EQ(upgrade->files.size(), payload.files.size() - 1);

    // The plain program carries nothing.
    EXPECT_FALSE(setup::readInstaller(out.filePath("program")));
}

TEST(SetupPayload, APayloadThatWouldWriteOutsideTheFolderIsRefused) {
    // These cases are a parent step, an absolute path, a parent step in the middle, an empty
    // segment, a dot segment and an empty path. Encoding such a payload still succeeds, but
    // decoding must reject it.
    for (const char* path : {"../outside", "/etc/x", "a/../../b", "a//b", "./a", ""}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(setup::isSafeRelativePath(QString::fromLatin1(path)));
        setup::Payload payload{"1.0.7", "full", {{QString::fromLatin1(path), false, "x"}}};
        EXPECT_FALSE(setup::decodePayload(setup::encodePayload(payload)));
    }
    EXPECT_FALSE(setup::decodePayload("not compressed at all"));
    // A header claiming 2 GiB for a few bytes: refused before anything is allocated.
    QByteArray claim = qCompress(QByteArray("tiny"));
    claim[0] = char(0x7F);
    EXPECT_FALSE(setup::decodePayload(claim));
    EXPECT_TRUE(setup::isSafeRelativePath("system/server.ini"));
}

// The installer overwrites the old program and keeps the existing settings file. It reports
// progress once per file, 1 to 5 for the five files, and leaves no *.zt-new temporaries behind.
// libMorvaGDI.so stays non-executable because its source file was not executable.
TEST(Installation, InstallsFilesKeepsSettingsAndRecordsTheInstall) {
    QTemporaryDir source;
    QTemporaryDir target;
    const setup::Payload payload = samplePayload(source);
    // An earlier installation with the user's own settings and an old program.
    writeFile(target.filePath("system/server.ini"), "[SITE]\nSITE1=users.example\n");
    writeFile(target.filePath("zintaro"), "old player", true);
    const setup::Installation installation(payload, target.path());
    QString error;
    QString warning;
    std::vector<int> progress;
    ASSERT_TRUE(installation.run([&](int done, int) { progress.push_back(done); }, error, &warning))
        << error.toStdString();
    EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(readFile(target.filePath("zintaro")), "#!/bin/sh\necho player\n");
    EXPECT_TRUE(QFileInfo(target.filePath("zintaro")).isExecutable());
    EXPECT_FALSE(QFileInfo(target.filePath("libMorvaGDI.so")).isExecutable());
    EXPECT_EQ(readFile(target.filePath("system/server.ini")), "[SITE]\nSITE1=users.example\n");
    EXPECT_FALSE(QFile::exists(target.filePath("caption_demo")));
    EXPECT_TRUE(QDir(target.path()).entryList({"*.zt-new"}, QDir::Files).isEmpty());
    EXPECT_EQ(installed("Ver"), "1.0.7");
    EXPECT_EQ(installed("Path"), (target.path() + "/zintaro").toStdString());

    // The desktop now sends zintaro: URLs to the installed helper.
    const QString entry =
        qEnvironmentVariable("XDG_DATA_HOME") + "/applications/" + setup::kSchemeDesktopFile;
    EXPECT_TRUE(
        readFile(entry).contains(("Exec=\"" + target.path() + "/MorvaFinder\" %u").toUtf8()));
    QProcess query;
    query.start("xdg-mime", {"query", "default", setup::kSchemeMimeType});
    ASSERT_TRUE(query.waitForFinished(20000));
    EXPECT_EQ(query.readAllStandardOutput().trimmed(), QByteArray(setup::kSchemeDesktopFile));
    QProcess validate;
    validate.start("desktop-file-validate", {entry});
    ASSERT_TRUE(validate.waitForFinished(20000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
}

// Whatever lies beside a file being installed (a link someone placed in the folder, the
// half-written file of a second installer at work in the same folder) is neither written
// through nor taken for the file.
TEST(Installation, WritesNothingThroughWhatLiesBesideItsFiles) {
    // Two traps are planted: a symbolic link named like the program's temporary file, pointing
    // outside the folder, and a foreign half-written temporary for the library.
    QTemporaryDir source;
    QTemporaryDir target;
    QTemporaryDir elsewhere;
    const setup::Payload payload = samplePayload(source);
    const QString outside = elsewhere.filePath("precious");
    writeFile(outside, "outside the folder");
    ASSERT_TRUE(QFile::link(outside, target.filePath("zintaro.zt-new")));
    writeFile(target.filePath("libMorvaGDI.so.zt-new"), "another installer's half");

    const setup::Installation installation(payload, target.path());
    QString error;
    ASSERT_TRUE(installation.run({}, error)) << error.toStdString();
    EXPECT_EQ(readFile(outside), "outside the folder");
    EXPECT_EQ(readFile(target.filePath("zintaro")), "#!/bin/sh\necho player\n");
    EXPECT_FALSE(QFileInfo(target.filePath("zintaro")).isSymLink());
    EXPECT_EQ(readFile(target.filePath("libMorvaGDI.so")), QByteArray(5000, 'L'));
    EXPECT_EQ(readFile(target.filePath("libMorvaGDI.so.zt-new")), "another installer's half");
    // Its own temporary files are all gone.
    EXPECT_EQ(QDir(target.path()).entryList({"*.zt-new"}, QDir::Files | QDir::System).size(), 2);
}

// A space and non-ASCII text stay inside the quotes. A double quote and '$' get a backslash, and
// that backslash is doubled again by the entry's own string escaping. '%' is doubled so it is not
// read as a field code like %u.
TEST(Installation, ExecQuotingOfUnusualFolders) {
    EXPECT_TRUE(setup::schemeDesktopEntry("/home/kim/진타로 폴더/MorvaFinder")
                    .contains("Exec=\"/home/kim/진타로 폴더/MorvaFinder\" %u\n"));
    EXPECT_TRUE(setup::schemeDesktopEntry("/opt/a\"b$c%d/MorvaFinder")
                    .contains("Exec=\"/opt/a\\\\\"b\\\\$c%%d/MorvaFinder\" %u\n"));
}

// With autoAdvance the wizard steps through its pages every 50 ms by itself, and launchPlayer is
// off, so nothing is started afterwards. The target folder does not exist beforehand, so the
// install has to create it. The loop polls for up to 20 s until the window hides.
TEST(SetupWizard, GoesThroughItsPagesAndInstalls) {
    QTemporaryDir source;
    QTemporaryDir target;
    const setup::Payload payload = samplePayload(source);
    setup::SetupOptions options;
    options.target = target.filePath("program");
    options.autoAdvance = true;
    options.launchPlayer = false;
    options.autoStepMs = 50;
    setup::SetupWizard wizard(payload, options);
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("진타로(ZINTARO) - InstallShield Wizard"));
    wizard.show();
    QDeadlineTimer deadline(20000);
    while (wizard.isVisible() && !deadline.hasExpired()) {
        QTest::qWait(20);
    }
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_TRUE(wizard.installed()) << wizard.error().toStdString();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_TRUE(QFile::exists(target.filePath("program/zintaro")));
    EXPECT_EQ(installed("Path"), (target.filePath("program") + "/zintaro").toStdString());
}

// The XDG folders and the registry folder are redirected before QApplication and before any test
// runs. The desktop database and the machine hive written by the tests then stay inside the
// temporary home. QApplication is needed for the wizard's widgets.
int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
    QDir().mkpath(home.filePath("data"));
    QDir().mkpath(home.filePath("config"));
    platform::setRegistryFolder(home.filePath("hive").toStdString());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
