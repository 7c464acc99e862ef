// The main window without its browser panels: messages, start-up end, modes and the order of
// shutdown, on the offscreen platform.
#include "player/core/main_window.h"
#include "player/core/window_modes.h"
#include "player/core/window_settings.h"
#include "player/core/window_title.h"
#include "player/playback/playback_router.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/ini.h"
#include "platform/message_box.h"
#include "platform/timer_table.h"
#include "player/core/private_messages.h"
#include "player/core/title_bar.h"
#include "player/core/window_rules.h"
#include "player/playback/null_playback.h"
#include "player/playback/playlist/playlist_pane.h"
#include "player/playback/video_pane.h"
#include "player/ui/audio_mode_bar.h"

namespace {

// Playback that records what the window asked of it.
class FakePlayback : public zt::NullPlaybackOperations {
  public:
    // Records each opened path and marks media as loaded. It reports success, so the window goes
    // on as if the file had opened.
    bool openMedia(const QString& path) override {
        opened << path;
        loaded = true;
        return true;
    }
    // The stop reason is kept as the enum's integer value, so tests compare it against plain
    // vectors such as {1} or {2}.
    void stopPlayback(zt::StopReason reason) override { stops.push_back(int(reason)); }
    // Tests set `loaded` directly to unlock full screen and transparent mode. With nothing loaded
    // the window leaves display mode at 0, as the check after UM_TOGGLE_FULLSCREEN shows.
    bool isLoaded() const override { return loaded; }
    QStringList opened;
    std::vector<int> stops;
    bool loaded = false;
};

// Pumps the event loop in slices of at most 10 ms until `done` returns true or `ms` milliseconds
// pass. It returns silently on time-out, so each caller asserts the condition again afterwards.
void runUntil(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// Each test gets its own temporary folder as the program root, and every window made by the test
// reads and writes its settings there.
class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // If the temporary folder could not be made, the test stops here instead of writing into
        // an unknown place.
        ASSERT_TRUE(folder.isValid());
        // The ini helpers write to system/system.ini under the root, so the folder must exist
        // before any test stores a saved key.
        QDir(folder.path()).mkpath("system");
    }
    std::filesystem::path root() const { return folder.path().toStdString(); }
    std::filesystem::path ini() const { return root() / "system" / "system.ini"; }
    // An empty file under the test folder (the play list plays only files that exist).
    QString makeFile(const QString& relative) const {
        // The file is created empty and its handle closes on return. Only its existence matters,
        // because the play list skips paths that do not exist.
        const QString path = folder.path() + "/" + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    // Each call replaces `playback` with the new window's FakePlayback. The window owns that
    // object, so the raw pointer stays valid only while this window lives. The callbacks feed the
    // fixture's counters and lists, so a test can see what the window asked of its host.
    std::unique_ptr<zt::MainWindow> makeWindow(const QString& pending = {}) {
        auto w = std::make_unique<zt::MainWindow>(zt::MainWindow::Options{root(), pending, false});
        auto fake = std::make_unique<FakePlayback>();
        playback = fake.get();
        w->setPlayback(std::move(fake));
        w->taluvoRunning = [this] { return taluvo; };
        w->closeTaluvo = [this] { ++taluvoCloses; };
        w->onFinished = [this] { ++finished; };
        w->onLeaving = [this] { ++leaving; };
        w->startRemote = [this](const QString& request) { remote << request; };  // no flows
        return w;
    }
    // Right after initialise the start-up state is 1, as the placement test checks. The wait gives
    // the start-up end up to 3 seconds to reach state 2, and the assertion fails the test if it
    // never does.
    void startUp(zt::MainWindow& w) {
        w.initialise();
        w.show();
        runUntil([&] { return w.startupState() == 2; });
        ASSERT_EQ(w.startupState(), 2);
    }

    QTemporaryDir folder;
    // This pointer is not owned here; it points into the window made last by makeWindow.
    FakePlayback* playback = nullptr;
    QStringList remote;  // "remote:" requests the window handed on
    // This is the answer the window gets when it asks whether taluvo runs. Setting it true makes a
    // close request ask the user first and close taluvo.
    bool taluvo = false;
    int taluvoCloses = 0;
    int finished = 0;
    int leaving = 0;
};

// The offscreen platform reports a small primary screen, so the placement checks are computed from
// its real available area rather than fixed numbers.
QRect available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Corners are saved as 100,100 to 700,500. The expected rectangle is built with the same centring
// and keep-on-screen helpers, so the check holds whatever size the offscreen screen has.
TEST_F(MainWindowTest, PlacementIsRestoredFromTheSavedKeys) {
    platform::writeProfileInt(ini(), "POSITION", "M_SX", 100);
    platform::writeProfileInt(ini(), "POSITION", "M_SY", 100);
    platform::writeProfileInt(ini(), "POSITION", "M_EX", 700);
    platform::writeProfileInt(ini(), "POSITION", "M_EY", 500);
    auto w = makeWindow();
    w->initialise();
    EXPECT_EQ(w->size(), QSize(890, 552));
    // Centred, then kept on the (small, 800 x 600) offscreen screen.
    EXPECT_EQ(w->geometry(),
              zt::keptOnScreen(zt::centred(QSize(890, 552), available()), available()));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("진타로(ZINTARO)"));
    // After initialise alone, before show and the wait, the window stays in start-up state 1 and
    // shows the loading message in the title bar.
    EXPECT_EQ(w->startupState(), 1);
    EXPECT_EQ(w->title().statusText(),
              QStringLiteral("프로그램 로딩중입니다. 잠시만 기다려주세요..."));
}

