/*
 * Implements the shared behaviour of owner-drawn buttons: CButtonBase holds the caption, font,
 * text colours and press flags, and CPushButtonBase adds a table-driven property interface and
 * painting. The PushKind passed at construction supplies the defaults and the id tables;
 * setOneProperty and getOneProperty map a 1-based id to an action or a field, and actions marked
 * Kind go to the subclass's setKindProperty. The mouse and the space key each drive pressed_
 * through a press and release pair and report a click with notifyClicked. Every visible change
 * goes through repaintButton, which chooses between update() and a repaint through the parent by
 * the kind's rule.
 */
#include "controls/button_base.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace skivo {

// Click focus only until create or subclass reads the tab-stop style.
CButtonBase::CButtonBase() {
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_Hover, false);
}

// All three press flags are cleared so that a reused button starts unpressed.
void CButtonBase::resetDefaults() {
    font_.reset();
    tracking_ = pressed_ = spaceDown_ = false;
}

void CButtonBase::create(const QString& caption, uint32_t windowStyle, const Rect& rect,
                         QWidget* parent, int32_t id) {
    placeWindow(this, windowStyle, rect, parent, id);
    setFocusPolicy((windowStyle & style::kTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    caption_.set(caption);
    // clientRect_ is in widget coordinates from 0,0; it is recomputed here, after subclassing and
    // on each resize, because painting and the offsets are measured from it.
    clientRect_ = Rect::fromSize(width(), height());
}

void CButtonBase::subclass(int32_t id, QWidget* dialog) {
    resetDefaults();
    // When subclassDialogItem yields nothing, the button keeps the state that resetDefaults has
    // just set.
    if (auto text = subclassDialogItem(this, dialog, id)) {
        caption_.set(*text);
        clientRect_ = Rect::fromSize(width(), height());
        setFocusPolicy((windowStyle(this) & style::kTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void CButtonBase::setTextColours(uint32_t focused, uint32_t normal) {
    focusedTextColour_ = focused;
    normalTextColour_ = normal;
    // The colour in use follows the current focus, so the change shows on the repaint that
    // follows.
    colourInUse_ = hasFocus() ? focused : normal;
    repaintButton();
}

void CButtonBase::focusInEvent(QFocusEvent*) {
    colourInUse_ = focusedTextColour_;
    repaintButton();
}

void CButtonBase::focusOutEvent(QFocusEvent*) {
    colourInUse_ = normalTextColour_;
    repaintButton();
}

void CButtonBase::resizeEvent(QResizeEvent*) {
    clientRect_ = Rect::fromSize(width(), height());
}

void CButtonBase::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click arrives as a press followed by this event; it is
    // swallowed, so a double-click clicks once.
    event->accept();
    if (tracking_ || pressed_) {
        tracking_ = false;
        pressed_ = false;
        repaintButton();
    }
}

void CButtonBase::takeFocus() {
    if (!hasFocus()) {
        setFocus(Qt::MouseFocusReason);
    }
}

// Only an unmodified space counts; Shift+Space and other keys go to the QWidget handlers.
bool CButtonBase::isSpace(const QKeyEvent* event) const {
    return event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier;
}

// Called by qualified name so that the base version runs; a derived override would not be reached
// from a constructor in any case.
CPushButtonBase::CPushButtonBase(const PushKind& kind) : kind_(kind) {
    CPushButtonBase::resetDefaults();
}

void CPushButtonBase::resetDefaults() {
    CButtonBase::resetDefaults();
    // Starts with the unfocused colour; focusInEvent switches it.
    normalTextColour_ = colourInUse_ = kind_.normalTextColour;
    focusedTextColour_ = kind_.focusedTextColour;
    backColour_ = kind_.backColour;
    normalFrameColour_ = kind_.normalFrameColour;
    framedColour_ = kind_.framedColour;
    noFill_ = kind_.noFill;
    alwaysFrame_ = false;
    focusFrame_ = true;
    iconHeight_ = 15;
    // Offsets are zeroed and the text starts at the client's left edge, as if there were no icon.
    resetOffsets(clientRect_.left);
    icon_.reset();
}

void CPushButtonBase::repaintButton() {
    // For the bitmap kind (ThroughParentIfNoFill) with noFill_ set, the parent repaints; once
    // NoFill is cleared, a plain update() is enough.
    const bool throughParent = kind_.repaint == RepaintRule::ThroughParent ||
                               (kind_.repaint == RepaintRule::ThroughParentIfNoFill && noFill_);
    if (throughParent) {
        repaintThroughParent(this);
    } else {
        update();
    }
}

// Returns 0 for every id, whether applied or ignored.
int32_t CPushButtonBase::setOneProperty(int32_t id, const void* pointer, int32_t a, int32_t b) {
    // Ids count from 1 without gaps (checked where each table is defined).
    if (id < 1 || std::size_t(id) > kind_.setters.size()) {
        return 0;
    }
    // For the bitmap table, id 9 gives CaptionAndRepaint and id 10 gives Kind.
    const PushAction action = kind_.setters[std::size_t(id) - 1].action;
    if (action == PushAction::Kind) {
        setKindProperty(id, pointer, a, b);
    } else {
        apply(action, pointer, a, b);
    }
    return 0;
}

// Most actions only store values; only TextColours, CaptionAndRepaint and Repaint repaint, so a
// caller that sets several properties ends with Repaint to show them.
void CPushButtonBase::apply(PushAction action, const void* pointer, int32_t a, int32_t b) {
    switch (action) {
        case PushAction::TextOffset:
            textX_ = a;
            textY_ = b;
            break;
        case PushAction::IconOffset:
            iconX_ = a;
            iconY_ = b;
            break;
        case PushAction::FontObject:
            font_.borrow(pointer);
            break;
        case PushAction::CreateFont:
            font_.create(a != 0, b, pointer);
            break;
        // The same frame-colour pair in either argument order, so a kind's table can pick the
        // order its ids use.
        case PushAction::FrameNormalFramed:
            normalFrameColour_ = uint32_t(a);
            framedColour_ = uint32_t(b);
            break;
        case PushAction::FrameFramedNormal:
            framedColour_ = uint32_t(a);
            normalFrameColour_ = uint32_t(b);
            break;
        case PushAction::TextColours:
            setTextColours(uint32_t(a), uint32_t(b));
            break;
        case PushAction::Caption:
            caption_.set(textOf(pointer));
            break;
        case PushAction::CaptionAndRepaint:
            caption_.set(textOf(pointer));
            repaintButton();
            break;
        case PushAction::Icon:
            loadIcon(pointer, a, b);
            break;
        case PushAction::AlwaysFrame:
            alwaysFrame_ = flagOf(pointer, a);
            break;
        case PushAction::FocusFrame:
            focusFrame_ = flagOf(pointer, a);
            break;
        case PushAction::NoFill:
            noFill_ = flagOf(pointer, a);
            break;
        case PushAction::BackColour:
            backColour_ = uint32_t(valueOf(pointer, a));
            break;
        case PushAction::DeleteIcon:
            icon_.reset();
            break;
        case PushAction::Repaint:
            repaintButton();
            break;
        case PushAction::Kind:  // dispatched to the kind before we get here
            break;
    }
}

void CPushButtonBase::setKindProperty(int32_t, const void*, int32_t, int32_t) {}

// Flags come back as 0 or 1; Caption returns the address of the caption's UTF-8 bytes as an
// integer.
intptr_t CPushButtonBase::getOneProperty(int32_t id) const {
    if (id < 1 || std::size_t(id) > kind_.getters.size()) {
        return 0;
    }
    switch (kind_.getters[std::size_t(id) - 1].field) {
        case PushField::AlwaysFrame:
            return alwaysFrame_;
        case PushField::FocusFrame:
            return focusFrame_;
        case PushField::NoFill:
            return noFill_;
        case PushField::Caption:
            return reinterpret_cast<intptr_t>(caption_.utf8());
    }
    return 0;
}

// The rect is clientRect_ moved by the text offset, with its left edge replaced: icon width 16,
// iconX_ 2 and textX_ 3 on a client left of 0 give a left of 21.
Rect CPushButtonBase::textRect() const {
    Rect r = clientRect_.moved(textX_, textY_);
    r.left = textLeft_ + iconX_ + textX_;
    return r;
}

void CPushButtonBase::resetOffsets(int32_t textLeft) {
    iconX_ = iconY_ = textX_ = textY_ = 0;
    textLeft_ = textLeft;
}

// The offsets are zeroed but textLeft_ is kept; an empty path drops the icon and moves the text
// back to the client's left edge.
void CPushButtonBase::loadIcon(const void* path, int32_t a, int32_t b) {
    const QString file = textOf(path);
    resetOffsets(textLeft_);
    if (file.isEmpty()) {
        icon_.reset();
        textLeft_ = clientRect_.left;
        return;
    }
    if (!icon_) {
        icon_ = std::make_unique<CDibObject>();
    }
    // Only a load result of 1 takes the image's height and width; otherwise the previous values
    // stay.
    if (icon_->load(file) == 1) {
        iconHeight_ = icon_->imageHeight();
        textLeft_ = clientRect_.left + icon_->imageWidth();
    }
    // The transparency flag is the low byte of a and b is the transparent colour, applied whether
    // or not the load succeeded.
    icon_->setTransparent(uint8_t(a) != 0, uint32_t(b));
}

void CPushButtonBase::paintIcon(QPainter& painter, QPoint at) const {
    icon_->show(&painter, at.x(), at.y());
}

void CPushButtonBase::paintCaption(QPainter& painter) const {
    // The caption drops one pixel normally and moves one right and two down while pressed, so the
    // text looks pushed in.
    const Rect r = pressed_ ? textRect().moved(1, 2) : textRect().moved(0, 1);
    drawText(painter, r, kTextCentre | kTextVCentre | kTextSingleLine, caption_.text(),
             font_.font(), colourInUse_);
}

void CPushButtonBase::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintBody(p);
    if (hasIcon()) {
        const int shift = pressed_ ? 1 : 0;
        // Vertically centred, then shifted: a client height of 23 with an icon height of 15 gives
        // (23 - 15) / 2 = 4, plus iconY_, the kind's iconTop and 1 more while pressed.
        paintIcon(
            p, QPoint(clientRect_.left + iconX_ + kind_.iconLeft + shift,
                      (clientRect_.height() - iconHeight_) / 2 + iconY_ + kind_.iconTop + shift));
    }
    paintUnderText(p);
    paintCaption(p);
    paintOverText(p);
}

void CPushButtonBase::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // Focus is taken before tracking starts, so the focused text colour shows on the press
    // repaint.
    takeFocus();
    tracking_ = true;
    pressed_ = true;
    repaintButton();
}

void CPushButtonBase::mouseMoveEvent(QMouseEvent* event) {
    if (!tracking_) {
        return;
    }
    const bool inside = rect().contains(event->position().toPoint());
    // While the button is held, pressed_ follows whether the pointer is inside, and a repaint
    // happens only when that changes.
    if (inside != pressed_) {
        pressed_ = inside;
        repaintButton();
    }
}

void CPushButtonBase::mouseReleaseEvent(QMouseEvent* event) {
    if (!tracking_ || event->button() != Qt::LeftButton) {
        return;
    }
    // The press state is cleared and repainted before notifyClicked, since nothing may run after
    // it; releasing outside the button ends tracking without a click.
    tracking_ = false;
    pressed_ = false;
    repaintButton();
    if (rect().contains(event->position().toPoint())) {
        notifyClicked(this);  // the parent may delete us here: nothing after this
    }
}

void CPushButtonBase::keyPressEvent(QKeyEvent* event) {
    if (!isSpace(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Auto-repeat presses are ignored, so holding space does not repaint again; spaceDown_ records
    // that the press began on this button.
    if (!event->isAutoRepeat()) {
        spaceDown_ = true;
        pressed_ = true;
        repaintButton();
    }
}

void CPushButtonBase::keyReleaseEvent(QKeyEvent* event) {
    if (!isSpace(event)) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    // Only a space that went down on this button clicks it.
    if (event->isAutoRepeat() || !spaceDown_) {
        return;
    }
    spaceDown_ = false;
    pressed_ = false;
    repaintButton();
    notifyClicked(this);
}

void CPushButtonBase::focusOutEvent(QFocusEvent* event) {
    // A space held while the focus leaves does not keep the button pushed in.
    if (spaceDown_) {
        spaceDown_ = false;
        // If the mouse is still held down on the button, it stays pushed in.
        pressed_ = tracking_;
    }
    CButtonBase::focusOutEvent(event);
}

}  // namespace skivo
