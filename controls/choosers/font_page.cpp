/*
 * Builds the font chooser's page and keeps its font record in step with the controls. The
 * constructor lays out the labels, the two owner-drawn lists, the four check boxes and the
 * preview. It then fills the face list and puts the record on the controls before it connects the
 * lists' selection signal. After that, each selection change in either list, and each WM_COMMAND
 * from a check box, runs readBack. readBack copies the state of all the controls into font_ and
 * passes it to the preview. The list drawers are free functions that reach the page through the
 * list's parent widget.
 */
#include "controls/choosers/font_page.h"

#include "controls/check_button_object.h"
#include "controls/choosers/font_preview.h"
#include "controls/choosers/utf8_buffer.h"
#include "controls/image_strip.h"
#include "controls/list_box_object.h"
#include "controls/static_object.h"

#include <QCollator>
#include <QFontDatabase>
#include <QPainter>

#include <algorithm>

namespace skivo {

namespace {

constexpr uint32_t kChild = MORVA_WS_CHILD | MORVA_WS_VISIBLE;
constexpr uint32_t kListStyle =
    kChild | MORVA_WS_VSCROLL | MORVA_LBS_NOTIFY | MORVA_LBS_OWNERDRAWFIXED;
constexpr uint32_t kSizeListStyle = kListStyle | MORVA_LBS_MULTICOLUMN | MORVA_WS_HSCROLL;
constexpr uint32_t kNormalFill = 0xEEEEEE;
constexpr uint32_t kSelectedFill = 0xDCDCC6;
constexpr uint32_t kCellFrame = 0xFFFFFF;
constexpr uint32_t kSelectedInk = 0x000000;
constexpr uint32_t kNormalInk = 0x808080;
constexpr int kMarkSide = 16;
// Item data role that holds whether a face is scalable. fillFaces sets it and drawFace reads it to
// decide whether to draw the mark.
constexpr int kScalableRole = Qt::UserRole;

// A label with its identifier and rectangle in page coordinates.
struct Label {
    int id;
    const char* text;
    Rect at;
};

// The boxes in the order of CFontPage::boxes_, with their rectangles.
struct Box {
    int id;
    const char* text;
    Rect at;
};

// The page's layout, for the page size the chooser gives it (444 × 296).
constexpr Label kLabels[] = {
    {22100, "폰트 종류", {0, 0, 200, 16}},
    {22105, "폰트 크기", {212, 0, 444, 16}},
    {22102, "폰트 속성", {212, 126, 444, 142}},
};
constexpr Box kBoxes[] = {
    {CFontPage::kBoldId, "굵게", {212, 146, 326, 166}},
    {CFontPage::kItalicId, "기울임꼴", {330, 146, 444, 166}},
    {CFontPage::kUnderlineId, "밑줄", {212, 170, 326, 190}},
    {CFontPage::kStrikeOutId, "취소선", {330, 170, 444, 190}},
};
constexpr Rect kFaceListAt{0, 18, 200, 196};
constexpr Rect kSizeListAt{212, 18, 444, 120};
constexpr Rect kPreviewAt{0, 204, 444, 296};

// The drawers get the list only as a void pointer, so the page is found as the list's parent
// widget. Returns null for a null list, or for a parent that is not a CFontPage.
CFontPage* pageOf(void* list) {
    auto* widget = static_cast<QWidget*>(list);
    return widget ? dynamic_cast<CFontPage*>(widget->parentWidget()) : nullptr;
}

// Gives empty text for a null list, for a widget that is not a QListWidget, or for an index that
// has no item.
QString itemText(void* list, int32_t index) {
    auto* widget = dynamic_cast<QListWidget*>(static_cast<QWidget*>(list));
    const QListWidgetItem* item = widget ? widget->item(index) : nullptr;
    return item ? item->text() : QString();
}

Rect rectOf(const MorvaGdiRect& cell) {
    return {cell.left, cell.top, cell.right, cell.bottom};
}

// The font is built once and shared by both drawers. Text is grey unless the cell is selected.
void drawItemText(QPainter& p, const Rect& at, const QString& text, bool selected) {
    static const QFont font = makeGdiFont(12, 400, QStringLiteral("굴림체"));
    drawText(p, at, kTextLeft | kTextVCentre | kTextSingleLine, text, font,
             selected ? kSelectedInk : kNormalInk);
}

// Face list drawer: the scalable mark, then the face name from left + 20.
void drawFace(void* list, int32_t index, MorvaGdiRect cell, void* painter, int32_t selected) {
    auto& p = *static_cast<QPainter*>(painter);
    auto* widget = dynamic_cast<QListWidget*>(static_cast<QWidget*>(list));
    const CFontPage* page = pageOf(list);
    // Only faces that fillFaces marked scalable get the mark: image 1 when selected, image 0
    // otherwise, 2 pixels in from the cell's top left. The name then starts at left + 20, which
    // clears the 16-pixel mark.
    if (widget && page && widget->item(index)->data(kScalableRole).toBool()) {
        p.drawImage(QPoint(cell.left + 2, cell.top + 2), page->mark(selected != 0));
    }
    Rect at = rectOf(cell);
    at.left += 20;
    drawItemText(p, at, itemText(list, index), selected != 0);
}

// Size list drawer: the number from left + 6.
void drawSize(void* list, int32_t index, MorvaGdiRect cell, void* painter, int32_t selected) {
    Rect at = rectOf(cell);
    at.left += 6;
    drawItemText(*static_cast<QPainter*>(painter), at, itemText(list, index), selected != 0);
}

// Creates an owner-drawn list on the page with the given item height, the shared cell fills and
// frame, and its drawer. The drawer goes through the property's pointer argument.
CListBoxObject* makeList(QWidget* page, int id, const Rect& at, uint32_t style, int itemHeight,
                         MorvaListItemDrawer drawer) {
    auto* list = new CListBoxObject();
    list->create(page, id, at.left, at.top, at.width(), at.height(), style, 0);
    list->setOneProperty(MORVA_LIST_ITEM_HEIGHT, nullptr, itemHeight, 0);
    list->setOneProperty(MORVA_LIST_NORMAL_CELL, nullptr, kNormalFill, kCellFrame);
    list->setOneProperty(MORVA_LIST_SELECTED_CELL, nullptr, kSelectedFill, kCellFrame);
    list->setOneProperty(MORVA_LIST_DRAWER, reinterpret_cast<const void*>(drawer), 0, 0);
    return list;
}

// Returns the row of the first selected item, or -1 when nothing is selected. readBack treats -1
// as "keep the record's value".
int selectedRow(const QListWidget* list) {
    const auto items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.first());
}

}  // namespace

