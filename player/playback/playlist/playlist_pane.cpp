/*
 * Keeps a PlaylistModel and mirrors it into a list widget that paints its rows from the model:
 * either the controls library's list box, through drawListItem, or a QListWidget with
 * CellDelegate; both call drawItem. Buttons, keys caught by the event filter, double clicks, drops
 * and file dialogs change the model first and then call refreshList to rebuild the rows; some of
 * them also save the default list or start playback. Stepping goes through zt::playRelative with a
 * Target, which opens media through the playback operations and records playingPath_.
 * deleteSelected compares against playingPath_ to tell whether the playing entry was removed, and
 * the model's revision lets reportMissing notice changes made while its message box waits.
 */
#include "player/playback/playlist/playlist_pane.h"

#include <QAbstractItemDelegate>
#include <QDir>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <chrono>
#include <random>

#include "controls/morvagdi_loader.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "player/playback/playback_operations.h"
#include "player/playback/playlist/list_file.h"
#include "player/playback/playlist/multi_part.h"
#include "player/playback/playlist/skin_image_button.h"

namespace zt {

namespace {

// Relative to programFolder; loadDefaultList reads this file and saveDefaultList writes it.
constexpr const char* kDefaultList = "system/zintarolist.els";
constexpr int kListControlId = 1001;
constexpr int kItemHeight = 20;         // pixels
constexpr int kButtonRowHeight = 30;    // pixels under the list
constexpr int kMargin = 4;              // pixels around the list and the button row
// Used only when playNewEntryLater is unset, as the delay before openFiles(true) plays the new
// list.
constexpr int kFirstPlayDelayMs = 200;  // main timer 300
// openListFile loads the chosen file this many ms after the dialog returns, not inside that call.
constexpr int kListFileDelayMs = 50;

// Colours of the list (0xRRGGBB), in the skin's dark look.
constexpr QRgb kPaneBack = 0x2B2D30;
constexpr QRgb kCellFill = 0x2B2D30;
constexpr QRgb kCellFrame = 0x34373B;
constexpr QRgb kSelectedFill = 0x2563C4;
constexpr QRgb kSelectedFrame = 0x3D8BFD;
constexpr QRgb kText = 0xE3E5E8;
constexpr QRgb kCurrentText = 0x8FC0FF;

// GDI colour values are 0x00BBGGRR.
int32_t gdi(QRgb rgb) {
    // Swaps the red and blue bytes and keeps green: 0x112233 becomes 0x332211.
    return int32_t(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

// One row of a file dialog's filter list.
struct FilterRow {
    const char* description;
    const char* patterns;
};

// The open dialog's filters: description shown as is, patterns as the dialog matches them.
constexpr FilterRow kMediaFilters[] = {
    {"Video/Audio files (*.avi; *.mpg; *.mpeg; *.m1v; *.wav; *.mpa; *.mp2; *.mp3; *.wma; *.au; "
     "*.aif; *.aiff; *.snd; *.ogg)",
     "*.avi; *.mpg; *.mpeg; *.m1v; *.wav; *.mpa; *.mp2; *.mp3; *.wma; *.au; *.aif; *.aiff; "
     "*.snd; *.ogg"},
    {"WMT Files (*.asf; *.wma; *.wmv)", "*.asf; *.wma; *.wmv"},
    {"MIDI Files (*.mid, *.midi, *.rmi)", "*.mid; *.midi; *.rmi"},
    {"RM Files (*.rm; *.ram)", "*.rm; *.ram"},
    {"MOBILE Files (*.3gp; *.mp4; *.k3g; *.lmp4; *.skm)", "*.3gp; *.mp4; *.k3g; *.lmp4; *.skm"},
    {"IMAGE Files (*.bmp; *.jpg; *.jpeg; *.gif)", "*.bmp; *.jpg; *.jpeg; *.gif"},
    {"All Files (*.*)", "*"},
};
// Shared by the list open and list save dialogs.
constexpr FilterRow kListFilters[] = {{"List Files (*.els)", "*.els"}};

// Qt reads the patterns from the last parenthesis of a filter, separated by spaces; the dialogs
// hide that part, so the user sees the description alone.
template <size_t N>
QStringList qtFilters(const FilterRow (&rows)[N]) {
    // For {"RM Files (*.rm; *.ram)", "*.rm; *.ram"} this gives "RM Files (*.rm; *.ram) (*.rm
    // *.ram)", and Qt takes the patterns from the final parenthesis.
    QStringList filters;
    for (const auto& row : rows) {
        QString patterns = QString::fromUtf8(row.patterns);
        patterns.replace(QLatin1String("; "), QLatin1String(" "));
        filters << QString::fromUtf8(row.description) + " (" + patterns + ")";
    }
    return filters;
}

// Passes the byte count, so the whole string converts rather than stopping at the first zero byte.
QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The list box of the controls library calls this for each visible cell.
void drawListItem(void* list, int32_t index, MorvaGdiRect cell, void* painter, int32_t selected) {
    // The list box was created with the pane as parent, so its parent widget is the pane; if the
    // cast fails, nothing is drawn. The cell arrives as edges and becomes a QRect: left 0, right
    // 100 gives width 100.
    auto* pane = qobject_cast<PlaylistPane*>(static_cast<QWidget*>(list)->parentWidget());
    if (!pane || !painter) {
        return;
    }
    pane->drawItem(*static_cast<QPainter*>(painter), index,
                   QRect(cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top),
                   selected != 0);
}

// The same cells without the controls library.
class CellDelegate : public QAbstractItemDelegate {
  public:
    explicit CellDelegate(PlaylistPane* pane) : QAbstractItemDelegate(pane), pane_(pane) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Unlike the library path, the delegate draws the fill and frame itself before drawItem
        // adds the text.
        const bool selected = option.state & QStyle::State_Selected;
        const QRect cell = option.rect;
        painter->fillRect(cell, QColor(selected ? kSelectedFill : kCellFill));
        painter->setPen(QColor(selected ? kSelectedFrame : kCellFrame));
        // Shrunk by one pixel so the right and bottom frame lines fall inside the cell.
        painter->drawRect(cell.adjusted(0, 0, -1, -1));
        // drawItem changes the font and pen, and save/restore keeps those changes from reaching
        // later cells.
        painter->save();
        pane_->drawItem(*painter, index.row(), cell, selected);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // Only the height counts; the list is set to uniform item sizes.
        return QSize(1, kItemHeight);
    }

  private:
    PlaylistPane* pane_;
};

}  // namespace

// Opens entries for the stepper: through the playback operations, with the pane's messages.
class PlaylistPane::Target : public PlayTarget {
  public:
    explicit Target(PlaylistPane& pane) : pane_(pane) {}
    // Read by the stepper to decide whether an entry can be opened.
    bool fileExists(const std::string& path) override { return isReadableFile(path); }
    void open(const std::string& path, int index) override {
        // Recorded before opening, so deleteSelected can later see that this path plays.
        pane_.playingPath_ = fromUtf8(path);
        pane_.playback_.openMedia(pane_.playingPath_);
        if (QListWidgetItem* item = pane_.list_->item(index)) {
            // Row 0 is scrolled to the top; other rows only into view.
            pane_.list_->scrollToItem(item, index == 0 ? QAbstractItemView::PositionAtTop
                                                       : QAbstractItemView::EnsureVisible);
        }
    }
    void reportMissing(const std::string& path) override { pane_.reportMissing(fromUtf8(path)); }

