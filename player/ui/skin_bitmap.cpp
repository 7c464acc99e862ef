/*
 * Owns one DIB object of the controls library and draws it with a QPainter. The constructor leaves
 * the bitmap unloaded, with no object and size 0 x 0, whenever an export, the file or a valid size
 * is missing; draw and tile then do nothing. Only the delete and show exports are kept, and a move
 * hands the object over, so the moved-from bitmap deletes nothing.
 */
#include "player/ui/skin_bitmap.h"

#include <QPainter>

namespace zt {

bool controlsUsable(const morvagdi::Api& api) {
    // All five exports must be bound, or the constructor calls none of them.
    return api.CreateDibObject && api.DeleteDibObject && api.ShowDibImage &&
           api.SetDibOneProperty && api.GetDibOneProperty;
}

SkinBitmap::SkinBitmap(const morvagdi::Api& api, const QString& path, bool keyed) {
    if (!controlsUsable(api)) {
        return;
    }
    // Stored before creation, so release can delete an object that was created but then failed to
    // load.
    delete_ = api.DeleteDibObject;
    show_ = api.ShowDibImage;
    dib_ = api.CreateDibObject(path.toUtf8().constData());
    // A property value of 0 for MORVA_DIB_GET_LOADED means the file did not load.
    if (!dib_ || api.GetDibOneProperty(dib_, MORVA_DIB_GET_LOADED) == 0) {
        release();
        return;
    }
    const auto* size =
        reinterpret_cast<const MorvaDibSize*>(api.GetDibOneProperty(dib_, MORVA_DIB_GET_SIZE));
    // Rejecting sizes under 1 keeps loaded(), which tests width > 0, true only for a drawable
    // object and keeps tile's step positive.
    if (!size || size->width <= 0 || size->height <= 0) {
        release();
        return;
    }
    size_ = QSize(size->width, size->height);
    if (keyed) {
        // Sets kSkinKeyColour as the object's transparent colour.
        api.SetDibOneProperty(dib_, MORVA_DIB_TRANSPARENT, nullptr, 1, int32_t(kSkinKeyColour));
    }
}

SkinBitmap::~SkinBitmap() {
    release();
}

SkinBitmap::SkinBitmap(SkinBitmap&& other) noexcept
    : delete_(other.delete_), show_(other.show_), dib_(other.dib_), size_(other.size_) {
    // The source gives up the object, so its destructor deletes nothing, and it reads as unloaded.
    other.dib_ = nullptr;
    other.size_ = {};
}

SkinBitmap& SkinBitmap::operator=(SkinBitmap&& other) noexcept {
    if (this != &other) {
        // The current object is freed before the other's is taken; the self check keeps a
        // self-move from freeing it.
        release();
        delete_ = other.delete_;
        show_ = other.show_;
        dib_ = other.dib_;
        size_ = other.size_;
        other.dib_ = nullptr;
        other.size_ = {};
    }
    return *this;
}

void SkinBitmap::release() {
    // Clearing dib_ makes a second release a no-op.
    if (dib_ && delete_) {
        delete_(dib_);
    }
    dib_ = nullptr;
    size_ = {};
}

void SkinBitmap::draw(QPainter& painter, int x, int y) const {
    if (loaded()) {
        show_(dib_, &painter, x, y);
    }
}

void SkinBitmap::tile(QPainter& painter, int x0, int x1, int y) const {
    if (!loaded() || x1 <= x0) {
        return;
    }
    painter.save();
    // Clips to the strip from x0 to x1, intersected with any clip already set; with width 10, x0 5
    // and x1 28, copies go at 5, 15 and 25, and the last is cut to 3 pixels.
    painter.setClipRect(QRect(x0, y, x1 - x0, height()),
                        painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    for (int x = x0; x < x1; x += width()) {
        draw(painter, x, y);
    }
    painter.restore();
}

SkinBitmap SkinFolder::load(const QString& name, bool keyed) const {
    return SkinBitmap(*api_, path(name), keyed);
}

QString SkinFolder::path(const QString& name) const {
    return programFolder_ + QStringLiteral("/vdk_image/") + name;
}

}  // namespace zt
