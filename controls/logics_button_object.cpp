#include "controls/logics_button_object.h"

#include <QPainter>

namespace skivo {

CLogicsButtonObject::CLogicsButtonObject() {
    resetDefaults();
}

void CLogicsButtonObject::resetDefaults() {
    CPushButtonBase::resetDefaults();
    focusedTextColour_ = normalTextColour_ = colourInUse_ = 0;
    backColour_ = 0xDDDDDD;
    normalFrameColour_ = 0x969646;
    framedColour_ = 0;
    hollow_ = false;
}

int32_t CLogicsButtonObject::setOneProperty(int32_t id, const void* pointer, int32_t a, int32_t b) {
    switch (id) {
        case 1:
            setTextOffset(a, b);
            break;
        case 2:
            setIconOffset(a, b);
            break;
        case 3:
            font_.borrow(pointer);
            break;
        case 4:
            font_.create(a != 0, b, pointer);
            break;
        case 5:
            normalFrameColour_ = uint32_t(a);
            framedColour_ = uint32_t(b);
            break;
        case 6:
            setTextColours(uint32_t(a), uint32_t(b));
            break;
        case 7:
            caption_.set(textOf(pointer));
            repaintButton();
            break;
        case 8:
            loadIcon(pointer, a, b);
            break;
        case 9:
            alwaysFrame_ = flagOf(pointer, a);
            break;
        case 10:
            focusFrame_ = flagOf(pointer, a);
            break;
        case 11:
            hollow_ = flagOf(pointer, a);
            break;
        case 12:
            backColour_ = uint32_t(valueOf(pointer, a));
            break;
        case 13:
            deleteIcon();
            break;
        case 14:
            repaintButton();
            break;
        default:
            break;
    }
    return 0;
}

intptr_t CLogicsButtonObject::getOneProperty(int32_t id) const {
    switch (id) {
        case 1:
            return alwaysFrame_;
        case 2:
            return focusFrame_;
        case 3:
            return hollow_;
        case 4:
            return reinterpret_cast<intptr_t>(caption_.utf8());
        default:
            return 0;
    }
}

void CLogicsButtonObject::paintBevel(QPainter& p) const {
    const int l = clientRect_.left, t = clientRect_.top;
    const int r = clientRect_.right, b = clientRect_.bottom;
    constexpr uint32_t kWhite = 0xFFFFFF, kDark = 0x777777, kMid = 0xAAAAAA;
    constexpr uint32_t kEdge = 0xBBBBBB, kLight = 0xDDDDDD;
    if (!pressed_) {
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

void CLogicsButtonObject::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(gdiColour(framed() ? framedColour_ : normalFrameColour_), 1));
    p.setBrush(hollow_ ? QBrush(Qt::NoBrush) : QBrush(gdiColour(backColour_)));
    // The outline covers the client rectangle without its right column and bottom row.
    p.drawRoundedRect(QRectF(clientRect_.left, clientRect_.top, clientRect_.width() - 1,
                             clientRect_.height() - 1),
                      2.5, 2.5);
    paintBevel(p);
    if (icon_ && icon_->loaded()) {
        const int shift = pressed_ ? 1 : 0;
        icon_->show(&p, clientRect_.left + iconX_ + 3 + shift,
                    (clientRect_.height() - iconHeight_) / 2 + iconY_ + 1 + shift);
    }
    paintCaption(p);
}

}  // namespace skivo
