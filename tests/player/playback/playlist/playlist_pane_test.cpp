// The pane driven as the main window and the user drive it, with recorded playback, dialogs and
// message boxes; once with the skinned controls library's list box, once with the plain list.
#include "player/playback/playlist/playlist_pane.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <QToolTip>

#include <filesystem>
#include <fstream>

#include "controls/morvagdi_loader.h"
#include "platform/ini.h"
#include "platform/message_box.h"
#include "player/core/player_settings.h"
#include "player/core/settings_store.h"
#include "player/playback/null_playback.h"
#include "player/playback/playlist/list_file.h"
#include "player/playback/playlist/skin_image_button.h"

namespace zt {
namespace {

namespace fs = std::filesystem;

}  // namespace
}  // namespace zt

// gtest looks PrintTo up beside the argument's type, so it goes in Qt's namespace to print QString
// values as quoted text in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace zt {
namespace {

// Playback that records what the pane opens and stops; the rest does nothing.
struct RecordingPlayback : NullPlaybackOperations {
    // Every path passed to openMedia, in order; tests compare the last one with the file they
    // expect to play.
    std::vector<QString> opened;
    // Stop reasons are kept as integers, so a test can check which kind of stop the pane asked
    // for.
    std::vector<int> stops;
    bool playing = false;

    // Always succeeds and marks playback as running. isPlaying and isLoaded both report this flag,
    // and a test clears it by hand to act as if nothing plays.
    bool openMedia(const QString& path) override {
        opened.push_back(path);
        playing = true;
        return true;
    }
    void stopPlayback(StopReason reason) override {
        stops.push_back(int(reason));
        playing = false;
    }
    bool isPlaying() const override { return playing; }
    bool isLoaded() const override { return playing; }
};

// Stands in for the main window. It keeps status messages as caption|text, whether the playlist is
// shown, and each channel handed to the portal with its position.
struct RecordingHost : PlaylistPaneHost {
    std::vector<QString> status;
    std::vector<QString> channels;
    std::vector<int> channelPositions;
    bool shown = false;

    void showStatusMessage(const QString& caption, const QString& text) override {
        status.push_back(caption + "|" + text);
    }
    void setPlaylistShown(bool on) override { shown = on; }
    bool playlistShown() const override { return shown; }
    void playPortalChannel(const QString& path, int position) override {
        channels.push_back(path);
        channelPositions.push_back(position);
    }
};

// Loads the controls library once from ZT_DIST_DIR for the whole run. The result is null when
// loading failed, which makes SetUp skip the library-backed instantiation.
const morvagdi::Api* controlsLibrary() {
    static morvagdi::Library library;
    static const bool loaded = library.load(ZT_DIST_DIR);
    return loaded ? &library.api() : nullptr;
}

// The parameter chooses the list: true builds the pane on the controls library's list box, false
// on the plain list.
class PlaylistPaneTest : public ::testing::TestWithParam<bool> {
  protected:
    // Made and destroyed inside main: a static QApplication would outlive Qt's own statics.
    static void SetUpTestSuite() {
        // argc and argv are static because QApplication needs them to stay valid for as long as it
        // lives.
        static int argc = 1;
        static char name[] = "test_playlist_pane";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        delete app;
        app = nullptr;
    }
    static inline QApplication* app = nullptr;

    // Each test gets its own folder under the temp directory, named by process id and fixture
    // address. Its system and media subfolders hold the settings and the media files.
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("zt-pane-" + std::to_string(::getpid()) + "-" +
                                               std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(folder_ / "system");
        fs::create_directories(folder_ / "media");
        store_ = std::make_unique<SettingsStore>(folder_);
        // Message boxes are recorded as title|text and answered Ok, so nothing waits for a user.
        platform::setMessageBoxRecorder([this](const platform::MessageBoxRequest& box) {
            boxes_.push_back(box.title + "|" + box.text);
            return platform::MessageAnswer::Ok;
        });
        copySkinImages();
        // When the library is absent, the controls run is skipped before any pane is made.
        if (GetParam() && !controlsLibrary()) {
            GTEST_SKIP() << "libMorvaGDI.so not built in " << ZT_DIST_DIR;
        }
        pane_ = makePane();
    }
    void TearDown() override {
        // The pane is destroyed while the recorder and the folder still exist.
        pane_.reset();
        platform::setMessageBoxRecorder({});
        fs::remove_all(folder_);
    }

