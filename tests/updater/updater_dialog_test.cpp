// The updater's dialog with the real update page in its browser, the controls library's label
// and button, and real HTTP: the demo portal for the whole update, a scripted server for the
// answers the portal does not give.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../tools/portal_process.h"
#include "controls/morvagdi_loader.h"
#include "platform/message_box.h"
#include "scripted_http_server.h"
#include "updater/http_download.h"
#include "updater/updater_dialog.h"

using zt::update::UpdaterDialog;
using zttest::ScriptedHttpServer;

namespace {

// The label text that means the update page has loaded and the dialog awaits the user. waitReady
// compares against it exactly.
const QString kReady = QStringLiteral("오른쪽에 업데이트 버튼을 선택하세요.");

// qWait processes events while it waits, so sockets, timers and the page keep running. The
// condition is checked before the deadline on each pass, and false is returned only on timeout.
bool waitFor(const std::function<bool()>& condition, int ms = 30000) {
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QTest::qWait(20);
    }
    return true;
}

// A program folder whose server.ini names `host`.
struct ProgramFolder {
    // SETPOS=1 with SITE1 set to `host` makes that host both the active portal and an allowed
    // installer host. `extra` follows a newline, so it can add whole sections.
    explicit ProgramFolder(const QString& host, const QByteArray& extra = {}) {
        QDir(dir.path()).mkpath(QStringLiteral("system"));
        QFile ini(dir.filePath(QStringLiteral("system/server.ini")));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[SITE]\nSETPOS=1\nSITE1=" + host.toUtf8() + "\n" + extra);
    }
    std::filesystem::path path() const { return dir.path().toStdString(); }
    QTemporaryDir dir;
};

// What the dialog did to the outside world.
struct Outside {
    // started lists every path the dialog asked to run. startedBytes holds that file's content as
    // it was when the start was requested.
    QStringList started;
    QByteArray startedBytes;
    bool windowShown = false;
    int quits = 0;
    QTemporaryDir downloads;

    // The lambdas capture this, so the Outside must outlive any dialog holding these hooks.
    // startInstaller always reports success. installerWindowShown reports whatever the test last
    // set.
    zt::update::UpdaterHooks hooks() {
        zt::update::UpdaterHooks h;
        h.startInstaller = [this](const QString& path) {
            started << path;
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) {
                startedBytes = file.readAll();
            }
            return true;
        };
        h.installerWindowShown = [this] { return windowShown; };
        h.quitPlayer = [this] { ++quits; };
        h.downloadFolder = downloads.path();
        return h;
    }
};

class UpdaterDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // An ASSERT failure in SetUp skips the test body, so no test runs without the controls
        // library.
        ASSERT_TRUE(controls.load(ZT_DIST_DIR)) << "libMorvaGDI.so in " << ZT_DIST_DIR;
    }
    // Shows the dialog and waits for the page and the ready state.
    void waitReady(UpdaterDialog& dialog) {
        // The window must be exposed before its page can load. The wait for kReady then covers
        // loading the update page over HTTP.
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        ASSERT_TRUE(waitFor([&] { return dialog.statusText() == kReady; }))
            << dialog.statusText().toStdString();
        EXPECT_TRUE(dialog.updateButtonShown());
    }
    morvagdi::Library controls;
};

}  // namespace

TEST_F(UpdaterDialogTest, DownloadsTheInstallerAndQuitsThePlayerWhenItsWindowIsUp) {
    QTemporaryDir installers;
    // 300 KiB of 'z' behind a shell line. The exact bytes are compared after the download to prove
    // the file arrived whole.
    QByteArray installer(300 * 1024, 'z');
    installer.prepend("#!/bin/sh\n");
    {
        QFile file(installers.filePath(QStringLiteral("ZintaroUpgrade")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(installer);
    }
    // The demo portal serves installers from that folder and reports 1.0.7 as the latest, which is
    // newer than the 1.0.6 the dialog is given.
    zttest::PortalProcess portal({QStringLiteral("--installers"), installers.path(),
                                  QStringLiteral("--latest-version"), QStringLiteral("1.0.7")});
    // Port 0 means the portal process did not start. Its output is printed to show why.
    ASSERT_NE(portal.port(), 0) << portal.output().toStdString();
    ProgramFolder folder(QStringLiteral("127.0.0.1:%1").arg(portal.port()));
    Outside outside;
    UpdaterDialog dialog(folder.path(), QStringLiteral("1.0.6"), &controls.api(), outside.hooks());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("진타로(ZINTARO) 업데이트"));
    waitReady(dialog);

    QStringList seen;  // every status the label shows
    // A short-lived status such as the final progress text could be missed by the later waits, so
    // a 5 ms timer records each change of the label.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (seen.isEmpty() || seen.last() != dialog.statusText()) {
            seen << dialog.statusText();
        }
    });
    watch.start(5);
    // "업데이트" is the default button: Enter presses it.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Return);
    // The button hides at once on the press, before any network answer.
    EXPECT_FALSE(dialog.updateButtonShown());
    ASSERT_TRUE(waitFor([&] { return !outside.started.isEmpty(); }));
    EXPECT_EQ(
        outside.started,
        QStringList{QDir(outside.downloads.path()).filePath(QStringLiteral("ZintaroUpgrade"))});
    EXPECT_EQ(outside.startedBytes, installer);
    // The portal's log shows the version list was requested with the version the dialog was
    // constructed with.
    EXPECT_TRUE(portal.output().contains("/gxml/template/g_s_lastversion2.xml?ver=1.0.6"));

    // Until the installer's window is up the dialog waits, saying the installer runs.
    ASSERT_TRUE(waitFor([&] {
        return dialog.statusText() == QStringLiteral("파일수신완료 - 설치파일 실행중...");
    }));
    // Until the installer's window is reported, the player is not quit and the dialog stays open.
    // Setting the flag releases both within five seconds.
    EXPECT_EQ(outside.quits, 0);
    EXPECT_TRUE(dialog.isVisible());
    outside.windowShown = true;
    ASSERT_TRUE(waitFor([&] { return !dialog.isVisible(); }, 5000));
    EXPECT_EQ(outside.quits, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(seen.contains(QStringLiteral("파일수신중 100 / 100%")))
        << seen.join('|').toStdString();
}

