/*
 * Runs a check box or radio button. Mouse and space-key input set the tracking flags, and these
 * choose one of eight state images at paint time. A completed click goes through activate, which
 * sends kSetCheck to this button (and clears radio siblings with the same message), then reports
 * the click to the parent. Outside callers read and set the state with kGetCheck and kSetCheck,
 * which event hands to onMessage. Of the property setters only the caption (id 4) repaints by
 * itself; the other changes show after id 9 or the next state change.
 */
#include "controls/check_button_object.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace skivo {

namespace {
constexpr uint32_t kImageKeyColour = 0x00FF00;
constexpr const char* kDefaultImages[CCheckButtonObject::kSlots] = {
    "check_up2.bmp", "check_up1.bmp", "check_down2.bmp", "check_down1.bmp",
    "radio_up2.bmp", "radio_up1.bmp", "radio_down2.bmp", "radio_down1.bmp",
};
// Text indent past the image, pixels.
constexpr int kImageIndent = 17;

bool isRadioStyle(uint32_t word) {
    const uint32_t kind = word & 0xF;
    return kind == style::kButtonRadio || kind == style::kButtonAutoRadio;
}
}  // namespace

CCheckButtonObject::CCheckButtonObject() {
    resetDefaults();
    loadDefaultImages();
}

void CCheckButtonObject::loadDefaultImages() {
    // A slot whose file fails to load stays unloaded, and paintEvent then draws no image for that
    // state. Only loaded images get the key-colour transparency.
    const auto folder = defaultImageFolder();
    for (int i = 0; i < kSlots; ++i) {
        const auto path = folder / kDefaultImages[i];
        if (images_[i].load(QString::fromStdString(path.string())) == 1) {
            images_[i].setTransparent(true, kImageKeyColour);
        }
    }
}

void CCheckButtonObject::resetDefaults() {
    // A virtual call made while the base is being built cannot reach this override, so the
    // constructor calls it again to take these values.
    CButtonBase::resetDefaults();
    normalTextColour_ = colourInUse_ = 0;
    focusedTextColour_ = 0x800000;
    backColour_ = 0xC0C0C0;
    transparent_ = true;
    gap_ = 5;
    checkState_ = 0;
}

int32_t CCheckButtonObject::setOneProperty(int32_t id, const void* pointer, int32_t a, int32_t b) {
    switch (id) {
        case 1:
            setTextColours(uint32_t(a), uint32_t(b));
            break;
        case 2:
            font_.borrow(pointer);
            break;
        case 3:
            font_.create(a != 0, b, pointer);
            break;
        case 4:
            caption_.set(textOf(pointer));
            repaintButton();
            break;
        case 5:
            transparent_ = flagOf(pointer, a);
            break;
        case 6:
            backColour_ = uint32_t(valueOf(pointer, a));
            break;
        case 7:
            gap_ = valueOf(pointer, a);
            break;
        case 8:
            // The slot index wraps, so a = 11 loads slot 3.
            if (a >= 0) {  // negative slots are not defined and leave every slot alone
                images_[a % kSlots].load(textOf(pointer));
            }
            break;
        case 9:
            repaintButton();
            break;
        default:
            break;
    }
    return 0;
}

intptr_t CCheckButtonObject::getOneProperty(int32_t id) const {
    switch (id) {
        case 1:
            // Only ids 1 to 4 have getters; every other id returns 0.
            return reinterpret_cast<intptr_t>(caption_.utf8());
        case 2:
            return transparent_;
        case 3:
            return backColour_;
        case 4:
            return gap_;
        default:
            return 0;
    }
}

intptr_t CCheckButtonObject::onMessage(const platform::Message& message) {
    switch (message.number) {
        case kSetCheck:
            // Only the low byte of wParam becomes the state. A set answers 1, a get answers the
            // current state, and any other message answers 0.
            setCheck(uint8_t(message.wParam & 0xFF));
            return 1;
        case kGetCheck:
            return checkState_;
        default:
            return 0;
    }
}

bool CCheckButtonObject::event(QEvent* e) {
    if (e->type() == platform::MessageEvent::eventType()) {
        auto* m = static_cast<platform::MessageEvent*>(e);
        // The result goes back to the sender through the event, and returning true keeps the
        // message from the base handler.
        m->result = onMessage(m->message);
        return true;
    }
    return CButtonBase::event(e);
}

void CCheckButtonObject::setCheck(uint8_t state) {
    checkState_ = state;
    repaintButton();
}

int CCheckButtonObject::currentSlot() const {
    // States other than 0 and 1 (an "indeterminate" 2 from a caller) have no image.
    if (checkState_ > 1) {
        return -1;
    }
    // The image shows pressed while the mouse is held down inside the button, or while the space
    // key is held. For example, a set radio button with the space held gives 1 + 2 + 4 = slot 7.
    const bool down = (tracking_ && pressed_) || spaceDown_;
    return checkState_ + (down ? 2 : 0) + (isRadio() ? 4 : 0);
}

