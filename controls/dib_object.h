// A bitmap loaded from a file and drawn at a display size, optionally with a key colour that
// is left out. Not a window: the caller draws it onto a painter of its own.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <cstdint>

class QPainter;

namespace skivo {

class CDibObject {
  public:
    CDibObject() = default;
    virtual ~CDibObject() = default;
    CDibObject(const CDibObject&) = delete;
    CDibObject& operator=(const CDibObject&) = delete;

    // Loads a bitmap file; 1 on success, -1 when the file is missing, not a bitmap, truncated or
    // lies in its headers (the object is then unloaded). Resets transparency and display size.
    int load(const QString& path);
    // Asks for a file with the open dialog and loads it; 0 when the dialog is cancelled.
    int loadWithDialog();

    void setDisplaySize(int32_t width, int32_t height);
    // Display width := image height x factor (an aspect ratio), truncated toward zero.
    void setDisplayWidthFactor(double factor);
    // colorRef is a GDI colour 0x00BBGGRR; it is only taken when `on` is set.
    void setTransparent(bool on, uint32_t colorRef);

    // Draws at (x, y) in the display size; an unloaded image draws nothing.
    void show(QPainter* painter, int x, int y) const;

    bool loaded() const { return loaded_; }
    bool transparent() const { return transparent_; }
    uint32_t keyColour() const { return keyColour_; }
    int32_t imageWidth() const { return imageWidth_; }
    int32_t imageHeight() const { return imageHeight_; }
    int32_t displayWidth() const { return displayWidth_; }
    int32_t displayHeight() const { return displayHeight_; }
    const QString& path() const { return path_; }
    const QByteArray& pathUtf8() const { return pathUtf8_; }
    // The file after its 14-byte file header: header, colour table, pixels. Empty unloaded.
    const QByteArray& packedImage() const { return packed_; }
    // A logical palette record (version 0x300, entry count, then red, green, blue, flags per
    // entry) built from the colour table; empty when the file has no colour table.
    const QByteArray& logPalette() const { return palette_; }
    const QImage& image() const { return image_; }

  private:
    const QImage& keyedImage() const;

    bool loaded_ = false;
    bool transparent_ = false;
    int32_t imageWidth_ = 10;
    int32_t imageHeight_ = 10;
    uint32_t keyColour_ = 0xFFFFFF;  // GDI colour 0x00BBGGRR
    int32_t displayWidth_ = 10;
    int32_t displayHeight_ = 10;
    QString path_;
    QByteArray pathUtf8_;
    QByteArray packed_;
    QByteArray palette_;
    QImage image_;                   // decoded pixels, RGB32
    mutable QImage keyed_;           // image_ with the key colour cleared; built on first use
    mutable uint32_t keyedFor_ = 0;  // key colour keyed_ was built for
};

}  // namespace skivo