  private:
    PlaylistPane& pane_;
};

PlaylistPane::PlaylistPane(PlaybackOperations& playback, PlaylistPaneHost& host,
                           PlaylistOptions options, QWidget* parent)
    : QWidget(parent),
      playback_(playback),
      host_(host),
      options_(std::move(options)),
      dialogs_(standardPlaylistDialogs()) {
    setAutoFillBackground(false);
    // The list and buttons must exist before layoutChildren positions them.
    createList(options_.controls);
    createButtons();
    layoutChildren();
}

PlaylistPane::~PlaylistPane() = default;

void PlaylistPane::createList(const morvagdi::Api* controls) {
    // The library path is taken only when the library is bound and exports CreateListBox.
    if (controls && controls->CreateListBox) {
        const uint32_t style = MORVA_WS_CHILD | MORVA_WS_VISIBLE | MORVA_WS_VSCROLL |
                               MORVA_LBS_NOTIFY | MORVA_LBS_OWNERDRAWFIXED | MORVA_LBS_EXTENDEDSEL;
        void* handle = controls->CreateListBox(static_cast<QWidget*>(this), kListControlId, 0, 0,
                                               100, 100, style, 0);
        // The handle counts as a list only if it really is a QListWidget; otherwise it is deleted
        // below and the plain Qt list is built.
        list_ = qobject_cast<QListWidget*>(static_cast<QWidget*>(handle));
        if (list_) {
            drawnByLibrary_ = true;
            // Row height, then the normal and selected cell colours in GDI byte order, then the
            // callback that draws each row's text.
            controls->SetListBoxOneProperty(handle, MORVA_LIST_ITEM_HEIGHT, nullptr, kItemHeight,
                                            0);
            controls->SetListBoxOneProperty(handle, MORVA_LIST_NORMAL_CELL, nullptr, gdi(kCellFill),
                                            gdi(kCellFrame));
            controls->SetListBoxOneProperty(handle, MORVA_LIST_SELECTED_CELL, nullptr,
                                            gdi(kSelectedFill), gdi(kSelectedFrame));
            controls->SetListBoxOneProperty(handle, MORVA_LIST_DRAWER,
                                            reinterpret_cast<const void*>(&drawListItem), 0, 0);
        } else {
            delete static_cast<QWidget*>(handle);
        }
    }
    if (!list_) {
        // Fallback list: same colours and row height, with drawing done by CellDelegate.
        list_ = new QListWidget(this);
        list_->setItemDelegate(new CellDelegate(this));
        list_->setUniformItemSizes(true);
        list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list_->setFrameShape(QFrame::NoFrame);
        list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QPalette palette = list_->viewport()->palette();
        palette.setColor(QPalette::Base, QColor(kCellFill));
        list_->viewport()->setPalette(palette);
    }
    list_->setFocusPolicy(Qt::StrongFocus);
    // The filter is installed on both the list (for keys) and its viewport (for tool tips);
    // eventFilter tells them apart by the watched object.
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
    // A double click selects only the clicked row, so playSelected's first selected row is that
    // one.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        list_->clearSelection();
        item->setSelected(true);
        playSelected();
    });
}