TEST_F(UpdaterDialogTest, AnswersThatDoNotLeadToADownload) {
    ScriptedHttpServer server;
    // The scripted server stands in for the portal. Each case rescripts only the version list
    // under the same key.
    server.script("/Update/update.asp", {ScriptedHttpServer::Kind::File, "<html>update</html>"});
    ProgramFolder folder(server.host());
    struct Case {
        const char* list;  // the version list the portal answers
        const char* text;  // the message the user sees
        const char* title;
    };
    // The row's installer URL names evil.test, which is not among server.ini's sites. The dialog
    // must refuse it and name that host in its message.
    const QByteArray foreign =
        "<brivo><brivo_update><v>1.0.7</v><u>http://evil.test/x/Setup</u>"
        "<f>Setup</f><s>1</s></brivo_update></brivo>";
    const Case cases[] = {
        {"<brivo></brivo>", "업데이트할 사항이 없습니다.", "알림"},
        {foreign.constData(), "허용되지 않은 서버의 설치파일입니다.\n\n(서버: evil.test)", "에러"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        server.script("/gxml/template/g_s_lastversion2.xml?ver=1.0.6",
                      {ScriptedHttpServer::Kind::File, c.list});
        Outside outside;
        UpdaterDialog dialog(folder.path(), QStringLiteral("1.0.6"), &controls.api(),
                             outside.hooks());
        waitReady(dialog);
        // Created after waitReady, so only the boxes raised by pressUpdate are counted. The size
        // is checked right after pressUpdate, so the refusal happens before pressUpdate returns.
        platform::ScopedMessageBoxRecorder boxes(platform::MessageAnswer::Ok);
        dialog.pressUpdate();
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(boxes.requests()[0].title, QString::fromUtf8(c.title));
        EXPECT_TRUE(dialog.updateButtonShown()) << "the user may try again";
        EXPECT_EQ(dialog.download(), nullptr);
        EXPECT_TRUE(outside.started.isEmpty());
    }
    // No request for the refused installer's path may reach the scripted server.
    for (const auto& request : server.requests()) {
        EXPECT_FALSE(request.path.contains("/x/Setup"));
    }
}

TEST_F(UpdaterDialogTest, WithoutAnyVersionTheUserIsToldToUpdateFromThePlayer) {
    ScriptedHttpServer server;
    server.script("/Update/update.asp", {ScriptedHttpServer::Kind::File, "<html>update</html>"});
    ProgramFolder folder(server.host());
    Outside outside;
    // An empty version must be caught before any request for the version list.
    UpdaterDialog dialog(folder.path(), QString(), &controls.api(), outside.hooks());
    waitReady(dialog);
    platform::ScopedMessageBoxRecorder boxes(platform::MessageAnswer::Ok);
    dialog.pressUpdate();
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_TRUE(boxes.requests()[0].text.startsWith(
        QStringLiteral("진타로를 이용하여 업데이트를 히여주십시요.")));
    EXPECT_EQ(boxes.requests()[0].title, QStringLiteral("에러"));
    EXPECT_TRUE(dialog.updateButtonShown());
    for (const auto& request : server.requests()) {
        EXPECT_FALSE(request.path.contains("g_s_lastversion2")) << "no list without a version";
    }
}

TEST_F(UpdaterDialogTest, ClosingDuringAStalledDownloadEndsAtOnce) {
    ScriptedHttpServer server;
    server.script("/Update/update.asp", {ScriptedHttpServer::Kind::File, "<html>update</html>"});
    // The row points at /stall on the same scripted server. Its host matches SITE1 and passes the
    // portal check, so a download really starts.
    server.script("/gxml/template/g_s_lastversion2.xml?ver=1.0.6",
                  {ScriptedHttpServer::Kind::File,
                   "<brivo><brivo_update><v>1.0.7</v><u>" + server.url("/stall").toUtf8() +
                       "</u><f>Stalled</f><s>9</s></brivo_update></brivo>"});
    // Stall sends headers announcing 500000 bytes, then nothing, so the download neither finishes
    // nor fails on its own.
    server.script("/stall", {ScriptedHttpServer::Kind::Stall, QByteArray(500000, 'x')});
    ProgramFolder folder(server.host());
    Outside outside;
    UpdaterDialog dialog(folder.path(), QStringLiteral("1.0.6"), &controls.api(), outside.hooks());
    waitReady(dialog);
    dialog.pressUpdate();
    ASSERT_NE(dialog.download(), nullptr);
    // Waits until the server holds the stalled connection, so the close is tested mid-transfer.
    ASSERT_TRUE(waitFor([&] { return server.openConnections() > 0; }, 5000));
    const QString partial = dialog.download()->localPath();
    QTest::qWait(300);
    QElapsedTimer clock;
    clock.start();
    // Closing must return in under a second. It must also remove the partial file recorded above
    // and start nothing.
    dialog.reject();
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(QFile::exists(partial));
    EXPECT_TRUE(outside.started.isEmpty());
}

int main(int argc, char** argv) {
    // Qt requires this attribute to be set before the QApplication is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