    // The button images the skin generator drew into the program folder, when it ran.
    void copySkinImages() {
        // Only the p_ images are copied. Without the skin folder the buttons are made without
        // images, and the corner check in OpenedFilesShowAndPlay is passed over.
        const fs::path skin = fs::path(ZT_DIST_DIR) / "vdk_image";
        if (!fs::exists(skin)) {
            return;
        }
        fs::create_directories(folder_ / "vdk_image");
        for (const auto& file : fs::directory_iterator(skin)) {
            if (file.path().filename().string().starts_with("p_")) {
                fs::copy_file(file.path(), folder_ / "vdk_image" / file.path().filename());
            }
        }
    }

    // Tests change settings_.listRepeat and showTips later and expect the pane to follow, and the
    // repeat button writes settings_.listRepeat, so these options refer to the fixture's own
    // fields. The last folder is read from and written to the store's LastPath setting.
    std::unique_ptr<PlaylistPane> makePane() {
        PlaylistOptions options{
            .programFolder = store_->programFolder(),
            .listRepeat = settings_.listRepeat,
            .showTips = settings_.showTips,
            .lastFolder = [this] { return store_->readText(SettingId::LastPath); },
            .rememberFolder =
                [this](const std::string& f) { store_->writeText(SettingId::LastPath, f); },
            .controls = GetParam() ? controlsLibrary() : nullptr};
        auto pane = std::make_unique<PlaylistPane>(playback_, host_, std::move(options));
        PlaylistDialogs dialogs;
        // The dialogs never open. Each records its title and returns nextFiles_, or for
        // single-file dialogs its first element; this multi-file one also keeps its folder and
        // filters. An empty nextFiles_ makes them return nothing.
        dialogs.openFiles = [this](QWidget*, const QString& title, const QString& folder,
                                   const QStringList& filters) {
            dialogTitles_.push_back(title);
            dialogFolders_.push_back(folder);
            filters_ = filters;
            return nextFiles_;
        };
        dialogs.openFile = [this](QWidget*, const QString& title, const QString&,
                                  const QStringList&) {
            dialogTitles_.push_back(title);
            return nextFiles_.value(0);
        };
        dialogs.saveFile = [this](QWidget*, const QString& title, const QString&,
                                  const QStringList&, const QString&) {
            dialogTitles_.push_back(title);
            return nextFiles_.value(0);
        };
        pane->setDialogs(dialogs);
        // The pane is shown at a fixed size so its rows and buttons have real geometry for clicks
        // and the grab.
        pane->resize(391, 300);
        pane->show();
        return pane;
    }

    // Returns the full path of a file in the media folder; with create false the file is not made,
    // for entries that must be missing.
    QString media(const std::string& name, bool create = true) {
        const fs::path file = folder_ / "media" / name;
        if (create) {
            std::ofstream(file) << "x";
        }
        return QString::fromStdString(file.string());
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : pane_->model().entries()) {
            out.push_back(entry.displayName);
        }
        return out;
    }

    std::string currentName() const {
        const PlaylistEntry* entry = pane_->model().current();
        return entry ? entry->displayName : "<none>";
    }

    // Runs the event loop until `done` holds (the pane's timers fire late on a busy machine).
    template <typename Done>
    static void waitFor(Done done) {
        // Gives up after 500 waits of 10 ms, about five seconds, and leaves the failure to the
        // assertions that follow.
        for (int i = 0; i < 500 && !done(); ++i) {
            QTest::qWait(10);
        }
    }

    // Passing true to openFiles makes the pane start playing a.avi after a delay; the extra 50 ms
    // lets the events that follow run.
    void openThree() {
        nextFiles_ = {media("a.avi"), media("b.mp3"), media("c.ogg")};
        pane_->openFiles(true);
        waitFor([this] { return !playback_.opened.empty(); });  // starts 200 ms later
        QTest::qWait(50);
    }

    // The selection is cleared first, so the given row is the only one the pane acts on.
    void selectRow(int row) {
        pane_->listWidget()->clearSelection();
        pane_->listWidget()->item(row)->setSelected(true);
    }