void PlaylistPane::createButtons() {
    // Shown when no image is found, in the same order as kButtonNames and the Button enum.
    static constexpr const char* kFallbackTexts[] = {"+",    "-",    "저장", "정렬",
                                                     "목록", "반복", "섞기"};
    const auto skinFolder = options_.programFolder / "vdk_image";
    for (size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i] = new SkinImageButton(skinFolder, QString::fromLatin1(kButtonNames[i]),
                                          QString::fromUtf8(kFallbackTexts[i]), this);
    }
    buttons_[RepeatButton]->setCheckable(true);
    buttons_[RepeatButton]->setChecked(options_.listRepeat != 0);
    connect(buttons_[AddButton], &QAbstractButton::clicked, this, [this] { openFiles(false); });
    connect(buttons_[DeleteButton], &QAbstractButton::clicked, this, [this] { deleteSelected(); });
    connect(buttons_[SaveButton], &QAbstractButton::clicked, this, [this] { saveListAs(); });
    connect(buttons_[SortButton], &QAbstractButton::clicked, this, [this] { sortByName(); });
    connect(buttons_[ListButton], &QAbstractButton::clicked, this, [this] { openListFile(); });
    connect(buttons_[RepeatButton], &QAbstractButton::toggled, this,
            [this](bool on) { options_.listRepeat = on ? 1 : 0; });
    connect(buttons_[ShuffleButton], &QAbstractButton::clicked, this, [this] { shuffle(); });
}