CFontPage::CFontPage(QSize size, const MorvaLogFont& font, QWidget* parent)
    : QWidget(parent), font_(font) {
    resize(size);
    // The mark strip is cut into 16 × 16 images. mark() returns an empty image for any index the
    // strip did not yield.
    marks_ = stripImages(loadStrip(kMarkStripId), kMarkSide, kMarkSide, kMarkMask);
    build();
    fillFaces();
    showRecord();
    // Connected only now: putting the record on show is not an edit.
    for (CListBoxObject* list : {faces_, sizes_}) {
        // readBack reads every control at once, so a change in either list rewrites the whole
        // record.
        QObject::connect(list, &QListWidget::itemSelectionChanged, this, [this] { readBack(); });
    }
}

void CFontPage::build() {
    for (const Label& label : kLabels) {
        auto* text = new CStaticObject();
        text->create(QString::fromUtf8(label.text), kChild, label.at, this, label.id);
        text->setOneProperty(MORVA_STATIC_CREATE_FONT, "굴림체", 1, 12);
    }
    faces_ = makeList(this, kFaceListId, kFaceListAt, kListStyle, 20, drawFace);
    sizes_ = makeList(this, kSizeListId, kSizeListAt, kSizeListStyle, 18, drawSize);
    // Columns are 31 pixels wide. With the multicolumn style the 128 sizes, 3 to 130, wrap into
    // columns and scroll sideways.
    sizes_->setOneProperty(MORVA_LIST_COLUMN_WIDTH, nullptr, 31, 0);
    for (int size = kSmallestSize; size <= kLargestSize; ++size) {
        sizes_->addItem(QString::number(size));
    }
    // boxes_ follows the order of kBoxes (bold, italic, underline, strike-out). showRecord and
    // readBack index it by that position.
    for (std::size_t i = 0; i < std::size(kBoxes); ++i) {
        auto* check = new CCheckButtonObject();
        check->create(QString::fromUtf8(kBoxes[i].text), kChild | MORVA_BS_AUTOCHECKBOX,
                      kBoxes[i].at, this, kBoxes[i].id);
        boxes_[i] = check;
    }
    preview_ = new CFontPreview(this);
    preview_->setGeometry(kPreviewAt.toQRect());
}