    fs::path folder_;
    std::unique_ptr<SettingsStore> store_;
    PlayerSettings settings_;
    RecordingPlayback playback_;
    RecordingHost host_;
    std::unique_ptr<PlaylistPane> pane_;
    QStringList nextFiles_;
    std::vector<QString> dialogTitles_;
    std::vector<QString> dialogFolders_;
    QStringList filters_;
    std::vector<QString> boxes_;
};

TEST_P(PlaylistPaneTest, OpenedFilesShowAndPlay) {
    EXPECT_EQ(pane_->usesControlsLibrary(), GetParam());
    openThree();
    EXPECT_EQ(dialogTitles_, std::vector<QString>{"미디어파일열기"});
    EXPECT_EQ(filters_.size(), 7);
    EXPECT_EQ(pane_->listWidget()->count(), 3);
    EXPECT_TRUE(host_.shown);
    ASSERT_EQ(playback_.opened.size(), 1u);
    EXPECT_EQ(playback_.opened.back(), media("a.avi"));
    // The chosen folder is remembered for the next dialog.
    EXPECT_EQ(platform::getProfileString(folder_ / "system" / "system.ini", "PATH", "LASTPATH", ""),
              (folder_ / "media").string());
    nextFiles_.clear();
    // With nothing chosen the dialog is still shown, and it starts in the folder remembered above.
    pane_->openFiles(false);
    EXPECT_EQ(dialogFolders_.back().toStdString(), (folder_ / "media").string());

    // Double-click plays the entry.
    QListWidget* list = pane_->listWidget();
    // Layout runs first, so visualItemRect gives the row's real place in the viewport.
    QApplication::processEvents();
    const QRect row2 = list->visualItemRect(list->item(2));
    ASSERT_TRUE(list->viewport()->rect().contains(row2.center())) << row2.y();
    // The click selects the row before the double-click plays it, as a user's clicks would.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row2.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row2.center());
    EXPECT_EQ(playback_.opened.back(), media("c.ogg"));
    EXPECT_EQ(pane_->model().currentIndex(), 2);

    // Ctrl+Left / Ctrl+Right of the main window.
    pane_->playRelative(PlayStep::Previous);
    EXPECT_EQ(playback_.opened.back(), media("b.mp3"));
    pane_->playRelative(PlayStep::Next);
    EXPECT_EQ(playback_.opened.back(), media("c.ogg"));

    // The end of the last entry: repeat off stops, repeat on wraps.
    settings_.listRepeat = 0;
    const size_t before = playback_.opened.size();
    pane_->mediaEnded();
    EXPECT_EQ(playback_.opened.size(), before);
    // playAt(2) makes c.ogg, the last entry, current again, so the next mediaEnded is at the end
    // of the list.
    pane_->playAt(2);
    // The button writes 1 into settings_.listRepeat, the field makePane passed, so the pane and
    // the fixture share the value.
    pane_->button(PlaylistPane::RepeatButton)->click();
    EXPECT_EQ(settings_.listRepeat, 1);
    pane_->mediaEnded();
    EXPECT_EQ(playback_.opened.back(), media("a.avi"));

    // The list is drawn: the grab paints every row and button without trouble.
    const QImage image = pane_->grab().toImage();
    EXPECT_FALSE(image.isNull());
    // Setting ZT_SCREENSHOT_DIR keeps the grab as an image, one file per list kind.
    if (const char* dir = std::getenv("ZT_SCREENSHOT_DIR")) {
        image.save(QString::fromUtf8(dir) +
                   (GetParam() ? "/playlist_controls.png" : "/playlist_plain.png"));
    }
    // This runs only when the skin images were copied. Each button then carries images, and the
    // pixel at its top-left corner, with alpha masked off, must not be 0xFF00FF.
    if (fs::exists(folder_ / "vdk_image" / "p_add_n.bmp")) {
        for (QAbstractButton* button :
             {pane_->button(PlaylistPane::AddButton), pane_->button(PlaylistPane::ShuffleButton)}) {
            EXPECT_TRUE(static_cast<SkinImageButton*>(button)->hasImages());
            // The key colour of the rounded corners is transparent.
            const QPoint corner = button->geometry().topLeft();
            EXPECT_NE(image.pixel(corner) & 0xFFFFFF, 0xFF00FFu);
        }
    }
}

