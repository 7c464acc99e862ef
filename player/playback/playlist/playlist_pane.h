// The play list pane at the side of the main window: the owner-drawn, multi-selection list of
// entries (a list box of the skinned controls library when it is loaded, else a plain Qt list
// drawn the same way) and a row of seven image buttons. It decides which entry plays next,
// keeps the default list between runs and reads and writes list files. UI thread only.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>

#include "player/playback/playlist/play_stepper.h"
#include "player/playback/playlist/playlist_commands.h"
#include "player/playback/playlist/playlist_model.h"
#include "player/playback/playlist/playlist_options.h"
#include "player/playback/playlist/playlist_pane_host.h"

class QAbstractButton;
class QListWidget;
class QPainter;

namespace zt {

class PlaybackOperations;

class PlaylistPane : public QWidget, public PlaylistCommands {
    Q_OBJECT

  public:
    // Most files taken from one open dialog or drop.
    static constexpr int kMaxChosenFiles = 300;
    // Buttons left to right; their images are "vdk_image/<name>_n.bmp", "_p" and "_s".
    static constexpr std::array<const char*, 7> kButtonNames = {
        "p_add", "p_del", "p_save", "p_sort", "p_list", "p_repeat", "p_shuffle"};
    enum Button {
        AddButton,
        DeleteButton,
        SaveButton,
        SortButton,
        ListButton,
        RepeatButton,
        ShuffleButton
    };

    PlaylistPane(PlaybackOperations& playback, PlaylistPaneHost& host, PlaylistOptions options,
                 QWidget* parent = nullptr);
    ~PlaylistPane() override;

    void setDialogs(PlaylistDialogs dialogs) { dialogs_ = std::move(dialogs); }

    // Starts the first entry of files just opened with a clear list 200 ms later. The main
    // window sets it to its timer 300; without it the pane keeps a single-shot of its own.
    std::function<void()> playNewEntryLater;

    const PlaylistModel& model() const { return model_; }
    QListWidget* listWidget() const { return list_; }
    QAbstractButton* button(Button which) const { return buttons_[which]; }
    // True when the list is the controls library's list box.
    bool usesControlsLibrary() const { return drawnByLibrary_; }

    void loadDefaultList();
    void saveDefaultList();
    void openFiles(bool clearFirst) override;
    // Adds `path` (and the parts that follow a "cd1" part); without `append` the list is
    // replaced. Returns the index of the entry added for `path`.
    int addPath(const QString& path, bool append);
    void addDropped(const QStringList& files);
    PlayOutcome playRelative(PlayStep step) override;
    void playSelected();
    void playAt(int index);
    void deleteSelected();
    void sortByName();
    void shuffle();
    void openListFile() override;
    void saveListAs();
    void clear();

    // The main window's entries into the list.
    // A path from the command line or a second start: replaces the list, shows the pane and
    // plays it.
    void openPath(const QString& path);
    // Files dropped on the main window; `onList`: the drop point lies on the shown pane.
    void dropFiles(const QStringList& files, bool onList);
    // The same for dropped addresses: local files by their path, others as they are. False when
    // there is nothing to drop.
    bool dropUrls(const QList<QUrl>& urls, bool onList);
    // End of the media in local mode (PlaybackHost::mediaEnded): the next entry. "다음 파일" and
    // "이전 파일" (Ctrl+Right, Ctrl+Left, local mode only) are playRelative(PlayStep::Next) and
    // playRelative(PlayStep::Previous); PlaybackHost::playListPlay is
    // playRelative(PlayStep::Again).
    void mediaEnded() { playRelative(PlayStep::Next); }
    // Shows or hides the pane ("리스트창 ON/OFF").
    void togglePane() override;

    // The repeat button shows LISTREPEAT as the settings hold it now (the settings are read after
    // the pane is made, and the configuration dialog may change them).
    void showRepeatSetting();

    // Portal entries hold the pane: drops are ignored meanwhile.
    void setLocked(bool locked) { locked_ = locked; }

    // The folder of the last file dialog.
    QString lastPath() const;

    // Paints row `index` into `cell` (the cell frame and fill are already drawn).
    void drawItem(QPainter& painter, int index, const QRect& cell, bool selected) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    class Target;

    void createList(const morvagdi::Api* controls);
    void createButtons();
    void layoutChildren();
    // The list widget shows the model again (rows, selection cleared, current mark).
    void refreshList();
    void appendFile(const QString& path);
    void rememberFolder(const QString& chosenFile);
    void loadListFile(const QString& file);
    void reportMissing(const QString& path);
    void showPane();
    bool handleKey(QKeyEvent* event);
    std::vector<size_t> selectedRows() const;

    PlaybackOperations& playback_;
    PlaylistPaneHost& host_;
    PlaylistOptions options_;
    PlaylistDialogs dialogs_;

    PlaylistModel model_;
    QString playingPath_;  // what this pane last opened; empty when stopped by it
    bool locked_ = false;
    bool drawnByLibrary_ = false;

    // Children, owned through the widget tree.
    QListWidget* list_ = nullptr;
    std::array<QAbstractButton*, 7> buttons_{};
};

}  // namespace zt
