/*
 * Defines the bitmap kind of push button: a setter table, a getter table and default colours are
 * handed to CPushButtonBase, which maps numbered property ids through those tables and calls back
 * here for ids marked Kind and for the painting hooks. The base paintEvent draws the body, the
 * icon, the under-text layer and then the caption, so the corner marks and the 3-D inset drawn
 * here lie beneath the caption. The icon comes from an image-list record naming a strip resource.
 */
#include "controls/bitmap_button_object.h"

#include "controls/image_strip.h"
#include "controls/morvagdi.h"

#include <QPainter>

#include <cstring>

namespace skivo {

namespace {

using enum PushAction;

// Ids 1, 2 (the corner-mark colour pairs) and 10 (the image list) are the bitmap button's own.
constexpr PushSetter kSetters[] = {
    {1, Kind},
    {2, Kind},
    {3, TextOffset},
    {4, IconOffset},
    {5, FontObject},
    {6, CreateFont},
    {7, FrameFramedNormal},
    {8, TextColours},
    {9, CaptionAndRepaint},
    {10, Kind},
    {11, AlwaysFrame},
    {12, FocusFrame},
    {13, NoFill},
    {14, BackColour},
    {15, Repaint},
};
// setOneProperty indexes this table by id minus 1, so ids must run 1, 2, 3… without gaps: id 10
// reads kSetters[9], which is {10, Kind}.
static_assert(idsCountFromOne(kSetters));

constexpr PushGetter kGetters[] = {
    {1, PushField::AlwaysFrame},
    {2, PushField::FocusFrame},
    {3, PushField::NoFill},  // transparent
    {4, PushField::Caption},
};
// getOneProperty indexes the same way: id 3 reads kGetters[2], the NoFill flag.
static_assert(idsCountFromOne(kGetters));

// CPushButtonBase::resetDefaults copies these values into the button; with noFill true, the
// ThroughParentIfNoFill rule repaints through the parent so that the parent's background shows
// through the unfilled body.
constexpr PushKind kBitmap{
    .normalTextColour = 0x800000,
    .focusedTextColour = 0xFF0000,
    .backColour = 0xC0C0C0,
    .normalFrameColour = 0,
    .framedColour = 0xFF00FF,
    .noFill = true,
    .iconLeft = 12,
    .iconTop = 0,
    .repaint = RepaintRule::ThroughParentIfNoFill,
    .setters = kSetters,
    .getters = kGetters,
};

}  // namespace

// The base constructor calls its own resetDefaults by qualified name, so the override below does
// not run here; the mark colours start from the member initialisers, which hold the same values.
CBitmapButtonObject::CBitmapButtonObject() : CPushButtonBase(kBitmap) {}

void CBitmapButtonObject::resetDefaults() {
    CPushButtonBase::resetDefaults();
    normalMarkColour_ = 0xFFFFFF;
    framedMarkColour_ = 0x00FF00;
    pressedMarkColour_ = 0xFFFF00;
    releasedMarkColour_ = 0x808080;
    listIcon_ = QImage();
}

// Reached from setOneProperty for the ids whose action is Kind; any other id is ignored.
void CBitmapButtonObject::setKindProperty(int32_t id, const void* pointer, int32_t a, int32_t b) {
    switch (id) {
        case MORVA_BITMAP_MARK_COLOURS:
            framedMarkColour_ = uint32_t(a);
            normalMarkColour_ = uint32_t(b);
            break;
        case MORVA_BITMAP_INNER_COLOURS:
            pressedMarkColour_ = uint32_t(a);
            releasedMarkColour_ = uint32_t(b);
            break;
        case MORVA_BITMAP_IMAGE_LIST:
            setImageList(a != 0, pointer);
            break;
        default:
            break;
    }
}

// The icon is cleared and the offsets reset before anything else, so a switched-off or null record
// leaves a button with no icon and its text starting at the client's left edge.
void CBitmapButtonObject::setImageList(bool on, const void* pointer) {
    listIcon_ = QImage();
    resetOffsets(clientRect_.left);
    if (!on || !pointer) {
        return;
    }
    MorvaImageListRecord record;
    // Copying the record out with memcpy means the caller's pointer needs no particular alignment.
    std::memcpy(&record, pointer, sizeof record);
    iconHeight_ = record.imageHeight;
    textLeft_ = clientRect_.left + record.imageWidth;
    listIcon_ = stripImage(loadStrip(record.resourceId), 0, record.imageWidth, record.imageHeight,
                           record.maskColour);
}

void CBitmapButtonObject::paintBody(QPainter& p) const {
    const int l = clientRect_.left, t = clientRect_.top;
    const int r = clientRect_.right, b = clientRect_.bottom;
    if (!noFill_) {
        fillRect(p, clientRect_, backColour_);
    }
    frameRect(p, clientRect_, frameColour());
    // Corner marks follow framed() and the inner marks follow pressed_, so hover-like framing and
    // pressing repaint different parts.
    const uint32_t outer = framed() ? framedMarkColour_ : normalMarkColour_;
    // The top-left mark returns to its first point and closes a triangle; the bottom-right mark is
    // an open corner 6 pixels on a side.
    polyline(p, outer, {{l + 10, t + 3}, {l + 3, t + 3}, {l + 3, t + 10}, {l + 10, t + 3}});
    polyline(p, outer, {{r - 10, b - 4}, {r - 4, b - 4}, {r - 4, b - 10}});
}

void CBitmapButtonObject::paintIcon(QPainter& p, QPoint at) const {
    p.drawImage(at, listIcon_);
}

void CBitmapButtonObject::paintUnderText(QPainter& p) const {
    const int l = clientRect_.left, t = clientRect_.top;
    const int r = clientRect_.right, b = clientRect_.bottom;
    const uint32_t inner = pressed_ ? pressedMarkColour_ : releasedMarkColour_;
    polyline(p, inner, {{l + 8, t + 4}, {l + 4, t + 4}, {l + 4, t + 8}, {l + 8, t + 4}});
    polyline(p, inner, {{l + 6, t + 5}, {l + 5, t + 5}, {l + 5, t + 7}});
    polyline(p, inner, {{r - 10, b - 5}, {r - 5, b - 5}, {r - 5, b - 10}});
    const Rect inset{l + 1, t + 1, r - 1, b - 1};
    // The two edge colours swap, so the bevel looks sunken while pressed and raised otherwise.
    if (pressed_) {
        draw3dRect(p, inset, 0x808080, 0xFFFFFF);
    } else {
        draw3dRect(p, inset, 0xFFFFFF, 0x808080);
    }
}

}  // namespace skivo