TEST_P(PlaylistPaneTest, DeleteSortAndShuffleKeepTheCurrentEntry) {
    // The names mix case (B.avi) and include a prefix pair (a.avi, ab.avi) to check the sort
    // order.
    nextFiles_ = {media("d.avi"), media("B.avi"), media("a.avi"), media("c.avi"), media("ab.avi")};
    pane_->openFiles(false);
    selectRow(3);
    // In the order added, row 3 is c.avi; playSelected makes it current.
    pane_->playSelected();
    ASSERT_EQ(currentName(), "c.avi");

    pane_->sortByName();
    // a.avi comes before ab.avi because '.' sorts below 'b', and B.avi falls between ab.avi and
    // c.avi when case is ignored.
    EXPECT_EQ(names(), (std::vector<std::string>{"a.avi", "ab.avi", "B.avi", "c.avi", "d.avi"}));
    EXPECT_EQ(currentName(), "c.avi");
    // Five shuffles give five chances for the current entry to be lost.
    for (int i = 0; i < 5; ++i) {
        pane_->shuffle();
        EXPECT_EQ(currentName(), "c.avi");
    }
    // The list is sorted again so the rows below have known positions: a, ab, B, c, d.
    pane_->sortByName();

    // The Delete key on the list removes the selection; the playing entry stops playback.
    pane_->listWidget()->setFocus();
    selectRow(0);
    // Delete removes a.avi, which is not playing, so c.avi stays current as it moves up to index
    // 2.
    QTest::keyClick(pane_->listWidget(), Qt::Key_Delete);
    EXPECT_EQ(names(), (std::vector<std::string>{"ab.avi", "B.avi", "c.avi", "d.avi"}));
    EXPECT_EQ(currentName(), "c.avi");
    const size_t stops = playback_.stops.size();
    // Row 2 is now c.avi, the playing entry, so deleting it clears the current index and stops
    // playback once.
    selectRow(2);
    pane_->deleteSelected();
    EXPECT_EQ(pane_->model().currentIndex(), -1);
    ASSERT_EQ(playback_.stops.size(), stops + 1);
    EXPECT_EQ(playback_.stops.back(), 1) << "a stop that does not move the list on";

    // Ctrl+A selects all.
    QTest::keyClick(pane_->listWidget(), Qt::Key_A, Qt::ControlModifier);
    // Three rows remain after both deletions, and every one of them is selected.
    EXPECT_EQ(pane_->listWidget()->selectedItems().size(), 3);
}

TEST_P(PlaylistPaneTest, TheListSurvivesARestart) {
    // A name with a comma and Hangul names check that the saved list keeps such names whole.
    // gone.avi is removed afterwards, so the reload drops it.
    nextFiles_ = {media("영화, 1부.avi"), media("노래.mp3"), media("gone.avi")};
    pane_->openFiles(false);  // adding saves the default list
    fs::remove(folder_ / "media" / "gone.avi");
    // The pane is destroyed and made again, as at a restart, and loadDefaultList must read back
    // the list saved when the files were added.
    pane_.reset();
    pane_ = makePane();
    pane_->loadDefaultList();
    EXPECT_EQ(names(), (std::vector<std::string>{"영화, 1부.avi", "노래.mp3"}));
    // The reloaded list has no current entry.
    EXPECT_EQ(pane_->model().currentIndex(), -1);
    EXPECT_EQ(pane_->listWidget()->count(), 2);
}

TEST_P(PlaylistPaneTest, MultiPartFilmsAreAddedTogether) {
    // cd2 and cd3 exist before cd1 is opened, so opening cd1 brings in the later parts and plays
    // cd1.
    media("film_cd2.avi");
    media("film_cd3.avi");
    pane_->openPath(media("film_cd1.avi"));
    EXPECT_EQ(names(), (std::vector<std::string>{"film_cd1.avi", "film_cd2.avi", "film_cd3.avi"}));
    EXPECT_EQ(playback_.opened.back(), media("film_cd1.avi"));
    EXPECT_TRUE(host_.shown);

    // After addPath with false the list holds only cd1: cd3 still exists but is not added once cd2
    // is missing.
    fs::remove(folder_ / "media" / "film_cd2.avi");
    pane_->addPath(media("film_cd1.avi"), false);
    EXPECT_EQ(names(), (std::vector<std::string>{"film_cd1.avi"}));
}

