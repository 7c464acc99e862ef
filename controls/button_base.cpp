#include "controls/button_base.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace skivo {

CButtonBase::CButtonBase() {
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_Hover, false);
}

void CButtonBase::resetDefaults() {
    font_.reset();
    tracking_ = pressed_ = spaceDown_ = false;
}

void CButtonBase::create(const QString& caption, uint32_t windowStyle, const Rect& rect,
                         QWidget* parent, int32_t id) {
    placeWindow(this, windowStyle, rect, parent, id);
    setFocusPolicy((windowStyle & style::kTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    caption_.set(caption);
    clientRect_ = Rect::fromSize(width(), height());
}

void CButtonBase::subclass(int32_t id, QWidget* dialog) {
    resetDefaults();
    if (auto text = subclassDialogItem(this, dialog, id)) {
        caption_.set(*text);
        clientRect_ = Rect::fromSize(width(), height());
        setFocusPolicy((windowStyle(this) & style::kTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void CButtonBase::setTextColours(uint32_t focused, uint32_t normal) {
    focusedTextColour_ = focused;
    normalTextColour_ = normal;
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

bool CButtonBase::isSpace(const QKeyEvent* event) const {
    return event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier;
}

void CPushButtonBase::resetDefaults() {
    CButtonBase::resetDefaults();
    alwaysFrame_ = false;
    focusFrame_ = true;
    iconX_ = iconY_ = textX_ = textY_ = 0;
    iconHeight_ = 15;
    textLeft_ = clientRect_.left;
    icon_.reset();
}

Rect CPushButtonBase::textRect() const {
    Rect r = clientRect_.moved(textX_, textY_);
    r.left = textLeft_ + iconX_ + textX_;
    return r;
}

void CPushButtonBase::setTextOffset(int32_t x, int32_t y) {
    textX_ = x;
    textY_ = y;
}

void CPushButtonBase::setIconOffset(int32_t x, int32_t y) {
    iconX_ = x;
    iconY_ = y;
}

void CPushButtonBase::loadIcon(const void* path, int32_t a, int32_t b) {
    iconX_ = iconY_ = textX_ = textY_ = 0;
    const QString file = textOf(path);
    if (file.isEmpty()) {
        icon_.reset();
        textLeft_ = clientRect_.left;
        return;
    }
    if (!icon_) {
        icon_ = std::make_unique<CDibObject>();
    }
    if (icon_->load(file) == 1) {
        iconHeight_ = icon_->imageHeight();
        textLeft_ = clientRect_.left + icon_->imageWidth();
    }
    icon_->setTransparent(uint8_t(a) != 0, uint32_t(b));
}

void CPushButtonBase::paintCaption(QPainter& painter) const {
    const Rect r = pressed_ ? textRect().moved(1, 2) : textRect().moved(0, 1);
    drawText(painter, r, kTextCentre | kTextVCentre | kTextSingleLine, caption_.text(),
             font_.font(), colourInUse_);
}

void CPushButtonBase::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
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
    if (inside != pressed_) {
        pressed_ = inside;
        repaintButton();
    }
}

void CPushButtonBase::mouseReleaseEvent(QMouseEvent* event) {
    if (!tracking_ || event->button() != Qt::LeftButton) {
        return;
    }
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
        pressed_ = tracking_;
    }
    CButtonBase::focusOutEvent(event);
}

}  // namespace skivo
