// An owner-drawn list box: the list paints each cell's frame and fill and hands the cell to
// the caller's list-item drawer for its content. Items are managed with the QListWidget API.
#pragma once

#include "controls/control_support.h"
#include "controls/morvagdi.h"

#include <QListWidget>

namespace skivo {

class CListBoxObject : public QListWidget {
  public:
    CListBoxObject();

    void create(QWidget* parent, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                uint32_t windowStyle, uint32_t extendedStyle);

    int32_t setOneProperty(int32_t id, const void* pointer, int32_t a, int32_t b);
    intptr_t getOneProperty(int32_t id) const;

    int32_t columnWidth() const { return columnWidth_; }
    int32_t itemHeight() const { return itemHeight_; }
    bool multiColumn() const { return multiColumn_; }
    // Paints one cell (GDI rectangle with right and bottom exclusive) and calls the drawer.
    void paintCell(QPainter* painter, const Rect& cell, int row, bool selected);

  private:
    void relayout();
    void applyFill();

    int32_t columnWidth_ = 80;  // pixels, multi-column lists only
    int32_t itemHeight_ = 20;   // pixels
    uint32_t normalFill_ = 0xFFFFFF;
    uint32_t normalFrame_ = 0xFFFFFF;
    uint32_t selectedFill_ = 0xF0FBFF;
    uint32_t selectedFrame_ = 0xFFFFFF;
    bool multiColumn_ = false;
    MorvaListItemDrawer drawer_ = nullptr;
};

}  // namespace skivo