void CFontPage::fillFaces() {
    QStringList families = QFontDatabase::families();
    // The list keeps its faces sorted the way people read them, whatever the system's order.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(families.begin(), families.end(),
              [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    for (const QString& family : families) {
        auto* item = new QListWidgetItem(family, faces_);
        item->setData(kScalableRole, QFontDatabase::isScalable(family));
    }
}

// Searches kBoxes linearly and returns null for an id that is not one of the four boxes. onMessage
// relies on that null to ignore other commands.
CCheckButtonObject* CFontPage::box(int id) const {
    for (std::size_t i = 0; i < std::size(kBoxes); ++i) {
        if (kBoxes[i].id == id) {
            return boxes_[i];
        }
    }
    return nullptr;
}

// Index 1 is the selected mark and index 0 the normal one. A strip with fewer images gives the
// static empty image.
const QImage& CFontPage::mark(bool selected) const {
    static const QImage none;
    const int index = selected ? 1 : 0;
    return index < marks_.size() ? marks_[index] : none;
}

void CFontPage::showRecord() {
    // The face name is read from the record's fixed-size buffer.
    const QString face = readUtf8(font_.faceName, sizeof font_.faceName);
    const auto found = faces_->findItems(face, Qt::MatchFixedString);  // case-insensitive
    // A face that is not installed leaves the face list with no selection.
    if (!found.isEmpty()) {
        faces_->setCurrentItem(found.first());
        faces_->scrollToItem(found.first());
    }
    // A height of 12 selects row 9. A height below 3 or above 130 gives a row out of range and
    // leaves the size list unselected.
    const int sizeRow = font_.height - kSmallestSize;
    if (sizeRow >= 0 && sizeRow < sizes_->count()) {
        sizes_->setCurrentRow(sizeRow);
        sizes_->scrollToItem(sizes_->item(sizeRow));
    }
    // Bold shows as checked only for a weight of exactly 700; a weight such as 600 shows
    // unchecked. The states follow the order of boxes_.
    const uint8_t states[] = {uint8_t(font_.weight == 700), font_.italic, font_.underline,
                              font_.strikeOut};
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        platform::send(boxes_[i], MORVA_BM_SETCHECK, states[i] ? 1 : 0);
    }
    showPreview();
}

void CFontPage::readBack() {
    // No face selected (the record's face is not installed): the record keeps its face and
    // still takes the size and the styles the user picks.
    const int face = selectedRow(faces_);
    if (face >= 0) {
        // Writes the chosen face's name into the record's fixed-size faceName buffer.
        writeUtf8Prefix(faces_->item(face)->text(), font_.faceName, sizeof font_.faceName);
    }
    // No size selected (the record's height is outside 3..130): the record keeps its height.
    const int size = selectedRow(sizes_);
    if (size >= 0) {
        // Row 9 becomes a height of 12.
        font_.height = size + kSmallestSize;
    }
    font_.weight = 400 + 300 * boxes_[0]->checkState();
    font_.italic = boxes_[1]->checkState();
    font_.underline = boxes_[2]->checkState();
    font_.strikeOut = boxes_[3]->checkState();
    showPreview();
}

// Any weight other than 700 is previewed as 400, matching how showRecord reads bold.
void CFontPage::showPreview() {
    preview_->setSampleFont(readUtf8(font_.faceName, sizeof font_.faceName), font_.height,
                            font_.weight == 700 ? 700 : 400, font_.italic != 0,
                            font_.underline != 0, font_.strikeOut != 0);
}

// A WM_COMMAND whose low word of wParam is one of the four box ids rereads the whole record,
// whatever the notification. Other messages are ignored, and the result is always 0.
intptr_t CFontPage::onMessage(const platform::Message& message) {
    if (message.number == platform::WM_COMMAND &&
        box(platform::lowWord(message.wParam)) != nullptr) {
        readBack();
    }
    return 0;
}

}  // namespace skivo
