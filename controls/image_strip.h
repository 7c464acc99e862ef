// Image lists: a bitmap strip of equally wide images, found by resource identifier, cut into
// its images with a mask colour left out.
#pragma once

#include <QImage>
#include <QList>

#include <cstdint>

namespace skivo {

// The strip of resource `resourceId`: the caller's Qt resource ":/bitmap/<id>.bmp" first, then
// the bitmap "<id>.bmp" among the library's images. Null when neither loads.
QImage loadStrip(int32_t resourceId);

// Image `index` of a strip of `width` × `height` images, with the pixels of `maskColorRef`
// (0x00BBGGRR) made transparent. Null when the image starts past the strip's end.
QImage stripImage(const QImage& strip, int index, int width, int height, uint32_t maskColorRef);

// Every whole image of the strip, in order.
QList<QImage> stripImages(const QImage& strip, int width, int height, uint32_t maskColorRef);

}  // namespace skivo
