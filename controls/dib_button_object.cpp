#include "controls/dib_button_object.h"

#include <QPainter>

namespace skivo {

namespace {
constexpr uint32_t kSliceKeyColour = 0x32FF32;
constexpr const char* kDefaultSlices[CDibButtonObject::kSlots] = {
    "head_up_blue.bmp",   "body_up.bmp",   "tail_up.bmp",
    "head_down_blue.bmp", "body_down.bmp", "tail_down.bmp",
};
}  // namespace

CDibButtonObject::CDibButtonObject() {
    resetDefaults();
    loadDefaultSlices();
}

void CDibButtonObject::loadDefaultSlices() {
    const auto folder = defaultImageFolder();
    for (int i = 0; i < kSlots; ++i) {
        const auto path = folder / kDefaultSlices[i];
        if (slices_[i].load(QString::fromStdString(path.string())) == 1) {
            slices_[i].setTransparent(true, kSliceKeyColour);
        }
    }
}

void CDibButtonObject::resetDefaults() {
    CPushButtonBase::resetDefaults();
    normalTextColour_ = colourInUse_ = 0;
    focusedTextColour_ = 0xFF0000;
    normalFrameColour_ = 0;
    framedColour_ = 0xFF0000;
}

int32_t CDibButtonObject::setOneProperty(int32_t id, const void* pointer, int32_t a, int32_t b) {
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
            framedColour_ = uint32_t(a);
            normalFrameColour_ = uint32_t(b);
            break;
        case 6:
            setTextColours(uint32_t(a), uint32_t(b));
            break;
        case 7:
            caption_.set(textOf(pointer));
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
            deleteIcon();
            break;
        case 12:
            if (a >= 0) {  // negative slots are not defined and leave every slot alone
                slices_[a % kSlots].load(textOf(pointer));
            }
            break;
        default:
            break;
    }
    return 0;
}

intptr_t CDibButtonObject::getOneProperty(int32_t id) const {
    switch (id) {
        case 1:
            return alwaysFrame_;
        case 2:
            return focusFrame_;
        case 3:
            return reinterpret_cast<intptr_t>(caption_.utf8());
        default:
            return 0;
    }
}

CDibButtonObject::SliceLayout CDibButtonObject::layout(const Rect& client) {
    SliceLayout out;
    const int count = std::max(0, client.width() / kBodyStep);
    for (int i = 0; i < count; ++i) {
        out.body.push_back(client.left + i * kBodyStep);
    }
    out.body.push_back(client.right - 61);
    out.head = client.left;
    out.tail = client.right - 6;
    return out;
}

void CDibButtonObject::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int base = pressed_ ? 3 : 0;
    const SliceLayout at = layout(clientRect_);
    const int top = clientRect_.top;
    for (int x : at.body) {
        slices_[base + 1].show(&p, x, top);
    }
    slices_[base].show(&p, at.head, top);
    slices_[base + 2].show(&p, at.tail, top);
    if (icon_ && icon_->loaded()) {
        const int shift = pressed_ ? 1 : 0;
        icon_->show(&p, clientRect_.left + iconX_ + 3 + shift,
                    (clientRect_.height() - iconHeight_) / 2 + iconY_ + 1 + shift);
    }
    paintCaption(p);
    frameRect(p, clientRect_, framed() ? framedColour_ : normalFrameColour_);
}

}  // namespace skivo
