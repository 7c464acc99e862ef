/*
 * A push-button kind whose face is painted from six bitmap slices. They are loaded from the
 * default image folder at construction and can be replaced through the slice property. The shared
 * push-button base runs the setter and getter tables and calls back here for the slice property
 * and for painting. Painting lays body slices across the width, then head and tail over their
 * ends, then the frame.
 */
#include "controls/dib_button_object.h"

#include "controls/morvagdi.h"

#include <QPainter>

namespace skivo {

namespace {
// Default slices draw this colour as transparent.
constexpr uint32_t kSliceKeyColour = 0x32FF32;
constexpr const char* kDefaultSlices[CDibButtonObject::kSlots] = {
    "head_up_blue.bmp",   "body_up.bmp",   "tail_up.bmp",
    "head_down_blue.bmp", "body_down.bmp", "tail_down.bmp",
};

using enum PushAction;

// Id 12 (a slice image) is the DIB button's own.
constexpr PushSetter kSetters[] = {
    {1, TextOffset},        {2, IconOffset},  {3, FontObject},  {4, CreateFont},
    {5, FrameFramedNormal}, {6, TextColours}, {7, Caption},     {8, Icon},
    {9, AlwaysFrame},       {10, FocusFrame}, {11, DeleteIcon}, {12, Kind},
};
static_assert(idsCountFromOne(kSetters));

constexpr PushGetter kGetters[] = {
    {1, PushField::AlwaysFrame},
    {2, PushField::FocusFrame},
    {3, PushField::Caption},
};
static_assert(idsCountFromOne(kGetters));

// The slices cover the whole button, so there is no background colour of its own.
constexpr PushKind kDib{
    .normalTextColour = 0,
    .focusedTextColour = 0xFF0000,
    .backColour = 0xC0C0C0,
    .normalFrameColour = 0,
    .framedColour = 0xFF0000,
    .noFill = false,
    .iconLeft = 3,
    .iconTop = 1,
    .repaint = RepaintRule::Self,
    .setters = kSetters,
    .getters = kGetters,
};

}  // namespace

CDibButtonObject::CDibButtonObject() : CPushButtonBase(kDib) {
    loadDefaultSlices();
}

void CDibButtonObject::loadDefaultSlices() {
    const auto folder = defaultImageFolder();
    for (int i = 0; i < kSlots; ++i) {
        const auto path = folder / kDefaultSlices[i];
        // Only slices that load get transparency; a failed slot stays unloaded, and show draws
        // nothing for it.
        if (slices_[i].load(QString::fromStdString(path.string())) == 1) {
            slices_[i].setTransparent(true, kSliceKeyColour);
        }
    }
}

void CDibButtonObject::setKindProperty(int32_t id, const void* pointer, int32_t a, int32_t) {
    // Negative slots are not defined and leave every slot alone.
    if (id == MORVA_DIBBUTTON_SLICE && a >= 0) {
        // The slot wraps: a = 7 replaces slot 1. A slice loaded here is opaque, because a
        // successful load clears transparency.
        slices_[a % kSlots].load(textOf(pointer));
    }
}

CDibButtonObject::SliceLayout CDibButtonObject::layout(const Rect& client) {
    SliceLayout out;
    // Worked example: left 0, right 150 gives count 2 and body slices at 0, 60 and 89 (right - 61,
    // closing the gap before the tail), head at 0 and tail at 144.
    const int count = std::max(0, client.width() / kBodyStep);
    for (int i = 0; i < count; ++i) {
        out.body.push_back(client.left + i * kBodyStep);
    }
    out.body.push_back(client.right - 61);
    out.head = client.left;
    out.tail = client.right - 6;
    return out;
}

void CDibButtonObject::paintBody(QPainter& p) const {
    // Pressed selects slots 3..5, released 0..2.
    const int base = pressed_ ? 3 : 0;
    const SliceLayout at = layout(clientRect_);
    const int top = clientRect_.top;
    for (int x : at.body) {
        slices_[base + 1].show(&p, x, top);
    }
    // Head and tail are drawn after the body so they cover its ends.
    slices_[base].show(&p, at.head, top);
    slices_[base + 2].show(&p, at.tail, top);
}

void CDibButtonObject::paintOverText(QPainter& p) const {
    // The frame is drawn after the text, on the client rectangle's edge.
    frameRect(p, clientRect_, frameColour());
}

}  // namespace skivo