TEST_P(PlaylistPaneTest, TwelveMissingFilesAreReportedTenTimesThenPlayStops) {
    // Twelve missing entries and then one that exists are written to a list file and opened
    // through the list-file dialog.
    std::vector<PlaylistEntry> entries;
    for (int i = 0; i < 12; ++i) {
        const std::string name = "missing" + std::to_string(i) + ".avi";
        entries.push_back({name, media(name, false).toStdString(), false});
    }
    entries.push_back({"here.avi", media("here.avi").toStdString(), false});
    const fs::path list = folder_ / "missing.els";
    ASSERT_TRUE(writeListFile(list, entries));
    nextFiles_ = {QString::fromStdString(list.string())};
    pane_->openListFile();
    waitFor([this] { return pane_->model().size() == 13u; });  // read 50 ms later
    EXPECT_EQ(dialogTitles_, std::vector<QString>{"목록파일열기"});
    EXPECT_EQ(pane_->model().size(), 13u);
    // Ten boxes appear, and play stops without reaching here.avi. The host keeps 20 status
    // messages, and the second of them names missing0.avi's path.
    ASSERT_EQ(boxes_.size(), 10u);
    EXPECT_EQ(boxes_.front(),
              "에러|파일이 존재하지 않습니다. (경로 : " + media("missing0.avi", false) + ")");
    EXPECT_TRUE(playback_.opened.empty());
    EXPECT_EQ(host_.status.size(), 20u);
    EXPECT_EQ(host_.status[1],
              "시스템|파일 재생실패 (파일경로 : " + media("missing0.avi", false) + ")");
}

// The box about a missing file waits for the user while other work runs: a hand-over then
// replaces the list and plays its file, and the old request ends there (it once went on
// through the new, shorter list and ended the program).
TEST_P(PlaylistPaneTest, AHandOverWhileAMissingFileIsReportedTakesOver) {
    // Four missing entries; the first box they raise triggers the hand-over.
    std::vector<PlaylistEntry> entries;
    for (int i = 0; i < 4; ++i) {
        const std::string name = "gone" + std::to_string(i) + ".avi";
        entries.push_back({name, media(name, false).toStdString(), false});
    }
    const fs::path list = folder_ / "gone.els";
    ASSERT_TRUE(writeListFile(list, entries));
    // Replaces the fixture's recorder: while the first box is up, openPath on handed.avi replaces
    // the list and plays it.
    platform::setMessageBoxRecorder([this](const platform::MessageBoxRequest& box) {
        boxes_.push_back(box.title + "|" + box.text);
        if (boxes_.size() == 1) {
            pane_->openPath(media("handed.avi"));
        }
        return platform::MessageAnswer::Ok;
    });
    nextFiles_ = {QString::fromStdString(list.string())};
    pane_->openListFile();
    waitFor([this] { return !boxes_.empty(); });  // read 50 ms later
    // Only one box appears: the list-file request ends once its list is replaced, instead of going
    // on to report gone1 to gone3.
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(playback_.opened, std::vector<QString>{media("handed.avi")});
    EXPECT_EQ(names(), std::vector<std::string>{"handed.avi"});
    EXPECT_EQ(currentName(), "handed.avi");
    // The last status message is not the failure notice that missing files produce, so the old
    // request added nothing after the hand-over.
    EXPECT_FALSE(host_.status.back().contains(QStringLiteral("파일 재생실패")))
        << host_.status.back().toStdString();
}

TEST_P(PlaylistPaneTest, DropsAppendOrReplace) {
    openThree();
    // A drop with true appends to the three entries.
    pane_->dropFiles({media("x.avi"), media("y.avi")}, true);
    EXPECT_EQ(pane_->model().size(), 5u);
    // While the pane is locked, a drop changes nothing.
    pane_->setLocked(true);
    pane_->dropFiles({media("z.avi")}, true);
    EXPECT_EQ(pane_->model().size(), 5u);
    pane_->setLocked(false);
    // The replacing drop (false) is made with nothing playing, and it plays z.avi.
    playback_.playing = false;
    pane_->dropFiles({media("z.avi")}, false);
    EXPECT_EQ(names(), std::vector<std::string>{"z.avi"});
    EXPECT_EQ(playback_.opened.back(), media("z.avi"));
}

