/*
 * Implements an owner-drawn list box on QListWidget. A private delegate sizes every row from the
 * list's item height, and from the column width in multi-column mode. It hands painting to
 * paintCell, which fills and frames the cell in the normal or selected colours and then calls the
 * caller's drawer. create maps list-box window styles onto Qt flow, selection, frame and
 * scroll-bar settings before placing the window. Numeric property ids change sizes, colours or the
 * drawer, and then relayout or repaint.
 */
#include "controls/list_box_object.h"

#include <QAbstractItemDelegate>
#include <QPainter>
#include <QScrollBar>

namespace skivo {

namespace {

// Window styles of a list box.
constexpr uint32_t kListMultipleSel = 0x0008;
constexpr uint32_t kListMultiColumn = 0x0200;
constexpr uint32_t kListExtendedSel = 0x0800;
constexpr uint32_t kListNoSel = 0x4000;
constexpr uint32_t kClientEdge = 0x0200;  // extended style

class CellDelegate : public QAbstractItemDelegate {
  public:
    explicit CellDelegate(CListBoxObject* list) : QAbstractItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // A row at or past count draws nothing.
        if (index.row() >= list_->count() || list_->count() == 0) {
            return;
        }
        const QRect r = option.rect;
        // QRect's right() and bottom() are inclusive, so the exclusive GDI edges are rebuilt as
        // left + width and top + height.
        list_->paintCell(painter, {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()},
                         index.row(), option.state & QStyle::State_Selected);
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // Single-column rows span the viewport width and multi-column cells use the column width;
        // both are clamped to at least 1 pixel, so a zero or negative property still gives a
        // usable size.
        const int width = list_->multiColumn() ? list_->columnWidth() : list_->viewport()->width();
        return QSize(std::max(1, width), std::max(1, list_->itemHeight()));
    }

  private:
    CListBoxObject* list_;
};

}  // namespace

CListBoxObject::CListBoxObject() {
    // The normal fill starts from the style's Base colour rather than the member's default.
    normalFill_ = toColorRef(palette().color(QPalette::Base));
    setItemDelegate(new CellDelegate(this));
    // Every row shares itemHeight, so uniform sizes hold.
    setUniformItemSizes(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scroll bars stay off until create asks for them by style.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    applyFill();
}

void CListBoxObject::create(QWidget* parent, int32_t id, int32_t x, int32_t y, int32_t width,
                            int32_t height, uint32_t windowStyle, uint32_t extendedStyle) {
    // Multi-column lists lay items top to bottom and wrap into new columns as the height runs out.
    multiColumn_ = windowStyle & kListMultiColumn;
    if (multiColumn_) {
        setFlow(QListView::TopToBottom);
        setWrapping(true);
        setResizeMode(QListView::Adjust);
    }
    // Selection styles are checked as no-select, then extended, then multiple, so the earliest set
    // bit wins; none of them gives single selection.
    if (windowStyle & kListNoSel) {
        setSelectionMode(NoSelection);
    } else if (windowStyle & kListExtendedSel) {
        setSelectionMode(ExtendedSelection);
    } else if (windowStyle & kListMultipleSel) {
        setSelectionMode(MultiSelection);
    } else {
        setSelectionMode(SingleSelection);
    }
    // Either the border style or the client-edge extended style gives a box frame.
    if ((windowStyle & style::kBorder) || (extendedStyle & kClientEdge)) {
        setFrameShape(QFrame::Box);
    }
    setVerticalScrollBarPolicy((windowStyle & style::kVScroll) ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy((windowStyle & style::kHScroll) ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff);
    placeWindow(this, windowStyle, {x, y, x + width, y + height}, parent, id);
}

void CListBoxObject::applyFill() {
    // Base and Window are both set, and auto-fill is on, so the whole viewport shows the normal
    // fill and not only the cells.
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Base, gdiColour(normalFill_));
    p.setColor(QPalette::Window, gdiColour(normalFill_));
    viewport()->setPalette(p);
    viewport()->setAutoFillBackground(true);
}

void CListBoxObject::relayout() {
    // One pixel narrower and back makes the list measure its rows again.
    const QSize size = this->size();
    resize(size.width() - 1, size.height());
    resize(size);
    // doItemsLayout redoes the row geometry with the new size hint.
    doItemsLayout();
    viewport()->update();
}

int32_t CListBoxObject::setOneProperty(int32_t id, const void* pointer, int32_t a, int32_t b) {
    switch (id) {
        case 1:
            // Property 1 is the column width and property 2 the item height, each read with
            // valueOf(pointer, a).
            columnWidth_ = valueOf(pointer, a);
            relayout();
            break;
        case 2:
            // Only the low 16 bits are kept, so 0x10014 gives 20 pixels.
            itemHeight_ = valueOf(pointer, a) & 0xFFFF;
            relayout();
            break;
        case 3:
            // Properties 3 and 4 take the fill in a and the frame in b as GDI colours; only the
            // normal fill goes into the viewport palette, and paintCell reads the rest.
            normalFill_ = uint32_t(a);
            normalFrame_ = uint32_t(b);
            applyFill();
            viewport()->update();
            break;
        case 4:
            selectedFill_ = uint32_t(a);
            selectedFrame_ = uint32_t(b);
            viewport()->update();
            break;
        case 5:
            // Property 5 takes the drawer function from `pointer`; null turns custom drawing off.
            drawer_ = reinterpret_cast<MorvaListItemDrawer>(const_cast<void*>(pointer));
            viewport()->update();
            break;
        default:
            break;
    }
    // Setting always returns 0, even for unknown ids.
    return 0;
}

intptr_t CListBoxObject::getOneProperty(int32_t id) const {
    switch (id) {
        case 1:
            return columnWidth_;
        case 2:
            return itemHeight_;
        default:
            return 0;
    }
}

void CListBoxObject::paintCell(QPainter* painter, const Rect& cell, int row, bool selected) {
    const uint32_t fill = selected ? selectedFill_ : normalFill_;
    const uint32_t frame = selected ? selectedFrame_ : normalFrame_;
    fillRect(*painter, cell, fill);
    // The frame is drawn after the fill, on the cell's edge pixels, so it stays visible.
    skivo::frameRect(*painter, cell, frame);
    if (drawer_) {
        // save and restore keep any pen, brush or font the drawer sets from reaching later cells.
        painter->save();
        drawer_(this, row, MorvaGdiRect{cell.left, cell.top, cell.right, cell.bottom}, painter,
                selected ? 1 : 0);
        painter->restore();
    }
}

}  // namespace skivo