// All tooltips of the title bar's buttons are collected and both lists are sorted. The check
// therefore ignores the order the buttons were created in, but it does require exactly these nine
// tips.
TEST_F(MainWindowTest, TitleBarButtonsCarryTheirTips) {
    auto w = makeWindow();
    QStringList tips;
    auto* titleBar = w->findChild<zt::TitleBar*>();
    ASSERT_NE(titleBar, nullptr);
    for (auto* button : titleBar->findChildren<QAbstractButton*>()) {
        tips << button->toolTip();
    }
    tips.sort();
    QStringList expected{"진타로(ZINTARO)", "전체화면", "오디오모드", "최소화",  "최대/복귀화면",
                         "진타로 종료",     "진타로홈", "도움말",     "환경설정"};
    expected.sort();
    EXPECT_EQ(tips, expected);
}

TEST_F(MainWindowTest, StartUpEndOpensTheCommandLineFileAndAddsTheTray) {
    // The path has a space, a folder and non-ASCII characters, so the command-line file must pass
    // through the start-up end unchanged.
    const QString film = makeFile("a b/영화.avi");
    auto w = makeWindow(film);
    w->initialise();
    EXPECT_TRUE(playback->opened.isEmpty()) << "nothing opens before the wait is over";
    startUp(*w);
    EXPECT_EQ(playback->opened, QStringList{film});
    // The pending path is cleared once it has been opened, so it is not opened a second time.
    EXPECT_TRUE(w->pendingOpen().isEmpty());
    EXPECT_EQ(w->title().trayTip(), QStringLiteral("진타로(ZINTARO)"));
    // The tray tip is cut at 60 characters plus "...". The prefix "진타로(ZINTARO)-" has 13
    // characters and the suffix adds 70, giving 83, which is cut to 60 characters and "...", 63 in
    // all.
    w->playbackHost().setTitleSuffix(QString(70, 'x'));
    const QString title = QStringLiteral("진타로(ZINTARO)-") + QString(70, 'x');
    EXPECT_EQ(w->title().trayTip(), title.left(60) + "...");
}

