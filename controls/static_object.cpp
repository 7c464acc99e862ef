/*
 * Paints a static text from its own state. The style word's low four bits pick left, centre or
 * right alignment, the centre-image bit centres a single line vertically, and an optional
 * background fill goes under the text. create and subclass set up the window and caption.
 * setOneProperty changes state without repainting, except for the repaint id. resizeEvent keeps
 * the text rectangle equal to the client rectangle shifted by the offset.
 */
#include "controls/static_object.h"

#include <QPainter>

namespace skivo {

namespace {
// Setter ids, numbered from 1; the getter uses a numbering of its own.
enum StaticProperty : int32_t {
    kTextColour = 1,
    kCaption,
    kFontObject,
    kCreateFont,
    kTransparent,
    kMultiLine,
    kBackColour,
    kTextOffset,
    kRepaint,
};
}  // namespace

CStaticObject::CStaticObject() {
    resetDefaults();
}

void CStaticObject::resetDefaults() {
    textColour_ = 0;
    backColour_ = 0xC0C0C0;
    transparent_ = true;
    multiLine_ = false;
    offsetX_ = offsetY_ = 0;
    font_.reset();
}

void CStaticObject::readWindow() {
    clientRect_ = Rect::fromSize(width(), height());
    textRect_ = clientRect_;
}

void CStaticObject::create(const QString& caption, uint32_t windowStyle, const Rect& rect,
                           QWidget* parent, int32_t id) {
    placeWindow(this, windowStyle, rect, parent, id);
    caption_.set(caption);
    readWindow();
}

void CStaticObject::subclass(int32_t id, QWidget* dialog) {
    // An object may be reused, so the defaults are restored first; when subclassDialogItem yields
    // nothing, the caption and rectangles keep their earlier values.
    resetDefaults();
    if (auto text = subclassDialogItem(this, dialog, id)) {
        caption_.set(*text);
        readWindow();
    }
}

int32_t CStaticObject::setOneProperty(int32_t id, const void* pointer, int32_t a, int32_t b) {
    switch (id) {
        case kTextColour:
            textColour_ = uint32_t(valueOf(pointer, a));
            break;
        case kCaption:
            caption_.set(textOf(pointer));
            break;
        case kFontObject:
            font_.borrow(pointer);
            break;
        case kCreateFont:
            font_.create(a != 0, b, pointer);
            break;
        case kTransparent:
            transparent_ = flagOf(pointer, a);
            break;
        case kMultiLine:
            multiLine_ = flagOf(pointer, a);
            break;
        case kBackColour:
            backColour_ = uint32_t(valueOf(pointer, a));
            break;
        case kTextOffset:
            // Only left and top move, so an offset narrows the text area: client (0,0,100,20) with
            // offset (4,2) gives text (4,2,100,20). An unchanged offset leaves the rectangle
            // untouched.
            if (a != offsetX_ || b != offsetY_) {
                offsetX_ = a;
                offsetY_ = b;
                textRect_.left = clientRect_.left + a;
                textRect_.top = clientRect_.top + b;
            }
            break;
        case kRepaint:
            repaintThroughParent(this);
            break;
        default:
            break;
    }
    return 0;
}

// Getter ids differ from setter ids: 1 text colour, 2 the caption as UTF-8, 3 transparent, 4
// multi-line, 5 back colour.
intptr_t CStaticObject::getOneProperty(int32_t id) const {
    switch (id) {
        case 1:
            return textColour_;
        case 2:
            return reinterpret_cast<intptr_t>(caption_.utf8());
        case 3:
            return transparent_;
        case 4:
            return multiLine_;
        case 5:
            return backColour_;
        default:
            return 0;
    }
}

void CStaticObject::resizeEvent(QResizeEvent*) {
    // The text rectangle follows the client rectangle, keeping the offset.
    clientRect_ = Rect::fromSize(width(), height());
    textRect_ = clientRect_;
    textRect_.left += offsetX_;
    textRect_.top += offsetY_;
}

void CStaticObject::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!transparent_) {
        fillRect(painter, clientRect_, backColour_);
    }
    // The low nibble is compared as a whole value, not as bits: 1 centres, 2 right-aligns,
    // anything else stays left.
    const uint32_t word = windowStyle(this);
    unsigned flags = kTextLeft;
    if ((word & 0xF) == style::kStaticCentre) {
        flags = kTextCentre;
    } else if ((word & 0xF) == style::kStaticRight) {
        flags = kTextRight;
    }
    // Vertical centring only works on a single line; the multi-line flag lifts both.
    if (!multiLine_) {
        flags |= kTextSingleLine;
        if (word & style::kStaticCentreImage) {
            flags |= kTextVCentre;
        }
    }
    drawText(painter, textRect_, flags, caption_.text(), font_.font(), textColour_);
}

}  // namespace skivo