void PlaylistPane::layoutChildren() {
    // The list fills the space above the button row. std::max(1, …) keeps sizes positive: at
    // height 20, rowTop is -10 and the list gets height 1.
    const int rowTop = height() - kButtonRowHeight;
    list_->setGeometry(kMargin, kMargin, std::max(1, width() - 2 * kMargin),
                       std::max(1, rowTop - 2 * kMargin));
    int x = kMargin;
    for (QAbstractButton* button : buttons_) {
        const QSize size = button->sizeHint();
        // Each button is centred vertically in the row at its own size hint; the next one starts 2
        // pixels to its right.
        button->setGeometry(x, rowTop + (kButtonRowHeight - size.height()) / 2, size.width(),
                            size.height());
        x += size.width() + 2;
    }
}

void PlaylistPane::resizeEvent(QResizeEvent*) {
    layoutChildren();
}

void PlaylistPane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Runs on each show so the button picks up changes the configuration dialog made while the
    // pane was hidden.
    showRepeatSetting();
}

void PlaylistPane::showRepeatSetting() {
    // Blocks signals so setting the check state does not run the toggled handler that writes
    // listRepeat.
    const QSignalBlocker quiet(buttons_[RepeatButton]);
    buttons_[RepeatButton]->setChecked(options_.listRepeat != 0);
}

void PlaylistPane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(kPaneBack));
}

// Rows outside the model draw nothing. The current row is bold and coloured, labels are numbered
// from 1 ("3. name" for index 2), and text too wide is cut with an ellipsis.
void PlaylistPane::drawItem(QPainter& painter, int index, const QRect& cell, bool) const {
    if (index < 0 || size_t(index) >= model_.size()) {
        return;
    }
    const bool current = index == model_.currentIndex();
    QFont font = painter.font();
    font.setBold(current);
    painter.setFont(font);
    painter.setPen(QColor(current ? kCurrentText : kText));
    const QRect text = cell.adjusted(6, 0, -4, 0);
    const QString label =
        QString::number(index + 1) + ". " + fromUtf8(model_.at(size_t(index)).displayName);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(label, Qt::ElideRight, text.width()));
}

void PlaylistPane::refreshList() {
    // Updates are paused while all rows are replaced; clear also drops the selection.
    list_->setUpdatesEnabled(false);
    list_->clear();
    // The drawer paints the model's entry of each row; the row texts serve keyboard search and
    // accessibility. One insertion for all rows keeps long lists fast.
    QStringList names;
    names.reserve(qsizetype(model_.size()));
    for (const auto& entry : model_.entries()) {
        names << fromUtf8(entry.displayName);
    }
    list_->addItems(names);
    list_->setUpdatesEnabled(true);
    list_->viewport()->update();
}