TEST_F(MainWindowTest, HandOverAndRemoteMessagesOpenWhatTheyCarry) {
    auto w = makeWindow();
    startUp(*w);
    // Nothing waiting in COMMON/EXE: nothing happens.
    EXPECT_EQ(platform::send(w.get(), zt::UM_OPEN_HANDOVER, 1, 0), 0);
    EXPECT_TRUE(playback->stops.empty());

    const QString film = makeFile("with space 한글.mp4");
    // The path is stored in quotes, and the window opens it without them. It first stops the
    // current playback once, with reason 1, then empties the slot.
    platform::writeProfileString(ini(), "COMMON", "EXE", ("\"" + film + "\"").toStdString());
    EXPECT_EQ(platform::send(w.get(), zt::UM_OPEN_HANDOVER, 1, 0), 1);
    EXPECT_EQ(playback->opened, QStringList{film});
    EXPECT_EQ(playback->stops, std::vector<int>{1});
    // The default "x" tells an emptied key (read as "") apart from a key that is missing.
    EXPECT_EQ(platform::getProfileString(ini(), "COMMON", "EXE", "x"), "") << "slot emptied";

    // The extra value is sent before the play message. The request built from the play message's
    // two parameters then ends with it: "remote:1234,31,42".
    platform::send(w.get(), zt::UM_REMOTE_EXTRA, 42, 0);
    platform::send(w.get(), zt::UM_REMOTE_PLAY, 1234, 31);
    EXPECT_EQ(remote, QStringList{"remote:1234,31,42"});
}

// Entering audio mode shrinks the window to 380 x 61. Esc must restore the exact earlier geometry,
// not just the size.
TEST_F(MainWindowTest, EscLeavesAudioModeAndRestoresTheWindow) {
    auto w = makeWindow();
    startUp(*w);
    const QRect normal = w->geometry();
    platform::send(w.get(), zt::UM_TOGGLE_AUDIO_MODE);
    EXPECT_TRUE(w->audioMode());
    EXPECT_EQ(w->size(), QSize(380, 61));
    w->handleEscape();
    EXPECT_FALSE(w->audioMode());
    EXPECT_EQ(w->geometry(), normal);

    // Full screen needs something loaded; Esc leaves it before anything else.
    platform::send(w.get(), zt::UM_TOGGLE_FULLSCREEN);
    // Nothing is loaded yet, so the full-screen toggle is ignored and display mode stays 0.
    EXPECT_EQ(w->playbackHost().displayMode(), 0);
    playback->loaded = true;
    w->modes().toggleTransparentMode();
    EXPECT_TRUE(w->transparentMode());
    // In transparent mode the main window is faded to almost zero opacity rather than hidden. Esc
    // brings it back to full opacity in its old place.
    EXPECT_LT(w->windowOpacity(), 0.01);
    w->handleEscape();
    EXPECT_FALSE(w->transparentMode());
    EXPECT_GT(w->windowOpacity(), 0.99);
    EXPECT_EQ(w->geometry(), normal);
}

TEST_F(MainWindowTest, FullScreenComesFirstForEscAndBlocksTheOtherModes) {
    auto w = makeWindow();
    startUp(*w);
    const QRect normal = w->geometry();
    playback->loaded = true;
    platform::send(w.get(), zt::UM_TOGGLE_FULLSCREEN);
    // With media loaded, display mode 2 is what the window reports for full screen.
    ASSERT_EQ(w->playbackHost().displayMode(), 2);
    // In full screen the command state does not report audio mode.
    EXPECT_FALSE(w->commandState().audioMode);
    w->modes().toggleTransparentMode();
    EXPECT_FALSE(w->transparentMode()) << "not from full screen";
    w->modes().toggleAudioMode();  // leaves full screen first
    EXPECT_EQ(w->playbackHost().displayMode(), 0);
    EXPECT_TRUE(w->audioMode());
    w->handleEscape();
    EXPECT_FALSE(w->audioMode());
    // Leaving audio mode that was entered from full screen goes back to the normal window, not to
    // full screen.
    EXPECT_EQ(w->geometry(), normal);
    platform::send(w.get(), zt::UM_TOGGLE_FULLSCREEN);
    w->handleEscape();
    EXPECT_EQ(w->playbackHost().displayMode(), 0);
    EXPECT_EQ(w->geometry(), normal);
    // The tray only answers for its own icon id.
    EXPECT_EQ(platform::send(w.get(), zt::UM_TRAY, 7, zt::kTrayLeftDoubleClick), 0);
}