TEST_P(PlaylistPaneTest, ChannelEntriesGoToThePortalAndListsSaveAs) {
    const fs::path list = folder_ / "ch.els";
    // The second entry, named CH07, is a channel rather than a file.
    ASSERT_TRUE(
        writeListFile(list, {{"a", media("a.avi").toStdString(), false}, {"채널", "CH07", false}}));
    nextFiles_ = {QString::fromStdString(list.string())};
    pane_->openListFile();
    waitFor([this] { return pane_->model().size() == 2u; });
    selectRow(1);
    // Playing the channel row hands its name and 1-based row position to the host's portal instead
    // of to playback.
    pane_->playSelected();
    EXPECT_EQ(host_.channels, std::vector<QString>{"CH07"});
    EXPECT_EQ(host_.channelPositions, std::vector<int>{2});  // 1-based

    const fs::path saved = folder_ / "saved.els";
    nextFiles_ = {QString::fromStdString(saved.string())};
    // Ctrl+S on the list saves through the save dialog, writing both entries to saved.els.
    QTest::keyClick(pane_->listWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(readListFile(saved).entries.size(), 2u);
    // A path inside a folder that does not exist makes the save fail with exactly one error box.
    nextFiles_ = {QString::fromStdString((folder_ / "no-folder" / "x.els").string())};
    pane_->saveListAs();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(boxes_.back().startsWith("에러|"));
}

TEST_P(PlaylistPaneTest, AtMost300FilesFromOneChoiceOrDrop) {
    QStringList many;
    // None of the 301 files is created, yet 300 of them are added, so the count limits the choice,
    // not a file check.
    for (int i = 0; i < 301; ++i) {
        many << media("f" + std::to_string(i) + ".avi", false);
    }
    nextFiles_ = many;
    pane_->openFiles(false);
    EXPECT_EQ(pane_->model().size(), 300u);
    // A drop of the same 301 appends another 300, so the limit applies per choice or drop, not to
    // the whole list.
    pane_->addDropped(many);
    EXPECT_EQ(pane_->model().size(), 600u);
}

TEST_P(PlaylistPaneTest, KeysOnTheListAndTheToolTip) {
    openThree();
    QListWidget* list = pane_->listWidget();
    list->setFocus();
    nextFiles_ = {media("d.avi")};
    // Insert opens the media dialog, and the chosen d.avi is appended.
    QTest::keyClick(list, Qt::Key_Insert);
    EXPECT_EQ(names(), (std::vector<std::string>{"a.avi", "b.mp3", "c.ogg", "d.avi"}));
    // After Ctrl+M the list still has four entries with a.avi current.
    QTest::keyClick(list, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(pane_->model().size(), 4u);
    EXPECT_EQ(currentName(), "a.avi");
    nextFiles_.clear();
    // Ctrl+O shows the list-file dialog; with nextFiles_ empty nothing is loaded.
    QTest::keyClick(list, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogTitles_.back(), "목록파일열기");

    // The tip names the entry under the pointer, only with balloon help on.
    QApplication::processEvents();
    const QPoint inRow = list->visualItemRect(list->item(0)).center();
    // Sends a tool-tip event at a viewport point and returns the tip text shown, or an empty
    // string when no tip is visible.
    auto tipAt = [&](QPoint pos) {
        QHelpEvent help(QEvent::ToolTip, pos, list->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(list->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // showTips is read when the event arrives, so changing settings_ takes effect without remaking
    // the pane.
    settings_.showTips = 0;
    EXPECT_EQ(tipAt(inRow), "");
    settings_.showTips = 1;
    EXPECT_EQ(tipAt(inRow).toStdString(), pane_->model().at(0).displayName);
}

// Every pane test runs twice, once named Controls and once PlainQt.
INSTANTIATE_TEST_SUITE_P(Lists, PlaylistPaneTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Controls" : "PlainQt"; });

}  // namespace
}  // namespace zt