void CCheckButtonObject::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!transparent_) {
        fillRect(p, clientRect_, backColour_);
    }
    const uint32_t word = windowStyle(this);
    // When both the top and bottom bits are set, neither flag holds, and the image and text are
    // centred vertically.
    const bool top = (word & style::kButtonTop) && !(word & style::kButtonBottom);
    const bool bottom = (word & style::kButtonBottom) && !(word & style::kButtonTop);
    const int slot = currentSlot();
    const CDibObject* image = slot >= 0 ? &images_[slot] : nullptr;
    const int imageHeight = image ? image->displayHeight() : 0;
    // With the top style alone imageY_ is not recomputed, so the value from the previous paint (0
    // at first) stays in use. For example, a client height of 20 and an image of 13 give 10 - 6 =
    // 4 when centred.
    if (bottom) {
        imageY_ = clientRect_.bottom - imageHeight;
    } else if (!top) {
        imageY_ = clientRect_.height() / 2 - imageHeight / 2;
    }
    if (image && image->loaded()) {
        image->show(&p, transparent_ ? 0 : gap_, imageY_);
    }

    Rect text = clientRect_;
    // With transparent_ false and gap_ 5, the image sits at x 5 and the text starts 22 pixels past
    // the client left.
    text.left += kImageIndent + (transparent_ ? 0 : gap_);
    unsigned flags = kTextSingleLine;
    // The whole centre mask must be present before the right bit is tested, so a word with only
    // part of it set falls through to the right-alignment test.
    if ((word & style::kButtonCentre) == style::kButtonCentre) {
        flags |= kTextCentre;
    } else if (word & style::kButtonRight) {
        flags |= kTextRight;
    }
    if (bottom) {
        flags |= kTextBottom;
    } else if (!top) {
        flags |= kTextVCentre;
    }
    drawText(p, text, flags, caption_.text(), font_.font(), colourInUse_);
}

void CCheckButtonObject::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // Only the left button starts tracking; the press both pushes the image in and takes the
    // focus.
    takeFocus();
    tracking_ = true;
    pressed_ = true;
    repaintButton();
}

void CCheckButtonObject::mouseMoveEvent(QMouseEvent* event) {
    if (!tracking_) {
        return;
    }
    const bool inside = rect().contains(event->position().toPoint());
    // The button repaints only when the pointer crosses the edge, not on every move.
    if (inside != pressed_) {
        pressed_ = inside;
        repaintButton();
    }
}

void CCheckButtonObject::mouseReleaseEvent(QMouseEvent* event) {
    if (!tracking_ || event->button() != Qt::LeftButton) {
        return;
    }
    tracking_ = false;
    pressed_ = false;
    if (rect().contains(event->position().toPoint())) {
        // The state changes only when the release lands inside the button.
        activate();
    }
    repaintButton();
    notifyClicked(this);  // also after a release outside; the parent may delete us here
}

void CCheckButtonObject::keyPressEvent(QKeyEvent* event) {
    if (!isSpace(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Auto-repeated presses are ignored, so holding space repaints once.
    if (!event->isAutoRepeat()) {
        spaceDown_ = true;
        repaintButton();
    }
}

void CCheckButtonObject::keyReleaseEvent(QKeyEvent* event) {
    if (!isSpace(event)) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    // spaceDown_ is set only by a press on this button, so a space released after a press
    // elsewhere (or after focus loss cleared it) does nothing.
    if (event->isAutoRepeat() || !spaceDown_) {
        return;
    }
    spaceDown_ = false;
    activate();
    repaintButton();
    // A change made from the keyboard is reported like one made with the mouse.
    notifyClicked(this);
}

void CCheckButtonObject::focusOutEvent(QFocusEvent* event) {
    // Clears the held space so that a release arriving after the focus has left cannot activate.
    spaceDown_ = false;
    CButtonBase::focusOutEvent(event);
}

void CCheckButtonObject::activate() {
    if (!isRadio()) {
        // The state goes through the same kSetCheck message that outside callers send, so
        // onMessage and setCheck apply it. A set box (1) becomes 0, and a clear box or state 2
        // becomes 1.
        platform::send(this, kSetCheck, checkState_ ? 0 : 1);
        return;
    }
    clearRadioSiblings();
    platform::send(this, kSetCheck, 1);
}

void CCheckButtonObject::clearRadioSiblings() {
    QWidget* parent = parentWidget();
    if (!parent) {
        return;
    }
    QList<QWidget*> siblings;
    // The siblings are the parent's non-window widget children in child order.
    for (QObject* child : parent->children()) {
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) {
            siblings.append(w);
        }
    }
    const auto self = siblings.indexOf(this);
    // The run extends outward from this button and stops at the first widget whose style word is
    // not radio. For example, with siblings [label, r1, self, r2, edit], r1 and r2 are cleared.
    auto clearRun = [&](qsizetype from, int step) {
        for (qsizetype i = from; i >= 0 && i < siblings.size(); i += step) {
            if (!isRadioStyle(windowStyle(siblings[i]))) {
                break;
            }
            platform::send(siblings[i], kSetCheck, 0);
        }
    };
    clearRun(self - 1, -1);
    clearRun(self + 1, +1);
}

}  // namespace skivo