TEST_F(MainWindowTest, CancelOnTheTaluvoQuestionLeavesEverythingUnsaved) {
    taluvo = true;
    auto w = makeWindow();
    startUp(*w);
    // While this recorder is in scope, every message box is answered with Cancel and recorded
    // instead of shown.
    platform::ScopedMessageBoxRecorder boxes(platform::MessageAnswer::Cancel);
    platform::send(w.get(), zt::UM_CLOSE_REQUEST);
    // Exactly one question is asked: the taluvo warning with OK and Cancel.
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text,
              QStringLiteral("타루보(TALUVO)이 현재 실행중입니다. 진타로를 종료하시면 타루보도 "
                             "종료됩니다.\n\n진타로를 종료하시겠습니까?"));
    EXPECT_EQ(boxes.requests()[0].buttons, platform::MessageButtons::OkCancel);
    EXPECT_FALSE(w->closing());
    EXPECT_TRUE(w->isVisible());
    // Nothing of the shutdown was saved (the start itself writes only its file-type flags).
    EXPECT_EQ(platform::getProfileInt(ini(), "POSITION", "M_EX", -1), -1);
    EXPECT_EQ(platform::getProfileInt(ini(), "LPLAYER", "VOL", -1), -1);
    EXPECT_EQ(taluvoCloses, 0);
    EXPECT_TRUE(playback->stops.empty());
    EXPECT_EQ(leaving, 0) << "a player that stays keeps taking requests";
    // The end dialog timer never starts, so the finished callback cannot fire later.
    EXPECT_FALSE(w->timers().isActive(zt::timer::kEndDialog));
}

TEST_F(MainWindowTest, ShutdownSavesInOrderAndEndsWithTimer999) {
    taluvo = true;
    auto w = makeWindow();
    startUp(*w);
    // Three timers run before the close: two with named ids and one with the plain id 105. The
    // checks below cover all three.
    w->timers().start(zt::timer::kPlaybackTick, 1000);
    w->timers().start(105, 1000);
    w->timers().start(zt::timer::kPortalProbe, 5000);
    // The volume starts at 10000, and this change of -2500 should be saved as 7500 under
    // LPLAYER/VOL.
    w->playback().changeVolume(-2500);
    platform::ScopedMessageBoxRecorder boxes(platform::MessageAnswer::Ok);
    const QRect placed = w->geometry();
    // The close request is handled within this send, so every check below sees the finished
    // shutdown except the end dialog's callback.
    platform::send(w.get(), zt::UM_CLOSE_REQUEST);

    EXPECT_TRUE(w->closing());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(taluvoCloses, 2) << "asked once after OK and once more at the end";
    EXPECT_FALSE(w->timers().isActive(zt::timer::kPlaybackTick));
    EXPECT_FALSE(w->timers().isActive(105));
    EXPECT_FALSE(w->timers().isActive(zt::timer::kPortalProbe));
    // Shutdown stops playback exactly once, with reason 2.
    EXPECT_EQ(playback->stops, std::vector<int>{2});
    EXPECT_EQ(w->title().trayTip(), QString()) << "tray icon removed";
    EXPECT_EQ(platform::getProfileInt(ini(), "LPLAYER", "VOL", -1), 7500);
    EXPECT_EQ(platform::getProfileInt(ini(), "POSITION", "M_SX", -1), placed.left());
    // QRect::bottom() is top + height - 1, so the stored M_EY is an exclusive end. For example,
    // top 100 and height 552 give bottom 651 and a saved 652.
    EXPECT_EQ(platform::getProfileInt(ini(), "POSITION", "M_EY", -1), placed.bottom() + 1);
    // No floating window was ever placed, so the default text-window rectangle 0,0,430,250 is
    // written back and EX is 430.
    EXPECT_EQ(platform::getProfileInt(ini(), "T_RECT", "EX", -1), 430);
    // The end dialog timer runs after the shutdown; `finished` only fires once it has, so the test
    // waits for it.
    EXPECT_TRUE(w->timers().isActive(zt::timer::kEndDialog));
    EXPECT_EQ(leaving, 1) << "no more requests once the window is going";
    EXPECT_EQ(finished, 0);
    runUntil([&] { return finished == 1; });
    EXPECT_EQ(finished, 1);

    // A second request changes nothing.
    platform::send(w.get(), zt::UM_CLOSE_REQUEST);
    EXPECT_EQ(taluvoCloses, 2);
}

