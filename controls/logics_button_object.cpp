/*
 * Defines the logics push button as a table-driven kind description handed to CPushButtonBase. The
 * description holds setter and getter ids, default colours, the icon offset and a repaint rule.
 * The file also paints the button's body: a rounded outline, filled with the back colour unless
 * noFill_ is set. A bevel of single lines and pixels then goes over it, and the bevel switches
 * between raised and pressed.
 */
#include "controls/logics_button_object.h"

#include <QPainter>

namespace skivo {

namespace {

using enum PushAction;

// Setter ids 1 to 14 of this kind, each paired with the action it selects.
constexpr PushSetter kSetters[] = {
    {1, TextOffset},        {2, IconOffset},  {3, FontObject},        {4, CreateFont},
    {5, FrameNormalFramed}, {6, TextColours}, {7, CaptionAndRepaint}, {8, Icon},
    {9, AlwaysFrame},       {10, FocusFrame}, {11, NoFill},           {12, BackColour},
    {13, DeleteIcon},       {14, Repaint},
};
static_assert(idsCountFromOne(kSetters));

// Getter ids 1 to 4, each paired with the field it reads.
constexpr PushGetter kGetters[] = {
    {1, PushField::AlwaysFrame},
    {2, PushField::FocusFrame},
    {3, PushField::NoFill},  // hollow
    {4, PushField::Caption},
};
static_assert(idsCountFromOne(kGetters));

// The kind's defaults; colours are GDI 0x00BBGGRR values.
constexpr PushKind kLogics{
    .normalTextColour = 0,
    .focusedTextColour = 0,
    .backColour = 0xDDDDDD,
    .normalFrameColour = 0x969646,
    .framedColour = 0,
    .noFill = false,
    .iconLeft = 3,
    .iconTop = 1,
    .repaint = RepaintRule::ThroughParent,
    .setters = kSetters,
    .getters = kGetters,
};

}  // namespace

CLogicsButtonObject::CLogicsButtonObject() : CPushButtonBase(kLogics) {}

void CLogicsButtonObject::paintBevel(QPainter& p) const {
    // Right and bottom are exclusive, so r - 1 and b - 1 are the last column and row.
    const int l = clientRect_.left, t = clientRect_.top;
    const int r = clientRect_.right, b = clientRect_.bottom;
    constexpr uint32_t kWhite = 0xFFFFFF, kDark = 0x777777, kMid = 0xAAAAAA;
    constexpr uint32_t kEdge = 0xBBBBBB, kLight = 0xDDDDDD;
    if (!pressed_) {
        // Raised: white along the top and left, dark and mid lines along the bottom and right.
        // Each polyline leaves out its last point, and the pixels set afterwards close those ends;
        // for example (r - 2, t + 2) ends the dark line.
        polyline(p, kWhite, {{l + 2, b - 4}, {l + 2, t + 2}, {r - 3, t + 2}});
        polyline(p, kDark,
                 {{l + 3, b - 2}, {r - 3, b - 2}, {r - 3, b - 3}, {r - 2, b - 3}, {r - 2, t + 2}});
        polyline(p, kMid,
                 {{l + 3, b - 3}, {r - 4, b - 3}, {r - 4, b - 4}, {r - 3, b - 4}, {r - 3, t + 2}});
        for (QPoint px : {QPoint(r - 3, t + 1), QPoint(r - 2, t + 2), QPoint(l + 2, t + 1),
                          QPoint(l + 1, t + 2), QPoint(l + 1, b - 3), QPoint(l + 2, b - 2)}) {
            setPixel(p, px.x(), px.y(), kEdge);
        }
        setPixel(p, r - 3, t + 2, kLight);
        setPixel(p, l + 3, t + 3, kWhite);
        return;
    }
    // Pressed mirrors the raised bevel: white moves to the bottom and right, and the dark and mid
    // lines move to the top and left.
    polyline(p, kWhite, {{r - 3, t + 3}, {r - 3, b - 3}, {l + 2, b - 3}});
    polyline(p, kDark,
             {{r - 4, t + 1}, {l + 2, t + 1}, {l + 2, t + 2}, {l + 1, t + 2}, {l + 1, b - 3}});
    polyline(p, kMid,
             {{r - 4, t + 2}, {l + 3, t + 2}, {l + 3, t + 3}, {l + 2, t + 3}, {l + 2, b - 3}});
    for (QPoint px : {QPoint(r - 3, t + 1), QPoint(r - 2, t + 2), QPoint(r - 3, b - 2),
                      QPoint(r - 2, b - 3), QPoint(l + 1, b - 3), QPoint(l + 2, b - 2)}) {
        setPixel(p, px.x(), px.y(), kEdge);
    }
    setPixel(p, r - 3, t + 2, kLight);
    setPixel(p, r - 4, b - 4, kWhite);
}

void CLogicsButtonObject::paintBody(QPainter& p) const {
    // Antialiasing is turned off before save, so it outlasts the restore and the bevel's pixels
    // stay hard as well.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.save();
    p.setPen(QPen(gdiColour(frameColour()), 1));
    // With noFill_ set no brush is used and the background shows through the outline.
    p.setBrush(noFill_ ? QBrush(Qt::NoBrush) : QBrush(gdiColour(backColour_)));
    // The outline covers the client rectangle without its right column and bottom row.
    p.drawRoundedRect(QRectF(clientRect_.left, clientRect_.top, clientRect_.width() - 1,
                             clientRect_.height() - 1),
                      2.5, 2.5);
    p.restore();
    paintBevel(p);
}

}  // namespace skivo
