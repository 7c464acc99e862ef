// zt-setup: the player's installer, and the tool the build uses to make installer files.
//
//   zt-setup --pack FOLDER --version V --kind full|upgrade --output FILE [--exclude PATTERN]...
//       writes FILE: this program with FOLDER's files behind it (an installer file).
//   <installer file> [--target DIR] [--auto] [--no-launch]
//       shows "진타로(ZINTARO) - InstallShield Wizard" and installs what the file carries.
//       ZINTARO_SETUP_TARGET and ZINTARO_SETUP_AUTO=1 set --target and --auto for runs that
//       start the installer without arguments (the updater, the installer helper).
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

#include "platform/fonts.h"
#include "platform/message_box.h"
#include "setup_payload.h"
#include "setup_wizard.h"

namespace {

int pack(const QCommandLineParser& parser, const QString& self) {
    const QString kind = parser.value(QStringLiteral("kind"));
    const QString version = parser.value(QStringLiteral("version")).trimmed();
    if (version.isEmpty() || (kind != QLatin1String("full") && kind != QLatin1String("upgrade"))) {
        std::fprintf(stderr, "zt-setup: --pack needs --version and --kind full|upgrade\n");
        return 2;
    }
    const auto payload = setup::collectFolder(parser.value(QStringLiteral("pack")), version, kind,
                                              parser.values(QStringLiteral("exclude")));
    if (!payload || payload->files.isEmpty()) {
        std::fprintf(stderr, "zt-setup: nothing to pack in %s\n",
                     qPrintable(parser.value(QStringLiteral("pack"))));
        return 1;
    }
    if (!setup::writeInstaller(self, *payload, parser.value(QStringLiteral("output")))) {
        std::fprintf(stderr, "zt-setup: cannot write %s\n",
                     qPrintable(parser.value(QStringLiteral("output"))));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("zt-setup"));
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("pack"), QStringLiteral("Folder to pack."), QStringLiteral("folder")},
        {QStringLiteral("version"), QStringLiteral("Version it makes up."), QStringLiteral("v")},
        {QStringLiteral("kind"), QStringLiteral("full or upgrade."), QStringLiteral("kind")},
        {QStringLiteral("output"), QStringLiteral("Installer file to write."),
         QStringLiteral("file")},
        {QStringLiteral("exclude"), QStringLiteral("Names left out."), QStringLiteral("pattern")},
        {QStringLiteral("target"), QStringLiteral("Folder to install into."),
         QStringLiteral("dir")},
        {QStringLiteral("auto"), QStringLiteral("Go through the pages unattended.")},
        {QStringLiteral("no-launch"), QStringLiteral("Do not offer to start the player.")},
    });
    parser.process(app);
    const QString self = QStringLiteral("/proc/self/exe");
    if (parser.isSet(QStringLiteral("pack"))) {
        return pack(parser, self);
    }

    platform::installKoreanFontSubstitutes();
    const auto payload = setup::readInstaller(self);
    if (!payload) {
        platform::messageBox(nullptr, QStringLiteral("설치파일이 손상되었습니다."),
                             QStringLiteral("오류"), platform::MessageIcon::Critical);
        return 1;
    }
    setup::SetupOptions options;
    options.target = parser.isSet(QStringLiteral("target"))
                         ? parser.value(QStringLiteral("target"))
                         : qEnvironmentVariable("ZINTARO_SETUP_TARGET");
    options.autoAdvance =
        parser.isSet(QStringLiteral("auto")) || qEnvironmentVariable("ZINTARO_SETUP_AUTO") == "1";
    options.launchPlayer = !parser.isSet(QStringLiteral("no-launch"));
    setup::SetupWizard wizard(*payload, options);
    wizard.show();
    wizard.exec();
    return wizard.installed() ? 0 : 1;
}