// A quit message skips the question even though taluvo runs and the recorder would cancel. Taluvo
// is closed once, and the untouched volume 10000 is saved.
TEST_F(MainWindowTest, AQuitFromTheUpdaterShutsDownWithoutAsking) {
    taluvo = true;
    auto w = makeWindow();
    startUp(*w);
    platform::ScopedMessageBoxRecorder boxes(platform::MessageAnswer::Cancel);
    platform::send(w.get(), platform::WM_QUIT);
    EXPECT_TRUE(boxes.requests().empty());
    EXPECT_TRUE(w->closing());
    EXPECT_EQ(taluvoCloses, 1);
    EXPECT_EQ(platform::getProfileInt(ini(), "LPLAYER", "VOL", -1), 10000);
    EXPECT_EQ(leaving, 1);
    runUntil([&] { return finished == 1; });
    EXPECT_EQ(finished, 1);
}

// requestShutdown is called directly. In audio mode the 380 x 61 window is not written as the
// placement, but the volume still is.
TEST_F(MainWindowTest, PlacementIsNotSavedFromAudioMode) {
    auto w = makeWindow();
    startUp(*w);
    w->modes().toggleAudioMode();
    w->requestShutdown();
    EXPECT_EQ(platform::getProfileInt(ini(), "POSITION", "M_EX", -1), -1);
    EXPECT_EQ(platform::getProfileInt(ini(), "LPLAYER", "VOL", -1), 10000);
}

// Only a key press is sent, no release, and it is delivered synchronously to `target`.
void pressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
}

// Right-clicks `target` and returns the title of the first entry of the menu that opened ("" when
// none did); the menu is closed again.
QString rightClickMenu(QWidget* target) {
    QString first;
    // A zero-delay timer can only fire while an event loop runs. Inside sendEvent that is the loop
    // of a menu the handler opens and waits on, so the timer finds that popup, reads its first
    // entry and closes it, which lets sendEvent return.
    QTimer::singleShot(0, [&first] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            if (!menu->actions().isEmpty()) {
                first = menu->actions().first()->text();
            }
            menu->close();
        }
    });
    // The event carries the widget's centre both in local coordinates and mapped to global ones,
    // where the menu appears.
    const QPoint at = target->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    return first;
}

TEST_F(MainWindowTest, TheFloatingWindowTakesThePlayersKeysAndMenuInTransparentMode) {
    auto w = makeWindow();
    startUp(*w);
    const QRect normal = w->geometry();
    playback->loaded = true;
    w->modes().toggleTransparentMode();
    QWidget* floating = w->floatingWindow();
    ASSERT_TRUE(floating->isVisible());
    ASSERT_EQ(w->videoPane()->window(), floating);
    // The floating window is made the active one so that key handling runs with it in front, as in
    // transparent mode.
    QApplication::setActiveWindow(floating);
    ASSERT_TRUE(floating->isActiveWindow());

    // Down pressed on the picture inside the floating window still reaches the player and lowers
    // the volume from 10000 to 9500.
    pressKey(w->videoPane(), Qt::Key_Down);
    EXPECT_EQ(w->playback().volume(), 9500);
    EXPECT_FALSE(rightClickMenu(w->videoPane()).isEmpty()) << "the player's menu";
    QApplication::setActiveWindow(floating);  // back from the menu
    // Esc on the floating window leaves transparent mode, hides the floating window and gives the
    // picture back to the main window.
    pressKey(w->videoPane(), Qt::Key_Escape);
    EXPECT_FALSE(w->transparentMode());
    EXPECT_FALSE(floating->isVisible());
    EXPECT_EQ(w->geometry(), normal);
    EXPECT_EQ(w->videoPane()->window(), w.get());
}

