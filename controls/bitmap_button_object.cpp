#include "controls/bitmap_button_object.h"

#include "controls/dib_object.h"
#include "controls/morvagdi.h"

#include <QFile>
#include <QPainter>

#include <cstring>

namespace skivo {

namespace {

// The strip of an image list: the caller's Qt resource ":/bitmap/<id>.bmp" first, then the
// bitmap "<id>.bmp" among the library's images.
QImage loadStrip(int32_t resourceId) {
    const QString resource = QStringLiteral(":/bitmap/%1.bmp").arg(resourceId);
    if (QFile::exists(resource)) {
        return QImage(resource).convertToFormat(QImage::Format_RGB32);
    }
    CDibObject dib;
    const auto file = defaultImageFolder() / (std::to_string(resourceId) + ".bmp");
    if (dib.load(QString::fromStdString(file.string())) != 1) {
        return {};
    }
    return dib.image();
}

}  // namespace

CBitmapButtonObject::CBitmapButtonObject() {
    resetDefaults();
}

void CBitmapButtonObject::resetDefaults() {
    CPushButtonBase::resetDefaults();
    normalTextColour_ = colourInUse_ = 0x800000;
    focusedTextColour_ = 0xFF0000;
    backColour_ = 0xC0C0C0;
    normalFrameColour_ = 0;
    framedColour_ = 0xFF00FF;
    normalMarkColour_ = 0xFFFFFF;
    framedMarkColour_ = 0x00FF00;
    pressedMarkColour_ = 0xFFFF00;
    releasedMarkColour_ = 0x808080;
    transparent_ = true;
    listIcon_ = QImage();
}

void CBitmapButtonObject::repaintButton() {
    if (transparent_) {
        repaintThroughParent(this);
    } else {
        update();
    }
}

void CBitmapButtonObject::setImageList(bool on, const void* pointer) {
    listIcon_ = QImage();
    iconX_ = iconY_ = textX_ = textY_ = 0;
    if (!on || !pointer) {
        textLeft_ = clientRect_.left;
        return;
    }
    MorvaImageListRecord record;
    std::memcpy(&record, pointer, sizeof record);
    iconHeight_ = record.imageHeight;
    textLeft_ = clientRect_.left + record.imageWidth;
    const QImage strip = loadStrip(record.resourceId);
    if (strip.isNull() || record.imageWidth <= 0 || record.imageHeight <= 0) {
        return;
    }
    listIcon_ = strip.copy(0, 0, record.imageWidth, record.imageHeight)
                    .convertToFormat(QImage::Format_ARGB32);
    const QRgb mask = gdiColour(record.maskColour).rgb() & 0xFFFFFF;
    for (int y = 0; y < listIcon_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(listIcon_.scanLine(y));
        for (int x = 0; x < listIcon_.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == mask) {
                line[x] = 0;
            }
        }
    }
}

int32_t CBitmapButtonObject::setOneProperty(int32_t id, const void* pointer, int32_t a, int32_t b) {
    switch (id) {
        case 1:
            framedMarkColour_ = uint32_t(a);
            normalMarkColour_ = uint32_t(b);
            break;
        case 2:
            pressedMarkColour_ = uint32_t(a);
            releasedMarkColour_ = uint32_t(b);
            break;
        case 3:
            setTextOffset(a, b);
            break;
        case 4:
            setIconOffset(a, b);
            break;
        case 5:
            font_.borrow(pointer);
            break;
        case 6:
            font_.create(a != 0, b, pointer);
            break;
        case 7:
            framedColour_ = uint32_t(a);
            normalFrameColour_ = uint32_t(b);
            break;
        case 8:
            setTextColours(uint32_t(a), uint32_t(b));
            break;
        case 9:
            caption_.set(textOf(pointer));
            repaintButton();
            break;
        case 10:
            setImageList(a != 0, pointer);
            break;
        case 11:
            alwaysFrame_ = flagOf(pointer, a);
            break;
        case 12:
            focusFrame_ = flagOf(pointer, a);
            break;
        case 13:
            transparent_ = flagOf(pointer, a);
            break;
        case 14:
            backColour_ = uint32_t(valueOf(pointer, a));
            break;
        case 15:
            repaintButton();
            break;
        default:
            break;
    }
    return 0;
}

intptr_t CBitmapButtonObject::getOneProperty(int32_t id) const {
    switch (id) {
        case 1:
            return alwaysFrame_;
        case 2:
            return focusFrame_;
        case 3:
            return transparent_;
        case 4:
            return reinterpret_cast<intptr_t>(caption_.utf8());
        default:
            return 0;
    }
}

void CBitmapButtonObject::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int l = clientRect_.left, t = clientRect_.top;
    const int r = clientRect_.right, b = clientRect_.bottom;
    if (!transparent_) {
        fillRect(p, clientRect_, backColour_);
    }
    const bool isFramed = framed();
    frameRect(p, clientRect_, isFramed ? framedColour_ : normalFrameColour_);
    const uint32_t outer = isFramed ? framedMarkColour_ : normalMarkColour_;
    polyline(p, outer, {{l + 10, t + 3}, {l + 3, t + 3}, {l + 3, t + 10}, {l + 10, t + 3}});
    polyline(p, outer, {{r - 10, b - 4}, {r - 4, b - 4}, {r - 4, b - 10}});
    if (!listIcon_.isNull()) {
        const int shift = pressed_ ? 1 : 0;
        p.drawImage(QPoint(l + iconX_ + 12 + shift,
                           (clientRect_.height() - iconHeight_) / 2 + iconY_ + shift),
                    listIcon_);
    }
    const uint32_t inner = pressed_ ? pressedMarkColour_ : releasedMarkColour_;
    polyline(p, inner, {{l + 8, t + 4}, {l + 4, t + 4}, {l + 4, t + 8}, {l + 8, t + 4}});
    polyline(p, inner, {{l + 6, t + 5}, {l + 5, t + 5}, {l + 5, t + 7}});
    polyline(p, inner, {{r - 10, b - 5}, {r - 5, b - 5}, {r - 5, b - 10}});
    const Rect inset{l + 1, t + 1, r - 1, b - 1};
    if (pressed_) {
        draw3dRect(p, inset, 0x808080, 0xFFFFFF);
    } else {
        draw3dRect(p, inset, 0xFFFFFF, 0x808080);
    }
    paintCaption(p);
}

}  // namespace skivo