std::vector<size_t> PlaylistPane::selectedRows() const {
    std::vector<size_t> rows;
    // selectedIndexes comes in no set order; sorting makes front() the lowest selected row.
    for (const QModelIndex& index : list_->selectionModel()->selectedIndexes()) {
        rows.push_back(size_t(index.row()));
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString PlaylistPane::lastPath() const {
    // Falls back to the home folder when no getter is set or it returns an empty string.
    const std::string folder = options_.lastFolder ? options_.lastFolder() : std::string();
    return folder.empty() ? QDir::homePath() : fromUtf8(folder);
}

void PlaylistPane::rememberFolder(const QString& chosenFile) {
    if (options_.rememberFolder) {
        // Stores the chosen file's folder, not the file itself.
        options_.rememberFolder(QFileInfo(chosenFile).absolutePath().toStdString());
    }
}

void PlaylistPane::showPane() {
    // Only shows the pane; it never hides it.
    if (!host_.playlistShown()) {
        host_.setPlaylistShown(true);
    }
}

void PlaylistPane::togglePane() {
    host_.setPlaylistShown(!host_.playlistShown());
}

void PlaylistPane::reportMissing(const QString& path) {
    const QString missing = QStringLiteral("파일이 존재하지 않습니다. (경로 : %1)").arg(path);
    host_.showStatusMessage(QStringLiteral("시스템"), missing);
    // Snapshot taken before the modal box, whose event loop may run other list changes.
    const unsigned seen = model_.revision();
    platform::messageBox(this, missing, QStringLiteral("에러"), platform::MessageIcon::Critical);
    if (model_.revision() != seen) {
        return;  // the list changed while the box waited: the newer request shows its own state
    }
    host_.showStatusMessage(QStringLiteral("시스템"),
                            QStringLiteral("파일 재생실패 (파일경로 : %1)").arg(path));
}

void PlaylistPane::loadDefaultList() {
    // The read status is not checked here: whatever entries come back are filtered.
    auto read = readListFile(options_.programFolder / kDefaultList);
    std::vector<PlaylistEntry> kept;
    kept.reserve(read.entries.size());
    for (auto& entry : read.entries) {
        // Files that went away since the last run are dropped; stream addresses stay.
        if (isStreamAddress(entry.path) || isReadableFile(entry.path)) {
            kept.push_back(std::move(entry));
        }
    }
    // assign sets the current index to -1, so no entry is marked current after startup.
    model_.assign(std::move(kept));
    refreshList();
}

void PlaylistPane::saveDefaultList() {
    // An unwritable default list is not reported; the old file stays as it was.
    writeListFile(options_.programFolder / kDefaultList, model_.entries());
}

void PlaylistPane::clear() {
    model_.clear();
    refreshList();
}

// Does not refresh the list widget; every caller refreshes after its last append.
void PlaylistPane::appendFile(const QString& path) {
    const std::string utf8 = path.toStdString();
    model_.append({fileNameOf(utf8), utf8, true});
}

void PlaylistPane::openFiles(bool clearFirst) {
    if (!dialogs_.openFiles) {
        return;
    }
    // Nothing happens without an open dialog or when the user chooses nothing.
    const QStringList chosen = dialogs_.openFiles(this, QStringLiteral("미디어파일열기"),
                                                  lastPath(), qtFilters(kMediaFilters));
    if (chosen.isEmpty()) {
        return;
    }
    // The remembered folder comes from the first chosen file.
    rememberFolder(chosen.first());
    if (clearFirst) {
        model_.clear();
    }
    // Only the first kMaxChosenFiles files are taken; the rest are dropped silently.
    for (const QString& file : chosen.mid(0, kMaxChosenFiles)) {
        appendFile(file);
    }
    refreshList();
    // The default list is saved after each add from the dialog, not only at exit.
    saveDefaultList();
    // Only a cleared, now non-empty list stops playback and schedules Next from the new list.
    if (clearFirst && !model_.empty()) {
        playback_.stopPlayback(StopReason::Stop);
        showPane();
        if (playNewEntryLater) {
            playNewEntryLater();
        } else {
            QTimer::singleShot(kFirstPlayDelayMs, this, [this] { playRelative(PlayStep::Next); });
        }
    }
}

int PlaylistPane::addPath(const QString& path, bool append) {
    if (!append) {
        model_.clear();
    }
    // Size before the append is the new entry's index: with 4 entries and append it returns 4;
    // with replace, 0.
    const int added = int(model_.size());
    appendFile(path);
    // Entries following a "cd1" part are added only while followingParts finds them readable.
    for (const std::string& part : followingParts(
             path.toStdString(), [](const std::string& p) { return isReadableFile(p); })) {
        model_.append({fileNameOf(part), part, true});
    }
    if (!append) {
        // A replaced list starts with no current entry; openPath then sets one through playAt.
        model_.setCurrentIndex(-1);
    }
    refreshList();
    if (!model_.empty()) {
        showPane();
    }
    return added;
}

void PlaylistPane::addDropped(const QStringList& files) {
    // Locked while portal entries hold the pane, or with nothing to add.
    if (locked_ || files.isEmpty()) {
        return;
    }
    // A single file goes through addPath so its following parts come too; several files are added
    // as they are, capped at kMaxChosenFiles.
    if (files.size() == 1) {
        addPath(files.first(), true);
    } else {
        for (const QString& file : files.mid(0, kMaxChosenFiles)) {
            appendFile(file);
        }
        refreshList();
    }
    showPane();
}

void PlaylistPane::openPath(const QString& path) {
    const int first = addPath(path, false);
    showPane();
    playAt(first);
    list_->setFocus();
}

bool PlaylistPane::dropUrls(const QList<QUrl>& urls, bool onList) {
    QStringList paths;
    for (const QUrl& url : urls) {
        // Addresses that are not local files, such as http ones, keep their full text.
        paths << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    }
    if (!paths.isEmpty()) {
        dropFiles(paths, onList);
    }
    return !paths.isEmpty();
}

void PlaylistPane::dropFiles(const QStringList& files, bool onList) {
    if (locked_ || files.isEmpty()) {
        return;
    }
    if (onList) {
        addDropped(files);
        return;
    }
    // A drop outside the pane replaces the list: playback stops, playingPath_ is cleared, and Next
    // starts the new list unless something still plays.
    playback_.stopPlayback(StopReason::Stop);
    playingPath_.clear();
    model_.clear();
    addDropped(files);
    if (!playback_.isPlaying()) {
        playRelative(PlayStep::Next);
    }
}

PlayOutcome PlaylistPane::playRelative(PlayStep step) {
    Target target(*this);
    // Repeat is read at every step, since options_.listRepeat refers to the live setting.
    const PlayOutcome outcome = zt::playRelative(model_, step, options_.listRepeat != 0, target);
    // Repaints so the current mark moves to the new entry.
    list_->viewport()->update();
    return outcome;
}

void PlaylistPane::playAt(int index) {
    if (index < 0 || size_t(index) >= model_.size()) {
        return;
    }
    // Setting the index and then stepping Again plays exactly this entry through the stepper.
    model_.setCurrentIndex(index);
    playRelative(PlayStep::Again);
}

void PlaylistPane::playSelected() {
    const auto rows = selectedRows();
    if (rows.empty()) {
        return;
    }
    const PlaylistEntry& entry = model_.at(rows.front());
    // The first selected row becomes current even for channel entries; the portal gets the row
    // numbered from 1.
    model_.setCurrentIndex(int(rows.front()));
    list_->viewport()->update();
    if (isChannelEntry(entry.path)) {
        // A chapter of what the portal's page plays: the page moves within it, so its playback
        // is not stopped first (a stop would take the page back to its logo).
        host_.playPortalChannel(fromUtf8(entry.path), int(rows.front()) + 1);
        return;
    }
    // Every non-channel entry stops playback first; an entry with an empty path stops and plays
    // nothing.
    playback_.stopPlayback(StopReason::Stop);
    playingPath_.clear();
    if (entry.path.empty()) {
        return;
    }
    // A missing local file is reported after playback has stopped; stream addresses are not
    // checked.
    if (!isStreamAddress(entry.path) && !isReadableFile(entry.path)) {
        reportMissing(fromUtf8(entry.path));
        return;
    }
    playingPath_ = fromUtf8(entry.path);
    playback_.openMedia(playingPath_);
}

void PlaylistPane::deleteSelected() {
    const auto rows = selectedRows();
    if (rows.empty()) {
        return;
    }
    bool removesPlaying = false;
    // Matches by path, so removing any row whose path equals the playing one counts, duplicates
    // included.
    for (size_t row : rows) {
        removesPlaying = removesPlaying ||
                         (!playingPath_.isEmpty() && fromUtf8(model_.at(row).path) == playingPath_);
    }
    // The model keeps the current entry at its new index, or sets -1 when that entry was removed.
    model_.removeAt(rows);
    if (removesPlaying) {
        playback_.stopPlayback(StopReason::Stop);  // not the end of the media: nothing moves on
        playingPath_.clear();
        model_.setCurrentIndex(-1);
    }
    refreshList();
}

void PlaylistPane::sortByName() {
    model_.sortByName();
    refreshList();
}

void PlaylistPane::shuffle() {
    // Seeded from the steady clock at each call, so each shuffle differs.
    std::mt19937 generator(unsigned(std::chrono::steady_clock::now().time_since_epoch().count()));
    model_.shuffle(
        [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(generator); });
    refreshList();
}

void PlaylistPane::openListFile() {
    if (!dialogs_.openFile) {
        return;
    }
    const QString file = dialogs_.openFile(this, QStringLiteral("목록파일열기"), lastPath(),
                                           qtFilters(kListFilters));
    if (file.isEmpty()) {
        return;
    }
    rememberFolder(file);
    // The file name is captured by value, so it outlives this call.
    QTimer::singleShot(kListFileDelayMs, this, [this, file] { loadListFile(file); });
}

void PlaylistPane::loadListFile(const QString& file) {
    auto read = readListFile(platform::utf8ToPath(file.toStdString()));
    // A failed read leaves the list as it was, with no message.
    if (read.status != ListReadStatus::Ok) {
        return;
    }
    // The read list replaces the old one, and Next starts playing it.
    model_.assign(std::move(read.entries));
    refreshList();
    playRelative(PlayStep::Next);
}

void PlaylistPane::saveListAs() {
    // Nothing to save with an empty list or no save dialog.
    if (model_.empty() || !dialogs_.saveFile) {
        return;
    }
    const QString file = dialogs_.saveFile(this, QStringLiteral("목록파일저장"), lastPath(),
                                           qtFilters(kListFilters), QStringLiteral("els"));
    if (file.isEmpty()) {
        return;
    }
    rememberFolder(file);
    // A failure shows an error box; success is silent and leaves the default list alone.
    if (!writeListFile(platform::utf8ToPath(file.toStdString()), model_.entries())) {
        platform::messageBox(
            this, QStringLiteral("목록파일을 저장하지 못했습니다. (경로 : %1)").arg(file),
            QStringLiteral("에러"), platform::MessageIcon::Critical);
    }
}

namespace {

// The list's own keys. Insert and Delete whatever the modifiers; the others with Ctrl held.
struct PaneKey {
    // Qt key code, whether Ctrl is required, and the action it runs.
    int key;
    bool ctrl;
    void (*run)(PlaylistPane&);
};
constexpr PaneKey kPaneKeys[] = {
    {.key = Qt::Key_Insert, .ctrl = false, .run = [](PlaylistPane& p) { p.openFiles(false); }},
    {.key = Qt::Key_Delete, .ctrl = false, .run = [](PlaylistPane& p) { p.deleteSelected(); }},
    {.key = Qt::Key_A, .ctrl = true, .run = [](PlaylistPane& p) { p.listWidget()->selectAll(); }},
    {.key = Qt::Key_O, .ctrl = true, .run = [](PlaylistPane& p) { p.openListFile(); }},
    {.key = Qt::Key_S, .ctrl = true, .run = [](PlaylistPane& p) { p.saveListAs(); }},
    {.key = Qt::Key_M, .ctrl = true, .run = [](PlaylistPane& p) { p.shuffle(); }},
};

const PaneKey* paneKey(int key, Qt::KeyboardModifiers modifiers) {
    const bool ctrl = modifiers & Qt::ControlModifier;
    for (const PaneKey& k : kPaneKeys) {
        // Entries with ctrl false match whatever the modifiers, and Ctrl entries match with other
        // modifiers added; the first match wins, so Ctrl+Shift+S also saves.
        if (k.key == key && (!k.ctrl || ctrl)) {
            return &k;
        }
    }
    return nullptr;
}

}  // namespace

// Lets other code ask whether the pane would take a key, using the same table.
bool isPlaylistKey(int key, Qt::KeyboardModifiers modifiers) {
    return paneKey(key, modifiers) != nullptr;
}

bool PlaylistPane::handleKey(QKeyEvent* event) {
    const PaneKey* k = paneKey(event->key(), event->modifiers());
    if (!k) {
        return false;
    }
    k->run(*this);
    return true;
}

bool PlaylistPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        // Matched keys are consumed; any other key returns false and reaches the list as usual.
        return handleKey(static_cast<QKeyEvent*>(event));
    }
    // Every tool tip event on the viewport is consumed, so only the full display name is shown,
    // and only when SHOWTIP is on and the pointer is over a row.
    if (watched == list_->viewport() && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int row = list_->indexAt(help->pos()).row();
        if (options_.showTips && row >= 0 && size_t(row) < model_.size()) {
            QToolTip::showText(help->globalPos(), fromUtf8(model_.at(size_t(row)).displayName),
                               list_->viewport());
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zt