// The play list's keys stay with it while it has the focus, though the menus carry the same
// keys: Ctrl+O there opens a list file, elsewhere media files; Ctrl+A there selects every entry.
TEST_F(MainWindowTest, ThePlayListKeepsItsOwnKeysWhileItHasTheFocus) {
    auto w = makeWindow();
    startUp(*w);
    QStringList asked;  // the titles of the dialogs the keys opened
    // The dialog hooks only record their titles and return empty results, so no real file dialog
    // opens and nothing is added.
    zt::PlaylistDialogs dialogs;
    dialogs.openFiles = [&](QWidget*, const QString& title, const QString&, const QStringList&) {
        asked << title;
        return QStringList();
    };
    dialogs.openFile = [&](QWidget*, const QString& title, const QString&, const QStringList&) {
        asked << title;
        return QString();
    };
    w->playList()->setDialogs(dialogs);
    // Two entries make the Ctrl+A check meaningful: both must end up selected.
    w->playList()->addPath(makeFile("a.mp3"), true);
    w->playList()->addPath(makeFile("b.mp3"), true);
    QApplication::setActiveWindow(w.get());
    QWidget* list = w->playList()->listWidget();

    // The same shortcut gives two dialogs: the list-file dialog when pressed on the list, and the
    // media-file dialog when pressed on the picture.
    pressKey(list, Qt::Key_O, Qt::ControlModifier);
    pressKey(w->videoPane(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(asked, (QStringList{"목록파일열기", "미디어파일열기"}));
    // Ctrl+A on the list selects every entry and opens no dialog, so `asked` stays at two titles.
    pressKey(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w->playList()->listWidget()->selectedItems().size(), 2);
    EXPECT_EQ(asked.size(), 2) << "no add-files dialog";
}

// "항상 위에" and "재생 시 항상 위에" exclude each other; the second keeps the window on top only
// while something plays.
TEST_F(MainWindowTest, OnTopAlwaysOrWhilePlaying) {
    auto w = makeWindow();
    startUp(*w);
    zt::WindowModes& modes = w->modes();
    // Each row runs one step, then expects the two command flags and whether the window's
    // stay-on-top hint is set. For example, choosing "while playing" clears "always" and drops the
    // hint until playback starts; stopping while "always" is set keeps the hint.
    const struct {
        const char* what;
        std::function<void()> step;
        bool always, whilePlaying, onTop;
    } steps[] = {
        {"always", [&] { modes.toggleAlwaysOnTop(); }, true, false, true},
        {"while playing", [&] { modes.toggleOnTopWhilePlaying(); }, false, true, false},
        {"plays", [&] { modes.setPlaying(true); }, false, true, true},
        {"always again", [&] { modes.toggleAlwaysOnTop(); }, true, false, true},
        {"stops", [&] { modes.setPlaying(false); }, true, false, true},
        {"neither", [&] { modes.toggleAlwaysOnTop(); }, false, false, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.step();
        EXPECT_EQ(w->commandState().alwaysOnTop, s.always);
        EXPECT_EQ(w->commandState().onTopWhilePlaying, s.whilePlaying);
        EXPECT_EQ(bool(w->windowFlags() & Qt::WindowStaysOnTopHint), s.onTop);
        // Changing window flags hides a widget in Qt, so every step must show the window again.
        EXPECT_TRUE(w->isVisible()) << "a changed flag hides the window until it is shown again";
    }
}

// In transparent mode a native-size request resizes the floating window to the picture, 320 x 180,
// while the hidden main window keeps its size.
TEST_F(MainWindowTest, NativeSizeInTransparentModeSizesTheFloatingWindow) {
    auto w = makeWindow();
    startUp(*w);
    const QRect normal = w->geometry();
    playback->loaded = true;
    w->modes().toggleTransparentMode();
    const QSize hidden = w->size();
    w->playbackHost().resizePictureArea(320, 180);  // what '1' asks for a 320 x 180 picture
    QWidget* floating = w->floatingWindow();
    // Activating the layout applies it now, so the picture's geometry is current before it is
    // checked.
    floating->layout()->activate();
    EXPECT_EQ(floating->size(), QSize(320, 180));
    EXPECT_EQ(w->videoPane()->geometry(), QRect(0, 0, 320, 180)) << "the picture fills it";
    EXPECT_EQ(w->size(), hidden) << "the main window stays out of sight";
    w->handleEscape();
    EXPECT_EQ(w->geometry(), normal);
}

// The floating window is all that is seen of the player in transparent mode: a T_RECT saved on
// a larger screen, or edited by hand, still opens it where it can be seen.
TEST_F(MainWindowTest, TheFloatingWindowOpensOnTheScreenWhateverTRectSays) {
    const QRect area = available();
    struct Case {
        const char* what;
        QRect saved;  // T_RECT
    };
    const Case cases[] = {
        {"right of and below the screen",
         QRect(area.right() + 1400, area.bottom() + 500, 430, 250)},
        {"left of and above the screen", QRect(-5000, -3000, 430, 250)},
        {"larger than the screen", QRect(10, 10, area.width() * 3, area.height() * 2)},
        {"on the screen", QRect(area.left() + 20, area.top() + 30, 300, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::writeProfileInt(ini(), "T_RECT", "SX", c.saved.left());
        platform::writeProfileInt(ini(), "T_RECT", "SY", c.saved.top());
        // EX and EY are stored as left + width and top + height, so a 430 x 250 rectangle reads
        // back with the same size.
        platform::writeProfileInt(ini(), "T_RECT", "EX", c.saved.left() + c.saved.width());
        platform::writeProfileInt(ini(), "T_RECT", "EY", c.saved.top() + c.saved.height());
        auto w = makeWindow();
        startUp(*w);
        playback->loaded = true;
        w->modes().toggleTransparentMode();
        ASSERT_TRUE(w->transparentMode());
        const QRect floating = w->floatingWindow()->geometry();
        // Every saved rectangle must end up wholly inside the available area. Only one that
        // already lies inside is kept exactly.
        EXPECT_TRUE(area.contains(floating)) << floating.x() << "," << floating.y() << " "
                                             << floating.width() << " x " << floating.height();
        if (area.contains(c.saved)) {
            EXPECT_EQ(floating, c.saved) << "a rectangle on the screen is kept as it is";
        }
        // Esc leaves transparent mode; the window is then destroyed and a new one is made for the
        // next saved rectangle.
        w->handleEscape();
    }
}

TEST_F(MainWindowTest, NativeSizeKeepsTheWindowInsideTheScreen) {
    auto w = makeWindow();
    startUp(*w);
    // With the play list shown beside the picture, the window is wider than the picture alone.
    w->placement().setPlaylistShown(true);
    const QRect area = available();
    // A picture as wide as the screen: with the play list beside it the window would not fit.
    w->playbackHost().resizePictureArea(area.width(), area.height() / 2);
    EXPECT_TRUE(area.contains(w->geometry()))
        << w->geometry().width() << " x " << w->geometry().height();
    // The width is clamped to the screen width, and the play list stays visible instead of being
    // dropped to make room.
    EXPECT_EQ(w->width(), area.width());
    EXPECT_TRUE(w->playList()->isVisible());
}

// Whatever order the modes are switched in, the picture is where the mode puts it, and leaving
// every mode gives back the normal window with its picture, as it was.
TEST_F(MainWindowTest, ModesSwitchedInAnyOrderLeaveNothingBehind) {
    enum Mode { Audio, Transparent, FullScreen };
    // One window is used for every order, so anything left over from one order would show up in
    // the checks of the next.
    const std::vector<std::vector<Mode>> orders = {
        {Audio, Transparent}, {Transparent, Audio},        {Transparent, FullScreen},
        {FullScreen, Audio},  {Audio, Transparent, Audio}, {Transparent, Audio, Transparent}};
    auto w = makeWindow();
    startUp(*w);
    playback->loaded = true;
    const QRect normal = w->geometry();
    for (const auto& order : orders) {
        for (Mode mode : order) {
            switch (mode) {
                case Audio:
                    w->modes().toggleAudioMode();
                    break;
                case Transparent:
                    w->modes().toggleTransparentMode();
                    break;
                case FullScreen:
                    w->modes().toggleFullScreen();
                    break;
            }
        }
        QWidget* floating = w->floatingWindow();
        // Only the final state is checked. Transparent mode excludes audio mode and holds the
        // picture in the floating window, while audio mode shows the 380 x 61 bar without the
        // picture.
        if (w->transparentMode()) {
            EXPECT_FALSE(w->audioMode());
            EXPECT_EQ(w->videoPane()->window(), floating);
            EXPECT_TRUE(w->videoPane()->isVisible());
            EXPECT_FALSE(w->audioBar()->isVisible());
        } else if (w->audioMode()) {
            EXPECT_EQ(w->size(), QSize(380, 61));
            EXPECT_TRUE(w->audioBar()->isVisible());
            EXPECT_FALSE(w->videoPane()->isVisible());
            EXPECT_FALSE(floating->isVisible());
        }
        // Three presses, one per kind of mode, unwind any stack of modes. The checks after them
        // show that surplus presses leave the normal window as it was.
        for (int i = 0; i < 3; ++i) {
            w->handleEscape();
        }
        EXPECT_FALSE(w->audioMode() || w->transparentMode() ||
                     w->playbackHost().displayMode() != 0);
        EXPECT_EQ(w->geometry(), normal);
        // The picture must be parented to the main window again, not left inside the floating one.
        EXPECT_EQ(w->videoPane()->parentWidget(), w.get());
        EXPECT_TRUE(w->videoPane()->isVisible());
        EXPECT_FALSE(w->audioBar()->isVisible());
        EXPECT_FALSE(floating->isVisible());
        EXPECT_GT(w->windowOpacity(), 0.99);
    }
}

TEST_F(MainWindowTest, TheRepeatButtonShowsListRepeatFromTheFirstPaint) {
    // Both a stored 1 and a stored 0 are tried, each with a fresh window, so neither the pane's
    // default state nor the default setting can pass the check alone.
    for (const int repeat : {1, 0}) {
        platform::writeProfileInt(ini(), "COMMON", "LISTREPEAT", repeat);
        auto w = makeWindow();
        startUp(*w);
        w->placement().setPlaylistShown(true);
        // The repeat button is checked exactly when the stored LISTREPEAT is nonzero, and already
        // when the play list is first shown.
        EXPECT_EQ(w->playList()->button(zt::PlaylistPane::RepeatButton)->isChecked(), repeat != 0);
        EXPECT_EQ(w->settings().player.listRepeat, repeat);
    }
}

TEST_F(MainWindowTest, BringingToFrontRaisesTheOpenBoxAboveTheWindow) {
    auto w = makeWindow();
    startUp(*w);
    // A window-modal dialog owned by the main window stands in for an open message box.
    QWidget box(w.get(), Qt::Dialog);
    box.setWindowModality(Qt::WindowModal);
    box.show();
    QApplication::setActiveWindow(w.get());
    w->bringToFront();
    // Activation is asynchronous, so the test waits up to one second for the box, not the main
    // window, to become active.
    runUntil([&] { return box.isActiveWindow(); }, 1000);
    EXPECT_TRUE(box.isActiveWindow());
}

}  // namespace

// The application lives in main: the web engine's clean-up must run before exit handlers.
int main(int argc, char** argv) {
    // Qt requires this attribute to be set before the application object is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Tests run while `app` is alive, so every widget they make has an application and the
    // offscreen platform.
    return RUN_ALL_TESTS();
}
